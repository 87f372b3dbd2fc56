#pragma once

#include <algorithm>
#include <cmath>
#include <cstddef>

// The numbers that make a heap of small items fall, settle and sleep. They live in one place so that the
// benchmark's bare world can use exactly the same ones.
namespace Engine::PhysicsTuning {

// Fixed simulation step and the most steps one frame may take; a slower frame drops the backlog.
inline constexpr double FixedStep = 1.0 / 60.0;
inline constexpr int MaxStepsPerFrame = 4;
inline constexpr float Gravity = -9.81F;

// Contact iterations of the solver: a heap two or three items deep needs a few more than a single stack.
inline constexpr int SolverIterations = 10;
// Perturbed contact searches, in the step a convex pair comes into contact, while it has fewer contact points
// than this (see Detail::LandingContactAlgorithm).
inline constexpr int MultipointIterations = 3;

// Material defaults. Bullet multiplies the two frictions of a contact, so 0.9 on both sides acts as about
// 0.8: items grip each other and the heap does not flow apart. Rolling and spinning friction stop round
// items from rolling and spinning for ever. Restitution is nearly zero: items land, they do not bounce out
// of the heap.
inline constexpr float Friction = 0.9F;
inline constexpr float Restitution = 0.05F;
inline constexpr float RollingFriction = 0.05F;
inline constexpr float SpinningFriction = 0.05F;

// Default drag of a body, per second: each step keeps 1 / (1 + drag * dt) of the speed. Low, so that an
// item that starts to roll off the heap does so at once rather than creeping for seconds.
inline constexpr float Drag = 0.05F;
inline constexpr float AngularDrag = 0.05F;

// The same drag in Bullet's terms, where each step keeps (1 - damping)^dt of the speed.
inline float BulletDamping(float drag) {
    const double kept = std::pow(1.0 + std::max(drag, 0.0F) * FixedStep, -1.0 / FixedStep);
    return static_cast<float>(std::clamp(1.0 - kept, 0.0, 1.0));
}

// A body slower than these for DeactivationTime seconds, with every body it touches, goes to sleep. Items
// are under a unit across, so Bullet's defaults (0.8 m/s, 1 rad/s, 2 s) would freeze sliding items
// mid-motion and keep a settled heap awake for two more seconds.
inline constexpr float LinearSleepThreshold = 0.2F;
inline constexpr float AngularSleepThreshold = 0.5F;
inline constexpr float DeactivationTime = 0.5F;

// Below these speeds (both at once) a body's motion is all but stopped each step: without it, items
// leaning on each other creep for seconds and then topple, and the heap cannot sleep. The linear speed
// stays under what gravity adds in one step (0.16), so a body let go at rest still falls.
inline constexpr bool CreepDamping = true;
inline constexpr float CreepLinearSpeed = 0.15F;
inline constexpr float CreepAngularSpeed = 0.3F;
inline constexpr float CreepDampingFactor = 0.005F;

// Continuous collision detection, relative to a body's smallest extent: the sweep starts when a body moves
// more than half of it in one step, with a sphere a little smaller than the body's inner radius.
inline constexpr float CcdMotionThresholdFactor = 0.5F;
inline constexpr float CcdSweptSphereFactor = 0.4F;

// Convex hulls of item meshes: at most this many points, a rounded margin, with the hull first shrunk by
// the margin so that the rounded surface sits where the mesh is (no visible gap when items rest). Sixteen
// corners keep every kind's outline (the margin rounds what lies between them) and halve the cost of each
// contact search in a heap against thirty-two.
inline constexpr std::size_t MaxHullPoints = 16;
inline constexpr float HullMargin = 0.04F;
// The shrink never exceeds this share of the hull's inner radius, so thin discs keep a core; even a flat
// hull gets a little margin, or contacts with it are missed.
inline constexpr float HullShrinkClamp = 0.4F;
inline constexpr float MinHullMargin = 0.005F;

// Rays are cut at this length: longer rays lose precision and nothing in a level is that far.
inline constexpr float MaxRayLength = 1000.0F;

} // namespace Engine::PhysicsTuning
