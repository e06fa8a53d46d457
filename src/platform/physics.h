#pragma once
// 2D physics over Box2D: the heroine's body, walls and barriers, sensors for exits, triggers and pickups.
#include <functional>
#include <memory>

#include "types.h"

namespace yoi::platform {

enum class BodyKind {
    Dynamic,  // the heroine: moved towards target positions, blocked by walls
    Static,   // walls and barriers
    Sensor    // exits, triggers, pickups: touched, never blocking
};

class Physics {
public:
    virtual ~Physics() = default;
    virtual BodyId createBox(Obj owner, BodyKind kind, Vec2 center, Vec2 halfSize) = 0;
    virtual BodyId createCircle(Obj owner, BodyKind kind, Vec2 center, float radius) = 0;
    virtual void destroyBody(BodyId id) = 0;
    // The body travels to p during the next step, stopped by walls on the way.
    virtual void moveTo(BodyId id, Vec2 p) = 0;
    // Teleport, no collision on the way.
    virtual void setPosition(BodyId id, Vec2 p) = 0;
    virtual Vec2 position(BodyId id) const = 0;
    virtual void step(float dt) = 0;
    // Called once when two bodies begin to touch (after step). Owners of both bodies are passed.
    std::function<void(Obj a, Obj b)> onContact;
};

std::unique_ptr<Physics> makeBox2dPhysics();

}  // namespace yoi::platform
