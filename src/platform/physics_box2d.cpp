// Box2D world: the heroine is a dynamic body without gravity, walls are static, exits/triggers are sensors.
#include <box2d/box2d.h>

#include <map>
#include <set>
#include <vector>

#include "platform/physics.h"

namespace yoi::platform {

namespace {

// Maps numeric body ids to Box2D bodies and drives dynamic ones by velocity, so that the solver
// stops them at walls. Callers set targets, step() turns each into one step's velocity, and
// contacts gathered while the world steps are reported once it has finished.
class Box2dPhysics final : public Physics, public b2ContactListener {
public:
    Box2dPhysics() : world_(b2Vec2(0, 0)) { world_.SetContactListener(this); }

    BodyId createBox(Obj owner, BodyKind kind, Vec2 c, Vec2 half) override {
        b2PolygonShape s;
        s.SetAsBox(half.x, half.y);
        return make(owner, kind, c, s);
    }
    BodyId createCircle(Obj owner, BodyKind kind, Vec2 c, float r) override {
        b2CircleShape s;
        s.m_radius = r;
        return make(owner, kind, c, s);
    }
    void destroyBody(BodyId id) override {
        auto it = bodies_.find(id);
        if (it == bodies_.end()) return;
        world_.DestroyBody(it->second.body);
        bodies_.erase(it);
    }
    void moveTo(BodyId id, Vec2 p) override {
        auto it = bodies_.find(id);
        if (it == bodies_.end()) return;
        Entry& e = it->second;
        b2Vec2 cur = e.body->GetPosition();
        // Only dynamic bodies wait for step(); walls and sensors are placed at once, and left
        // alone when already there.
        if (e.kind != BodyKind::Dynamic) {
            if (cur.x != p.x || cur.y != p.y) e.body->SetTransform(b2Vec2(p.x, p.y), 0);
            return;
        }
        e.target = p;
        e.hasTarget = true;
    }
    void setPosition(BodyId id, Vec2 p) override {
        auto it = bodies_.find(id);
        if (it == bodies_.end()) return;
        it->second.body->SetTransform(b2Vec2(p.x, p.y), 0);
        it->second.body->SetAwake(true);
        // Drops a target still waiting from moveTo(), which would otherwise pull the body away
        // again in the next step.
        it->second.hasTarget = false;
    }
    Vec2 position(BodyId id) const override {
        auto it = bodies_.find(id);
        if (it == bodies_.end()) return {};
        b2Vec2 p = it->second.body->GetPosition();
        return {p.x, p.y};
    }
    void step(float dt) override {
        // The division by dt below needs a positive value.
        if (dt <= 0) dt = 1.0f / 60.0f;
        for (auto& [id, e] : bodies_) {
            if (e.kind != BodyKind::Dynamic) continue;
            b2Vec2 cur = e.body->GetPosition();
            if (e.hasTarget) {
                // The limit below is on the squared length, so a distance of up to 2 units is
                // walked and anything longer jumps.
                b2Vec2 d(e.target.x - cur.x, e.target.y - cur.y);
                // A jump of more than a few units is a teleport (a map change), not a walk.
                if (d.LengthSquared() > 4.0f) {
                    e.body->SetTransform(b2Vec2(e.target.x, e.target.y), 0);
                    e.body->SetLinearVelocity(b2Vec2(0, 0));
                } else {
                    // Exactly the speed that covers the distance in one step: 0.1 units at dt =
                    // 1/60 gives 6 units per second. A target is used once, so a body stopped by a
                    // wall does not keep pushing.
                    e.body->SetLinearVelocity(b2Vec2(d.x / dt, d.y / dt));
                }
                e.body->SetAwake(true);
                e.hasTarget = false;
            } else {
                e.body->SetLinearVelocity(b2Vec2(0, 0));
            }
        }
        world_.Step(dt, 8, 3);
        for (auto& [id, e] : bodies_)
            if (e.kind == BodyKind::Dynamic) e.body->SetLinearVelocity(b2Vec2(0, 0));
        // Taking the list first leaves begun_ empty for the next step, whatever the callbacks do.
        auto pending = std::move(begun_);
        begun_.clear();
        for (auto& [a, b] : pending) {
            // Either body may have been destroyed by an earlier callback of this step.
            if (!bodies_.count(a) || !bodies_.count(b)) continue;
            if (onContact) onContact(bodies_[a].owner, bodies_[b].owner);
        }
    }

    // Runs inside world_.Step(), while Box2D forbids creating or destroying bodies, so the pair is
    // only noted. Ids are kept instead of pointers because a body may be gone by the time the pair
    // is delivered.
    void BeginContact(b2Contact* c) override {
        BodyId a = BodyId(c->GetFixtureA()->GetBody()->GetUserData().pointer);
        BodyId b = BodyId(c->GetFixtureB()->GetBody()->GetUserData().pointer);
        begun_.push_back({a, b});
    }

private:
    struct Entry {
        b2Body* body = nullptr;
        Obj owner = 0;
        BodyKind kind = BodyKind::Static;
        Vec2 target{};
        bool hasTarget = false;
    };
    // Sensors are static bodies too, and Box2D makes no contacts between two static bodies, so a
    // contact needs at least one dynamic body. The shape may be a caller's local, since
    // CreateFixture copies it.
    BodyId make(Obj owner, BodyKind kind, Vec2 c, const b2Shape& shape) {
        b2BodyDef bd;
        bd.type = kind == BodyKind::Dynamic ? b2_dynamicBody : b2_staticBody;
        bd.position.Set(c.x, c.y);
        bd.fixedRotation = true;
        bd.bullet = kind == BodyKind::Dynamic;
        BodyId id = next_++;
        bd.userData.pointer = uintptr_t(id);
        b2Body* body = world_.CreateBody(&bd);
        b2FixtureDef fd;
        fd.shape = &shape;
        fd.density = 1;
        // Without friction a body pressed diagonally against a wall slides along it.
        fd.friction = 0;
        fd.isSensor = kind == BodyKind::Sensor;
        body->CreateFixture(&fd);
        bodies_[id] = {body, owner, kind, {}, false};
        return id;
    }
    b2World world_;
    std::map<BodyId, Entry> bodies_;
    std::vector<std::pair<BodyId, BodyId>> begun_;
    // Counts up and is not reused, so an old id cannot come to mean a newer body.
    BodyId next_ = 1;
};

}  // namespace

std::unique_ptr<Physics> makeBox2dPhysics() { return std::make_unique<Box2dPhysics>(); }

}  // namespace yoi::platform
