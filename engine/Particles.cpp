/*
 * Runs a fixed pool of particles: Emit fills the slot at writeIndex, Update moves the live ones on
 * by one frame, and Draw paints them. A slot's life alone decides whether it counts, so Clear
 * resets nothing else in it. Speeds become per-frame steps on the way in.
 */
#include "engine/Particles.h"

#include "engine/Draw.h"
#include "engine/Transform.h"

#include <algorithm>

ParticleSystem::ParticleSystem(float gravity) : gravity(gravity * kParticleStep)
{
    Clear();
}

void ParticleSystem::Clear()
{
    for (Particle& p : slots)
        p.life = 0;
    writeIndex = kParticleSlots - 1;
}

void ParticleSystem::Emit(int sprite, const b2Vec2& pos, const b2Vec2& velocity, float angle, float spinPerSecond,
                          const uint32_t& colour, int life, float size)
{
    Particle& p = slots[writeIndex];
    p.pos = pos;
    p.vel = b2Vec2(velocity.x * kParticleStep, velocity.y * kParticleStep);
    p.spin = spinPerSecond * kParticleStep;
    p.angle = angle;
    p.colour = colour;
    p.life = life;
    p.sprite = sprite;
    p.size = size;
    writeIndex--;
    if (writeIndex < 0)
        writeIndex = kParticleSlots - 1;
}

void ParticleSystem::Update()
{
    for (Particle& p : slots) {
        if (p.life <= 0)
            continue;
        p.life--;
        p.angle += p.spin;
        p.pos += p.vel;
        // The stored gravity already holds one factor of the step; the second turns it into a
        // change of per-frame velocity. At 600 per second squared it is stored as about 10, and
        // this adds about 0.167 a frame.
        p.vel.y += gravity * kParticleStep;
    }
}

void ParticleSystem::Draw()
{
    // Oldest first, so newer particles cover older ones. Emit walks the ring downwards:
    // the slot it overwrites next is the oldest, the one above it the newest.
    for (int i = 0; i < kParticleSlots; i++) {
        const Particle& p = slots[(writeIndex - i + kParticleSlots) % kParticleSlots];
        if (p.life <= 0)
            continue;
        if (p.sprite == -1) {
            // Squares fade out over their last frames.
            uint32_t fade = p.life >= 13 ? 255u : uint32_t(p.life) * 20;
            // With 6 frames left the cap is 120, with 4 it is 80, so a colour of alpha 100 starts
            // to fade only at 4.
            uint32_t alpha = std::min(p.colour >> 24, fade);
            PushTranslateRotate(p.pos, p.angle);
            FillRect(-p.size / 2, -p.size / 2, p.size, p.size, (p.colour & 0x00FFFFFF) | (alpha << 24));
            PopTransform();
        } else {
            SetColor(p.colour);
            DrawSpriteRotated(p.sprite, p.pos.x, p.pos.y, p.angle * b2_pi / 180.0f, p.size, 0);
        }
    }
    ResetColor();
}
