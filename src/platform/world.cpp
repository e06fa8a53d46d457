/*
 * Owns the game's objects and runs them through each frame. An object's id is its slot in objects_
 * plus one, while live_ lists the non-template objects in creation order for the per-frame passes.
 * Hooks may create objects at once, but destroys and scene changes are queued and carried out by
 * flush, either at the end of frame or straight away when nothing defers them. Code that holds a
 * GameObject pointer across a flush must look it up again by id.
 */
#include "platform/world.h"

#include <algorithm>

#include "platform/gui.h"
#include "platform/physics.h"
#include "platform/registry.h"
#include "platform/services.h"

namespace yoi::platform {

World& Component::world() const { return *gameObject->world; }

World::World(Services& s) : svc(s) {
    // Only an empty hook is filled, so a handler that was installed earlier stays in place.
    if (svc.physics && !svc.physics->onContact) svc.physics->onContact = [this](Obj a, Obj b) { contact(a, b); };
}

// Tells both objects of a touch, first a about b, then b about a. Each side is looked up afresh,
// so if the first side's hooks removed an object, the second side is skipped.
void World::contact(Obj a, Obj b) {
    // Index loops and fresh lookups: a hook may add components or destroy either object.
    for (int side = 0; side < 2; ++side) {
        Obj self = side == 0 ? a : b, other = side == 0 ? b : a;
        GameObject* s = get(self);
        GameObject* o = get(other);
        if (!s || !o) continue;
        for (std::size_t k = 0; k < s->components.size(); ++k) {
            s = get(self);
            o = get(other);
            // The hook before may have removed components, so k is checked against the current
            // count.
            if (!s || !o || k >= s->components.size()) break;
            if (s->components[k]->enabled) s->components[k]->onTouch(*o);
        }
    }
}

void World::followCamera() {
    if (!svc.camera || !svc.camera->follow) return;
    if (GameObject* g = get(svc.camera->follow)) svc.camera->center = {g->position.x, g->position.y};
}
Services& Component::svc() const { return gameObject->world->svc; }

Obj World::createObject(const std::string& name, Vec3 pos, bool isTemplate) {
    auto o = std::make_unique<GameObject>();
    // Slots are emptied on destroy but never erased, so an id is not reused and a stale one finds
    // nothing. The first object gets id 1 at index 0, which leaves 0 free to mean none.
    o->id = Obj(objects_.size() + 1);
    o->name = name;
    o->position = pos;
    o->world = this;
    o->isTemplate = isTemplate;
    // Templates stay out of live_, so they are neither updated nor drawn, and find does not see
    // them.
    if (!isTemplate) live_.push_back(o.get());
    objects_.push_back(std::move(o));
    return objects_.back()->id;
}

Obj World::create(const std::string& name, Vec3 pos) { return createObject(name, pos, false); }

Obj World::makeTemplate(const std::string& name, Builder b) {
    Obj id = createObject(name, {}, true);
    builders_[id] = std::move(b);
    return id;
}

// Copies only the template's name; everything else comes from running its builder on the new
// object, after position and parent are set. Returns 0 when templ is not an existing template.
Obj World::instantiate(Obj templ, Vec3 pos, Obj parent) {
    GameObject* t = get(templ);
    if (!t || !t->isTemplate) return 0;
    std::string name = t->name;
    Obj id = create(name, pos);
    GameObject* o = get(id);
    o->parent = parent;
    auto it = builders_.find(templ);
    if (it != builders_.end() && it->second) it->second(*o);
    return id;
}

void World::destroy(Obj o) {
    GameObject* g = get(o);
    if (!g || g->isTemplate) return;
    // Keeps an id from being queued twice when several hooks destroy the same object in one frame.
    if (std::find(pendingDestroy_.begin(), pendingDestroy_.end(), o) == pendingDestroy_.end())
        pendingDestroy_.push_back(o);
    if (!deferring()) flush();
}

void World::destroyComponent(Component* c) {
    if (!c) return;
    // Takes effect at once: the update, drawing and touch passes skip a disabled component even
    // while its removal waits for flush.
    c->enabled = false;
    pendingComponentDestroy_.push_back(c);
    if (!deferring()) flush();
}

// Null for 0, negative, unknown or destroyed ids, so callers can pass any id. Templates are found
// too.
GameObject* World::get(Obj o) const {
    if (o < 1 || std::size_t(o) > objects_.size()) return nullptr;
    GameObject* g = objects_[std::size_t(o - 1)].get();
    return g && g->alive ? g : nullptr;
}

Obj World::find(const std::string& name) const {
    // With duplicate names the oldest live object wins.
    for (GameObject* o : live_)
        if (o->alive && o->name == name) return o->id;
    return 0;
}

Vec3 World::position(Obj o) const {
    GameObject* g = get(o);
    return g ? g->position : Vec3{};
}

void World::setPosition(Obj o, Vec3 p) {
    if (GameObject* g = get(o)) g->position = p;
}

void World::keep(Obj o) {
    if (GameObject* g = get(o)) g->keepAcrossScenes = true;
}

void World::loadScene(const std::string& name) {
    // Only the last request before a flush counts, and an empty name requests nothing.
    pendingScene_ = name;
    if (!deferring()) flush();
}

std::vector<GameObject*> World::liveObjects() const {
    std::vector<GameObject*> out;
    out.reserve(live_.size());
    for (GameObject* o : live_)
        if (o->alive) out.push_back(o);
    return out;
}

void World::startPending() {
    // Held: a start hook that destroys its own object must not free it under this loop. Index-based,
    // so objects made by a start hook are started in the same call.
    beginHold();
    for (std::size_t i = 0; i < live_.size(); ++i) {
        GameObject* o = live_[i];
        while (o->alive && !o->unstarted.empty()) {
            Component* c = o->unstarted.front();
            // Taken off the list before start runs, so a hook that adds components to this object
            // does not disturb the loop, and no component starts twice.
            o->unstarted.erase(o->unstarted.begin());
            c->started = true;
            c->start();
        }
    }
    endHold();
}

void World::frame(float dt) {
    inFrame_ = true;
    ++frameCount;
    if (svc.clock) svc.clock->dt = dt;
    startPending();
    // Destroys wait for the end of the frame, so the pointers in live_ stay valid through the frame.
    for (std::size_t i = 0; i < live_.size(); ++i) {
        GameObject* o = live_[i];
        if (!o->alive) continue;
        for (std::size_t k = 0; k < o->components.size(); ++k)
            if (o->components[k]->enabled && o->components[k]->started) o->components[k]->update();
    }
    if (svc.physics) {
        // Bodies follow their objects; the step then resolves walls and reports contacts.
        for (GameObject* o : live_)
            if (o->alive && o->body) svc.physics->moveTo(o->body, {o->position.x, o->position.y});
        // Runs between the two range loops rather than inside one, since contact hooks may create
        // objects and so grow live_.
        svc.physics->step(dt);
        for (GameObject* o : live_)
            if (o->alive && o->body) {
                Vec2 p = svc.physics->position(o->body);
                o->position.x = p.x;
                o->position.y = p.y;
            }
    }
    followCamera();
    for (std::size_t i = 0; i < routines_.size();) {
        // A copy, so the callable stays intact if the step itself adds routines and the vector
        // reallocates. A step returning false is finished and removed, and i then already points
        // at the next one.
        auto step = routines_[i];
        if (!step()) routines_.erase(routines_.begin() + long(i));
        else ++i;
    }
    if (svc.particles && svc.rng) svc.particles->update(dt, *svc.rng);
    for (std::size_t i = 0; i < live_.size(); ++i) {
        GameObject* o = live_[i];
        if (!o->alive) continue;
        for (std::size_t k = 0; k < o->components.size(); ++k)
            if (o->components[k]->enabled && o->components[k]->started) o->components[k]->onGui();
    }
    // Overlays (the scene fade, an advert clip) draw over every screen, whatever the objects' order.
    for (std::size_t i = 0; i < live_.size(); ++i) {
        GameObject* o = live_[i];
        if (!o->alive) continue;
        for (std::size_t k = 0; k < o->components.size(); ++k)
            if (o->components[k]->enabled && o->components[k]->started) o->components[k]->onOverlay();
    }
    inFrame_ = false;
    flush();
}

// Carries out the queued work in a fixed order: components first, while their objects still exist,
// then objects with their descendants, then the scene change.
void World::flush() {
    for (Component* c : pendingComponentDestroy_) {
        GameObject* o = c->gameObject;
        if (!o) continue;
        auto& v = o->unstarted;
        v.erase(std::remove(v.begin(), v.end(), c), v.end());
        auto& cs = o->components;
        cs.erase(std::remove_if(cs.begin(), cs.end(), [c](auto& p) { return p.get() == c; }), cs.end());
    }
    pendingComponentDestroy_.clear();
    if (!pendingDestroy_.empty()) {
        std::vector<Obj> dying;
        for (Obj id : pendingDestroy_)
            if (GameObject* g = get(id)) {
                // Clearing alive at once makes get return null for this id, so nothing enters
                // dying twice.
                g->alive = false;
                dying.push_back(id);
            }
        pendingDestroy_.clear();
        // Children go with their parent, grandchildren with them: one pass over the live list per level.
        for (std::size_t from = 0; from < dying.size();) {
            std::size_t to = dying.size();
            for (GameObject* o : live_)
                if (o->alive && o->parent &&
                    std::find(dying.begin() + long(from), dying.begin() + long(to), o->parent) !=
                        dying.begin() + long(to)) {
                    o->alive = false;
                    dying.push_back(o->id);
                }
            from = to;
        }
        // The raw pointers must leave live_ before the slots below free the objects they point at.
        live_.erase(std::remove_if(live_.begin(), live_.end(), [](GameObject* o) { return !o->alive; }), live_.end());
        for (Obj id : dying) {
            auto& slot = objects_[std::size_t(id - 1)];
            if (slot->body && svc.physics) svc.physics->destroyBody(slot->body);
            slot.reset();
        }
    }
    if (!pendingScene_.empty()) {
        std::string name = pendingScene_;
        // Cleared before the scene function runs, so a flush triggered from inside it does not
        // load the same scene again.
        pendingScene_.clear();
        live_.erase(std::remove_if(live_.begin(), live_.end(), [](GameObject* o) { return !o->keepAcrossScenes; }),
                    live_.end());
        for (auto& o : objects_)
            if (o && o->alive && !o->keepAcrossScenes && !o->isTemplate) {
                if (o->body && svc.physics) svc.physics->destroyBody(o->body);
                o.reset();
            }
        // Templates belong to the scene that made them unless kept.
        for (auto& o : objects_)
            if (o && o->isTemplate && !o->keepAcrossScenes) {
                builders_.erase(o->id);
                o.reset();
            }
        scene_ = name;
        ++sceneLoads;
        // Names point into the scene's objects: the new scene registers its own.
        if (svc.registry) svc.registry->clear();
        auto it = scenes_.find(name);
        // A name without a registered scene still counts as loaded, leaving just the kept objects.
        if (it != scenes_.end()) it->second(*this);
        // Centres the camera on its target right away, rather than after the next frame's physics.
        followCamera();
    }
}

}  // namespace yoi::platform
