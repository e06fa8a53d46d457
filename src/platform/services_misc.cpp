// Small services: log, clock, memory store, assets, input and camera.
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <ctime>
#include <iostream>
#include <stdexcept>

#include "platform/assets.h"
#include "platform/clock.h"
#include "platform/input.h"
#include "platform/kvstore.h"
#include "platform/log.h"
#include "platform/content_path.h"

namespace yoi::platform {

void Log::error(std::string_view line) {
    lines.emplace_back(line);
    if (toStderr) std::cerr << line << '\n';
}

Date SystemClock::today() const {
    std::time_t t = std::time(nullptr);
    std::tm tm{};
    localtime_r(&t, &tm);
    return {tm.tm_year + 1900, tm.tm_mon + 1, tm.tm_mday};
}

int MemoryKvStore::getInt(const std::string& key, int def) {
    auto it = ints.find(key);
    // A key that holds a string counts as absent here: nothing is converted, the caller gets def.
    return it == ints.end() ? def : it->second;
}
std::string MemoryKvStore::getString(const std::string& key, const std::string& def) {
    auto it = strings.find(key);
    return it == strings.end() ? def : it->second;
}
// A key holds one value, as in the save file: writing one kind drops the other.
void MemoryKvStore::setInt(const std::string& key, int value) {
    strings.erase(key);
    ints[key] = value;
}
void MemoryKvStore::setString(const std::string& key, const std::string& value) {
    ints.erase(key);
    strings[key] = value;
}
bool MemoryKvStore::holds(const std::string& key, std::string_view text) {
    auto it = strings.find(key);
    // An absent key never matches, not even an empty text, a case getString with an empty def
    // could not tell apart.
    return it != strings.end() && it->second == text;
}
// The setters keep a key in one map only, so a key they wrote is listed once; the sort mixes both
// kinds into one order.
std::vector<std::string> MemoryKvStore::keys() {
    std::vector<std::string> out;
    for (const auto& [k, v] : ints) out.push_back(k);
    for (const auto& [k, v] : strings) out.push_back(k);
    std::sort(out.begin(), out.end());
    return out;
}
bool MemoryKvStore::has(const std::string& key) { return ints.count(key) || strings.count(key); }
KvKind MemoryKvStore::kind(const std::string& key) {
    if (ints.count(key)) return KvKind::Int;
    return strings.count(key) ? KvKind::String : KvKind::None;
}

// An id is the path's index in names. This call only appends, so ids already given out stay good
// and a repeated path gets its first id back.
Texture Assets::texture(const std::string& relPath) {
    auto it = byName_.find(relPath);
    if (it != byName_.end()) return it->second;
    Texture id = Texture(names.size());
    names.push_back(relPath);
    byName_[relPath] = id;
    return id;
}

std::string Assets::path(const std::string& relPath) const { return contentFile(contentDir, relPath); }

Texture Assets::solid(const Color& c) {
    // Written as !(v > 0) so that NaN also becomes 0. The rest is clamped and rounded: {1, 0.5, 0}
    // gives "@solid/ff8000", so colours that round alike share one texture id.
    auto byte = [](float v) { return !(v > 0) ? 0 : v >= 1 ? 255 : int(v * 255.0f + 0.5f); };
    char name[32];
    std::snprintf(name, sizeof name, "@solid/%02x%02x%02x", byte(c.r), byte(c.g), byte(c.b));
    return texture(name);
}

const std::string& Assets::textureName(Texture t) const {
    static const std::string none;
    return t > 0 && std::size_t(t) < names.size() ? names[std::size_t(t)] : none;
}

float Input::axis(std::string_view name) const {
    if (name == "Horizontal") return horizontal;
    if (name == "Vertical") return vertical;
    return 0;
}

// Pixels count down from the top, world y counts up, hence the minus. With the centre at (0, 0), a
// 1280x720 screen and 100 pixels a unit, pixel (1280, 0) is world (6.4, 3.6). worldToScreen undoes
// this.
Vec2 Camera::screenToWorld(Vec2 px) const {
    float ppu = pixelsPerUnit();
    return {center.x + (px.x - screenW * 0.5f) / ppu, center.y - (px.y - screenH * 0.5f) / ppu};
}

Vec2 Camera::worldToScreen(Vec2 w) const {
    float ppu = pixelsPerUnit();
    return {screenW * 0.5f + (w.x - center.x) * ppu, screenH * 0.5f - (w.y - center.y) * ppu};
}

}  // namespace yoi::platform
