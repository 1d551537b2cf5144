// The player's horse lifted from the trailer by the pointer hand and let go all
// over a breeder's stable, as a player does: wherever it lands it keeps its feet.
#include "WorldFixture.h"

#include "../engine/FontTestFont.h"

#include "creatures/Horse.h"
#include "creatures/RecordBook.h"
#include "engine/Input.h"
#include "engine/Random.h"
#include "world/Stable.h"
#include "world/StableRules.h"
#include "world/Trailer.h"

#include <cmath>
#include <algorithm>
#include <memory>

namespace {
constexpr float kUpright = 1.0471976f;

class StableDropTest : public WorldTest {
protected:
    void SetUp() override
    {
        WorldTest::SetUp();
        font = MakeTestFont();
        savedFont = Font::habitNarrowBold;
        Font::habitNarrowBold = font.get();
        StableFlags = StableHints();
    }
    void TearDown() override
    {
        Font::habitNarrowBold = savedFont;
        StableFlags = StableHints();
        ClearKeyArrays();
        ClearInputEdges();
        Input::leftDown = Input::leftPressed = Input::leftReleased = 0;
        WorldTest::TearDown();
    }
    static b2Vec2 Screen(const Location& s, b2Vec2 p) { return 16 * (p - s.camera); }
    static void Frame(Location& s, b2Vec2 pointer)
    {
        Input::mouseX = pointer.x;
        Input::mouseY = pointer.y;
        s.Update();
        ClearInputEdges();
    }
    std::unique_ptr<Font> font;
    Font* savedFont = nullptr;
};
} // namespace

// Lifted out of the trailer, carried to a point of the home or the stud farm and
// let go there, the player's horse lands on its feet inside the view: neither
// toppled by the lean the hand's pull gave it on the way (the floor it is given
// lies just under its lowest hoof, so it lands at once), nor lost below the
// lowest floor when let go at the bottom of the view.
TEST_F(StableDropTest, ThePlayersHorseLandsOnItsFeetWhereverItIsLetGo)
{
    int drops = 0;
    for (int stableIndex : {kHomeStable, kStableStuds}) {
        for (uint32_t seed = 1; seed <= 2; ++seed) {
            for (float ty = 1.5f; ty <= 10.5f; ty += 1) {
                for (float tx = 1; tx <= 19; tx += 2) {
                    SCOPED_TRACE(testing::Message() << "stable " << stableIndex << " seed " << seed << " let go at "
                                                    << tx << "," << ty);
                    SetRandomSeed(seed * 977 + uint32_t(tx * 10) + uint32_t(ty * 1000));
                    Build();
                    world->money = 10; // not enough for the stud's fee
                    auto s = std::make_unique<Stable>(stableIndex);
                    s->Populate();
                    Horse* own = new Horse;
                    own->InitFromPopulation("fest horse", 3, -1);
                    own->recordIndex = RecordBook::Add(true, 0, 0, -1, -1);
                    own->playerOwned = true;
                    own->hungry = own->tired = false;
                    const b2Vec2 box = Trailer::instance->boxSize;
                    own->restPoint = s->viewSize - box + b2Vec2(RandomFloatRange(1, box.x - 1), box.y - 1);
                    Trailer::instance->creatures.push_back(own);
                    ASSERT_TRUE(s->Enter());
                    s->truckState = kTruckIdle;
                    s->truckScroll = 0;
                    for (int i = 0; i < 90; ++i)
                        Frame(*s, b2Vec2(300, 20));
                    s->state = kStableIdle;
                    ASSERT_TRUE(own->HasPhysics());

                    const b2Vec2 grip = Screen(*s, own->limbs[0].body->GetWorldCenter());
                    const b2Vec2 target = Screen(*s, b2Vec2(tx, ty));
                    Frame(*s, grip);
                    Input::leftDown = Input::leftPressed = 1;
                    Frame(*s, grip);
                    for (int i = 0; i < 10; ++i)
                        Frame(*s, grip - b2Vec2(0, float(i % 2 ? 0 : 3)));
                    ASSERT_EQ(s->heldCreature, s->IndexOfCreature(own)) << "lifted";
                    const int steps = std::max(5, int((target - grip).Length() / 4));
                    for (int i = 1; i <= steps; ++i)
                        Frame(*s, grip + (float(i) / float(steps)) * (target - grip));
                    // Put down, not thrown: the hand comes to rest before it lets go.
                    for (int i = 0; i < 120 && own->limbs[0].body->GetLinearVelocity().Length() > 0.5f; ++i)
                        Frame(*s, target);
                    for (int i = RandomInt(20); i > 0; --i)
                        Frame(*s, target);
                    Input::leftDown = 0;
                    Input::leftReleased = 1;
                    Frame(*s, target);
                    for (int i = 0; i < 300; ++i)
                        Frame(*s, b2Vec2(300, 20));
                    drops++;

                    ASSERT_GE(s->IndexOfCreature(own), 0);
                    ASSERT_TRUE(own->HasPhysics());
                    const float lean = std::remainder(own->limbs[0].body->GetAngle(), 2 * b2_pi);
                    const b2Vec2 base = own->GetTorsoBase();
                    EXPECT_LE(std::fabs(lean), kUpright) << "down at " << base.x << "," << base.y;
                    EXPECT_TRUE(base.x > -1 && base.x < s->viewSize.x + 1 && base.y > 0 && base.y < s->viewSize.y + 1)
                        << "out of the view at " << base.x << "," << base.y;
                    s->DestroyPhysics();
                }
            }
        }
    }
    EXPECT_EQ(drops, 400);
}
