// Bodies built per second: expression, the body build and the creation of the
// body's physics (one body per limb, fixtures for its shapes, a joint to its
// parent), as a scene does when a creature arrives.
#include "creatures/GeneNames.h"
#include "creatures/GeneTable.h"
#include "creatures/Horse.h"
#include "creatures/Phys.h"
#include "creatures/Population.h"
#include "engine/App.h"
#include "engine/Random.h"

#include "benchmarks/BenchContent.h"

#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <vector>

namespace {

void LoadContentOnce()
{
    LoadGenomeTablesOnce();
}

// The physics of a built body in its rest pose.
void CreateBodies(Horse& h, b2World* world)
{
    for (Limb& limb : h.limbs) {
        limb.body = PhysCreateBody(world, b2Vec2(limb.restPose.x, limb.restPose.y), false);
        limb.body->SetTransform(limb.body->GetPosition(), limb.restPose.angle * b2_pi / 180);
        for (const PartShape& s : limb.shapes) {
            if (!s.enabled || s.density == 0)
                continue;
            if (s.IsCircle())
                PhysAddCircle(limb.body, s.circleCentre, s.radius, s.density, s.friction / 2, 0);
            else
                PhysAddFixture(limb.body, &s.polygon, s.density, s.friction / 2, 0);
        }
        if (limb.parent >= 0) {
            b2Body* parent = h.limbs[size_t(limb.parent)].body;
            limb.joint = PhysAddRevoluteJoint(parent, limb.body, limb.body->GetPosition(),
                                              limb.lowerLimit, limb.upperLimit, false);
        }
    }
}

void BM_BodiesBuiltPerSecond(benchmark::State& state)
{
    LoadContentOnce();
    SetRandomSeed(99);
    std::vector<Genome> genomes(64);
    for (Genome& g : genomes)
        GenomeFromPopulation(&g, "fest horse");
    size_t next = 0;
    for (auto _ : state) {
        std::unique_ptr<b2World> world(PhysCreateWorld(b2Vec2(0, 10)));
        Horse h;
        h.genome = genomes[next++ % genomes.size()];
        Phenotype p{};
        ExpressPhenotype(&p, &h.genome);
        h.BuildBody(&p);
        CreateBodies(h, world.get());
        benchmark::DoNotOptimize(h.limbs.data());
    }
    state.counters["BodiesPerSecond"] =
        benchmark::Counter(double(state.iterations()), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_BodiesBuiltPerSecond);

} // namespace
