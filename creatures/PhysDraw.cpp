/*
 * Paints physics fixtures as filled shapes by giving PhysFixtureGeometry a sink whose callbacks
 * pass its triangles and circles on to the drawing functions.
 */
#include "creatures/Phys.h"

#include "engine/Draw.h"

void PhysDrawFixture(const b2Fixture* fixture, uint32_t colour)
{
    PhysFillSink sink;
    sink.triangle = [](const b2Vec2& a, const b2Vec2& b, const b2Vec2& c, uint32_t col) {
        FillTriangle(a.x, a.y, b.x, b.y, c.x, c.y, col);
    };
    // FillCircleN takes the colour before the segment count, the reverse of the sink's order.
    sink.circle = [](const b2Vec2& centre, float radius, int segments, uint32_t col) {
        FillCircleN(centre.x, centre.y, radius, col, segments);
    };
    PhysFixtureGeometry(fixture, colour, sink);
}

void PhysDrawBody(const b2Body* body, uint32_t colour)
{
    for (const b2Fixture* f = body->GetFixtureList(); f; f = f->GetNext())
        PhysDrawFixture(f, colour);
}
