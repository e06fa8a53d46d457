// Map templates and backdrops from the loaded maps, and the heroine's look and body.
#include <algorithm>
#include <memory>
#include <unordered_map>

#include "core/main.h"
#include "field/banner.h"
#include "field/comap.h"
#include "field/eve.h"
#include "field/itemdrop.h"
#include "core/mains.h"
#include "field/maps_data.h"
#include "platform/services.h"

namespace yoi {

using MapData = MapsContent::MapData;
using platform::Vec2;
using platform::Vec3;

namespace {

constexpr int kTileLayerBase = 0;  // tile layers draw first, in file order
constexpr int kFlatLayer = 5;      // pictures lying on the ground: stairs, sparkles, pouches
constexpr int kFigureLayer = 10;   // standing things and the heroine, in order of their feet
constexpr int kOverLayer = 12;     // the "over" tile layer: eaves and tree tops she walks behind; the
                                   // battle background (15) still covers it
constexpr int kFrame = 14;         // tiles drawn beyond each edge, so no view at any width shows the void

// The layer's tiles with a frame of kFrame tiles around it. Where the map names what lies outside it,
// the ground layer's frame is that tile, whole, and the other layers' frame is empty: the forest, the sea
// or the dark goes on past the edge. Otherwise each frame tile is the nearest edge tile.
std::vector<int> framed(const MapData& md, const std::vector<int>& gids, bool ground) {
    const int w = md.width + 2 * kFrame, h = md.height + 2 * kFrame;
    const bool outside = md.outside[0] > 0;
    std::vector<int> out(std::size_t(w) * std::size_t(h), 0);
    for (int r = 0; r < h; ++r)
        for (int c = 0; c < w; ++c) {
            const int mr = r - kFrame, mc = c - kFrame;
            int& cell = out[std::size_t(r) * std::size_t(w) + std::size_t(c)];
            if (outside && (mr < 0 || mc < 0 || mr >= md.height || mc >= md.width)) {
                // north and south run the whole width; east and west fill between them
                const int side = mr < 0 ? 0 : mr >= md.height ? 2 : mc >= md.width ? 1 : 3;
                cell = ground ? md.outside[side] : 0;
                continue;
            }
            int sr = std::clamp(mr, 0, md.height - 1), sc = std::clamp(mc, 0, md.width - 1);
            cell = gids[std::size_t(sr) * std::size_t(md.width) + std::size_t(sc)];
        }
    return out;
}

struct Resolved {
    std::vector<platform::Texture> tiles;    // by gid
    std::vector<platform::Texture> deep;     // by gid: from floor 10 of a dungeon ("<picture>_deep.png")
    std::vector<platform::Texture> abyss;    // by gid: from floor 30 ("<picture>_abyss.png")
    std::vector<platform::Texture> objects;  // by object index
};

// The tile pictures for the floor counter: the same floors look deeper from 10 and from 30 on, as the
// backdrops change there.
const std::vector<platform::Texture>& tilesAt(const Resolved& r, platform::World& w) {
    const main* m = mainOf(w, w.find("mainc"));
    const int d = m ? m->danjon : 0;
    return d >= 30 ? r.abyss : d >= 10 ? r.deep : r.tiles;
}

// The walls of a map instance: static bodies without objects of their own (a map has dozens; as objects
// they would only lengthen every frame's walk over the world), removed with the instance.
class MapWalls : public platform::Component {
public:
    platform::Physics* physics = nullptr;
    std::vector<platform::BodyId> bodies;
    ~MapWalls() override {
        if (physics)
            for (platform::BodyId b : bodies) physics->destroyBody(b);
    }
};

platform::Obj child(platform::World& w, platform::GameObject& parent, const char* name, Vec3 p) {
    platform::Obj c = w.create(name, p);
    w.get(c)->parent = parent.id;
    return c;
}

void buildMap(const MapData& md, const Resolved& tex, platform::GameObject& o) {
    platform::World& w = *o.world;
    platform::Physics* ph = w.svc.physics;
    const Vec3 at = o.position;
    const platform::Obj self = o.id;
    int li = 0;
    for (const MapData::Layer& l : md.layers) {
        auto& tl = o.add<platform::TileLayer>();
        tl.width = md.width + 2 * kFrame;
        tl.height = md.height + 2 * kFrame;
        tl.tileSize = 1.0f;
        tl.origin = {-float(md.width) * 0.5f - float(kFrame), float(md.height) * 0.5f + float(kFrame)};
        tl.gids = framed(md, l.gids, li == 0 && l.name != "over");
        tl.tileTextures = tilesAt(tex, w);
        tl.layer = l.name == "over" ? kOverLayer : kTileLayerBase + li++;
    }
    o.add<PlaceBanner>().place = md.name;
    if (ph) {
        auto& walls = o.add<MapWalls>();
        walls.physics = ph;
        walls.bodies.reserve(md.walls.size());
        for (const MapData::Box& b : md.walls)
            walls.bodies.push_back(
                ph->createBox(0, platform::BodyKind::Static, {at.x + b.cx, at.y + b.cy}, {b.hx, b.hy}));
    }
    platform::GameObject& map = *w.get(self);
    for (std::size_t k = 0; k < md.objects.size(); ++k) {
        const MapData::Object& ob = md.objects[k];
        static const char* const names[] = {"exit", "trigger", "pickup", "decor"};
        // A solid figure blocks with its footing only, so she can stand behind its upper part; the object
        // stands on that footing and its picture is drawn around the whole box.
        MapData::Box b = ob.box;
        if (ob.solid && b.hy > 0.5f) {
            b.cy = b.cy - b.hy + 0.5f;
            b.hy = 0.5f;
        }
        Vec3 p{at.x + b.cx, at.y + b.cy, 0};
        platform::Obj c = child(w, map, names[int(ob.kind)], p);
        platform::GameObject& g = *w.get(c);
        if (tex.objects[k]) {
            auto& sp = g.add<platform::Sprite>();
            sp.texture = tex.objects[k];
            sp.size = {ob.box.hx * 2, ob.box.hy * 2};
            sp.offset = {ob.box.cx - b.cx, ob.box.cy - b.cy};
            sp.layer = ob.flat ? kFlatLayer : kFigureLayer;
            sp.byFeet = !ob.flat;
            auto& tag = g.add<platform::FigureTag>();
            tag.kind = ob.image.find("/person") != std::string::npos ? "person" : "prop";
            tag.id = int(k) + 1;  // the object's number in its map
        }
        switch (ob.kind) {
            case MapData::Kind::Exit: {
                auto& e = g.add<comap>();
                e.mapno = ob.mapno;
                e.porta = ob.porta;
                e.portb = ob.portb;
                break;
            }
            case MapData::Kind::Trigger: {
                auto& e = g.add<eve>();
                e.eveno = ob.eveno;
                e.storyno = ob.storyno;
                e.dqueno = ob.dqueno;
                e.eveno2 = ob.eveno2;
                e.thisobject = c;
                break;
            }
            case MapData::Kind::Pickup: {
                auto& e = g.add<itemdrop>();
                e.itemno2 = ob.itemno2;
                e.thisobject = c;
                break;
            }
            case MapData::Kind::Decor: break;
        }
        if (!ph || (ob.kind == MapData::Kind::Decor && !ob.solid)) continue;
        auto kind = ob.solid ? platform::BodyKind::Static : platform::BodyKind::Sensor;
        g.body = ph->createBox(c, kind, {p.x, p.y}, {b.hx, b.hy});
    }
}

platform::Obj backdrop(platform::World& w, const char* name, const std::string& picture) {
    platform::Texture t = w.svc.assets ? w.svc.assets->texture(picture) : 0;
    return w.makeTemplate(name, [t](platform::GameObject& o) {
        auto& sp = o.add<platform::Sprite>();
        sp.texture = t;
        sp.screenSpace = true;
        sp.layer = -100;
    });
}

}  // namespace

void buildMapTemplates(const MapsContent& in, platform::World& w, main& m) {
    if (m.danjonname.empty()) m.danjonname = in.danjonname;
    if (m.mapobj.size() < in.maps.size()) m.mapobj.resize(in.maps.size(), 0);
    platform::Assets* assets = w.svc.assets;
    auto tex = [assets](const std::string& p) { return assets && !p.empty() ? assets->texture(p) : 0; };
    for (std::size_t n = 1; n < in.maps.size(); ++n) {
        std::shared_ptr<const MapData> md = in.maps[n];
        if (!md) continue;
        auto r = std::make_shared<Resolved>();
        for (const std::string& img : md->tileImage) r->tiles.push_back(tex(img));
        r->deep = r->tiles;
        r->abyss = r->tiles;
        std::unordered_map<std::string, std::size_t> byImage;
        for (std::size_t g = 0; g < md->tileImage.size(); ++g) byImage.emplace(md->tileImage[g], g);
        for (std::size_t g = 0; g < md->tileImage.size(); ++g) {
            const std::string& img = md->tileImage[g];
            if (img.size() < 4 || img.compare(img.size() - 4, 4, ".png") != 0) continue;
            const std::string stem = img.substr(0, img.size() - 4);
            if (auto it = byImage.find(stem + "_deep.png"); it != byImage.end()) r->deep[g] = r->tiles[it->second];
            if (auto it = byImage.find(stem + "_abyss.png"); it != byImage.end()) r->abyss[g] = r->tiles[it->second];
        }
        for (const MapData::Object& ob : md->objects) r->objects.push_back(tex(ob.image));
        m.mapobj[n] =
            w.makeTemplate("map" + std::to_string(n), [md, r](platform::GameObject& o) { buildMap(*md, *r, o); });
    }
    // Instances carry their template's name: "backdrop8" on the field, 6 and 7 deep in the dungeons.
    m.mbattlebg[8] = backdrop(w, "backdrop8", "backdrops/field.png");
    m.mbattlebg[6] = backdrop(w, "backdrop6", "backdrops/deep.png");
    m.mbattlebg[7] = backdrop(w, "backdrop7", "backdrops/abyss.png");
}

void setupHeroine(platform::GameObject& hero, platform::World& w) {
    auto& s = w.svc;
    hero.add<platform::FigureTag>().kind = "hero";
    auto& sp = hero.add<platform::Sprite>();
    sp.size = {1.0f, 1.5f};
    sp.offset = {0.0f, 0.45f};  // the body sits at her feet
    sp.layer = kFigureLayer;
    sp.byFeet = true;
    auto& an = hero.add<platform::Animator>();
    static const char* const facings[] = {"down", "left", "right", "up"};
    for (const char* f : facings) {
        auto pic = [&](int k) {
            return s.assets ? s.assets->texture(std::string("hero/") + f + "_" + std::to_string(k) + ".png") : 0;
        };
        an.frames.push_back({pic(0), pic(1), pic(0), pic(2)});  // standing first: shown while still
    }
    sp.texture = an.frames[0][0];
    an.setFloat("x", 1);
    an.setFloat("y", 0);
    if (s.physics)
        hero.body =
            s.physics->createCircle(hero.id, platform::BodyKind::Dynamic, {hero.position.x, hero.position.y}, 0.3f);
    if (auto* ms = hero.get<mains>()) {
        ms->rigidbody2d = hero.body;
        ms->animator = &an;
    }
    if (s.camera) s.camera->follow = hero.id;
}

}  // namespace yoi
