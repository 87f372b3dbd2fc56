#pragma once

#include "engine/physics/PhysicsTuning.h"

namespace Engine {

// Surface properties of a collider. Bullet combines two surfaces by multiplying frictions and restitutions;
// a rigid body with several colliders takes its first collider's material.
struct PhysicsMaterial {
    float friction = PhysicsTuning::Friction;
    float restitution = PhysicsTuning::Restitution;
    // Resists rolling (round items) and spinning about the contact normal.
    float rollingFriction = PhysicsTuning::RollingFriction;
    float spinningFriction = PhysicsTuning::SpinningFriction;

    friend bool operator==(const PhysicsMaterial&, const PhysicsMaterial&) = default;
};

} // namespace Engine
