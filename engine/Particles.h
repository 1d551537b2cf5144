#pragma once
// Short-lived bits drawn as sprites or squares: a fixed ring of 200 slots in which a
// new particle always overwrites the oldest.
#include <box2d/b2_math.h>

#include <cstdint>

// Converts per-second quantities to per-frame ones (the decimal 0.016667, not 1/60).
constexpr float kParticleStep = 0.016667f;
constexpr int kParticleSlots = 200;

struct Particle {
    b2Vec2 pos{0, 0};
    b2Vec2 vel{0, 0}; // per frame
    float spin = 0;   // degrees per frame
    int life = 0;     // frames left; 0 or less is a free slot
    int sprite = -1;  // texture index, or -1 for a plain square
    float size = 0;
    uint32_t colour = 0;
    float angle = 0; // degrees
};

class ParticleSystem {
public:
    explicit ParticleSystem(float gravity);

    void Clear();
    void Emit(int sprite, const b2Vec2& pos, const b2Vec2& velocity, float angle, float spinPerSecond,
              const uint32_t& colour, int life, float size);
    void Update();
    void Draw();

    const Particle& Slot(int i) const { return slots[i]; }
    Particle& MutableSlot(int i) { return slots[i]; }
    // Pixels (or units) per second squared, as at construction.
    void SetGravity(float perSecondSquared) { gravity = perSecondSquared * kParticleStep; }
    int WriteIndex() const { return writeIndex; }

private:
    Particle slots[kParticleSlots];
    int writeIndex = kParticleSlots - 1;
    float gravity;
};
