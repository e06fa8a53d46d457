#pragma once
// Objects and scenes. An object has a name, a position and components. Templates are inactive objects
// that hold a builder; instantiating one makes a live object and runs the builder on it.
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <typeindex>
#include <vector>

#include "types.h"

namespace yoi::platform {

class World;
class GameObject;
struct Services;

class Component {
public:
    virtual ~Component() = default;
    virtual void start() {}               // once, before the object's first frame hook
    virtual void update() {}              // per-frame hook, before the GUI pass
    virtual void onGui() {}               // GUI pass
    virtual void onOverlay() {}           // after every onGui of the pass: covers the whole GUI
    virtual void onTouch(GameObject&) {}  // a body of this object began touching `other`
    GameObject* gameObject = nullptr;
    bool enabled = true;
    bool started = false;  // set by the world once start() has run; hooks wait for it
    World& world() const;
    Services& svc() const;
};

// Animation: float parameters that pick a sprite's facing ("x" and "y") and a walk flag.
class Animator : public Component {
public:
    void setFloat(const std::string& name, float v) { params[name] = v; }
    float getFloat(const std::string& name) const {
        auto it = params.find(name);
        return it == params.end() ? 0.0f : it->second;
    }
    std::map<std::string, float> params;
    // Picture per facing: 0 down, 1 left, 2 right, 3 up; frames per facing for walking.
    std::vector<std::vector<Texture>> frames;
    float walkClock = 0;  // advanced by the renderer while the object moves
};

// A picture drawn in the world at the object's position (maps, figures, backdrops).
class Sprite : public Component {
public:
    Texture texture = 0;
    Vec2 size{1, 1};  // world units
    Vec2 offset{0, 0};
    int layer = 0;             // lower first
    bool screenSpace = false;  // backdrops: fill the screen behind the world
    Color tint{1, 1, 1, 1};    // multiplies the picture (a flash, a fade)
    bool byFeet = false;       // figures: within their layer, the one whose feet are higher is drawn first
};

// What a drawn figure is, for the listing of the figures on screen (the driver's `figures`): "enemy" with
// its slot, "hero", "person" or "prop" with the object's number on its map.
class FigureTag : public Component {
public:
    std::string kind;
    int id = 0;
};

// A line of text drawn in the world, centred on the object's position plus `offset` (an enemy's name, a
// damage number). Not a GUI control: it takes no click and is not in the pass's listing.
class WorldText : public Component {
public:
    std::string text;
    float height = 0.3f;  // world units, the font's size
    Vec2 offset{0, 0};
    Color color{1, 1, 1, 1};
    Color outline{0, 0, 0, 0.85f};  // a dark edge so it reads on any ground
    int layer = 30;
};

// A bar in the world, filled from the left by `fraction` (an enemy's health under its figure).
class WorldBar : public Component {
public:
    float fraction = 1;
    Vec2 size{1.6f, 0.14f};  // world units
    Vec2 offset{0, 0};
    Color fill{0.85f, 0.2f, 0.2f, 1};
    Color back{0.05f, 0.05f, 0.08f, 0.8f};
    int layer = 30;
};

// A text drawn over the world and under the GUI (the place banner): it takes no click and is no control.
class Caption : public Component {
public:
    std::string text;
    Vec2 at{480, 40};     // centre, in screen pixels of the game's layout (as the controls' rectangles)
    float fontSize = 26;  // pixels
    Color color{1, 1, 1, 1};
    Color band{0, 0, 0, 0};  // a strip behind the text (alpha 0: none)
    Vec2 bandSize{0, 0};     // pixels
};

// Tiles drawn in the world (one layer of a map).
class TileLayer : public Component {
public:
    int width = 0, height = 0;          // in tiles
    float tileSize = 1.0f;              // world units per tile
    Vec2 origin{};                      // world position of the top-left corner of tile (0,0)
    std::vector<int> gids;              // row-major, 0 = empty
    std::vector<Texture> tileTextures;  // by gid
    int layer = 0;
};

class GameObject {
public:
    Obj id = 0;
    std::string name;
    Vec3 position{};
    bool keepAcrossScenes = false;
    bool isTemplate = false;
    bool alive = true;
    Obj parent = 0;   // destroyed with its parent
    BodyId body = 0;  // at most one physics body
    std::vector<std::unique_ptr<Component>> components;

    template <class T, class... A>
    T& add(A&&... a) {
        auto c = std::make_unique<T>(std::forward<A>(a)...);
        c->gameObject = this;
        T& ref = *c;
        unstarted.push_back(&ref);
        components.push_back(std::move(c));
        return ref;
    }
    template <class T>
    T* get() const {
        for (auto& c : components)
            if (auto* p = dynamic_cast<T*>(c.get())) return p;
        return nullptr;
    }
    World* world = nullptr;
    std::vector<Component*> unstarted;
};

using Builder = std::function<void(GameObject&)>;
using SceneBuilder = std::function<void(World&)>;

class World {
public:
    // Wires the physics contact callback to the objects' onTouch hooks unless it is already taken.
    explicit World(Services& s);
    Services& svc;

    // Scenes by name; a load is carried out at the end of the current frame (or at once outside a frame).
    void registerScene(const std::string& name, SceneBuilder b) { scenes_[name] = std::move(b); }
    void loadScene(const std::string& name);
    bool hasScene(const std::string& name) const { return scenes_.count(name) != 0; }
    const std::string& sceneName() const { return scene_; }

    Obj create(const std::string& name, Vec3 pos = {});
    Obj makeTemplate(const std::string& name, Builder b);  // kept across scenes only if marked
    Obj instantiate(Obj templ, Vec3 pos, Obj parent = 0);  // 0 when templ is not a template
    void destroy(Obj o);                                   // deferred to the end of the frame; children too
    void destroyComponent(Component* c);
    GameObject* get(Obj o) const;             // nullptr when none or destroyed
    Obj find(const std::string& name) const;  // first live object by name
    template <class T>
    T* findComponent() const {
        for (GameObject* o : live_)
            if (o->alive)
                if (auto* c = o->get<T>()) return c;
        return nullptr;
    }
    Vec3 position(Obj o) const;
    void setPosition(Obj o, Vec3 p);
    void keep(Obj o);

    // Per-frame routines: called once per frame until they return false (each call = one frame's step).
    void startRoutine(std::function<bool()> step) { routines_.push_back(std::move(step)); }
    // Like startRoutine, but the first step runs at once, inside this call (as a coroutine runs up to its
    // first wait); the next step comes with the next frame's routines.
    void runRoutine(std::function<bool()> step) {
        if (step()) routines_.push_back(std::move(step));
    }

    // The frame: start hooks, frame hooks, physics and contacts, routines, GUI pass, deferred work.
    void frame(float dt);
    void flush();  // deferred destroys and scene loads
    // Outside a frame, destroys and scene loads happen at once, unless held: between beginHold() and
    // endHold() they wait and are carried out by the last endHold(). The driver holds them around a
    // call, so an operation that removes its own object never runs on in freed memory.
    void beginHold() { ++hold_; }
    void endHold() {
        if (hold_ > 0 && --hold_ == 0 && !inFrame_) flush();
    }
    void startPending();  // start hooks of components not started yet (also run by frame)

    std::vector<GameObject*> liveObjects() const;
    // One object of type T for the life of this world (a screen's own state): made on first use, kept
    // across scene loads, so every session (and every simulator thread) has its own.
    template <class T>
    T& keep() {
        std::shared_ptr<void>& p = kept_[std::type_index(typeid(T))];
        if (!p) p = std::shared_ptr<void>(new T(), [](void* q) { delete static_cast<T*>(q); });
        return *static_cast<T*>(p.get());
    }
    int frameCount = 0;
    int sceneLoads = 0;  // scene loads carried out so far

    // Two bodies began to touch: onTouch of every enabled component of each, with the other object.
    void contact(Obj a, Obj b);
    // Centres the camera on Camera::follow when that object lives (also done by frame after physics).
    void followCamera();

private:
    Obj createObject(const std::string& name, Vec3 pos, bool isTemplate);
    std::map<std::type_index, std::shared_ptr<void>> kept_;  // before objects_: outlives every component
    std::vector<std::unique_ptr<GameObject>> objects_;       // index = id - 1; ids are never reused
    std::vector<GameObject*> live_;                          // live non-template objects, in creation order
    std::map<std::string, SceneBuilder> scenes_;
    std::map<Obj, Builder> builders_;
    std::vector<std::function<bool()>> routines_;
    std::vector<Obj> pendingDestroy_;
    std::vector<Component*> pendingComponentDestroy_;
    std::string scene_, pendingScene_;
    bool inFrame_ = false;
    int hold_ = 0;
    bool deferring() const { return inFrame_ || hold_ > 0; }
};

}  // namespace yoi::platform
