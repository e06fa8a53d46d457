#include "platform/gui.h"

#include <algorithm>
#include <cmath>

namespace yoi::platform {

Press::operator bool() const {
    if (g_ && i_ < g_->controls_.size()) g_->controls_[i_].clickable = true;
    return hit_;
}

void Gui::beginPass(const PointerState& p, float screenW, float screenH) {
    keyRead_ = false;
    controls_.swap(spare_);
    controls_.clear();  // moved-from shells: nothing to free
    looks_.swap(spareLooks_);
    looks_.clear();
    dimHit_ = false;
    ptr_ = p;
    clickTaken_ = false;
    pressed_ = -1;
    holdTaken_ = false;
    secondaryTaken_ = false;
    backHit_ = false;
    screenW_ = screenW;
    screenH_ = screenH;
    tint_ = {1, 1, 1, 1};
    target_.valid = false;
    holdTarget_.valid = false;
    if (p.moved) ring_ = false;
    scopeLast_ = scopeNow_;
    scopeNow_ = 0;
    noDefaultLast_ = noDefaultNow_;
    noDefaultNow_ = false;
    group_ = 0;
    cancelPad_ = false;
}

void Gui::newScreen(bool holdKeys) {
    focus_.valid = false;
    target_.valid = false;
    holdTarget_.valid = false;
    if (holdKeys) stale_ = stale_ || lastHeld_;
}

bool Gui::dropHeldKeys(NavInput& in) {
    // Let go, or a new key pressed (a desktop repeats only the last key pressed): the new screen has the keys.
    const bool pressed =
        (in.move != NavMove::None && !in.repeat) || in.confirm || in.cancel || in.menu || in.cycle != 0;
    if (stale_ && (!in.held || pressed)) stale_ = false;
    lastHeld_ = in.held;
    if (!stale_) return false;
    if (in.repeat) in.move = NavMove::None;
    in.confirmHeld = false;
    return true;
}

namespace {

bool sameRect(const Rect& a, const Rect& b) { return a.x == b.x && a.y == b.y && a.w == b.w && a.h == b.h; }

std::string_view firstLine(const std::string& t) {
    std::size_t nl = t.find('\n');
    return nl == std::string::npos ? std::string_view(t) : std::string_view(t).substr(0, nl);
}

// The gap between two ranges on one axis (0 when they overlap or touch).
float gap(float a0, float a1, float b0, float b1) {
    if (b1 <= a0) return a0 - b1;
    if (a1 <= b0) return b0 - a1;
    return 0;
}

bool overlap(float a0, float a1, float b0, float b1) { return b0 < a1 && a0 < b1; }

// The nearest control in a direction: its centre must lie beyond the focused one's. Controls in line (their
// extents across the move overlap the focused one's) come first; among equals the score is the distance
// along the move plus twice the gap across it and a quarter of the centres' offset. At the edge the
// focus stays.
int nearest(const std::vector<Control>& cs, int from, NavMove mv, int scope) {
    const Rect& a = cs[std::size_t(from)].px;
    const float ax = a.x + a.w * 0.5f, ay = a.y + a.h * 0.5f;
    int best = -1;
    float bestScore = 0;
    for (std::size_t k = 0; k < cs.size(); ++k) {
        const Control& c = cs[k];
        if (!c.clickable || (scope != 0 && c.group != scope) || int(k) == from || sameRect(c.px, a)) continue;
        const Rect& b = c.px;
        const float dx = b.x + b.w * 0.5f - ax, dy = b.y + b.h * 0.5f - ay;
        const bool horizontal = mv == NavMove::Left || mv == NavMove::Right;
        float along = 0;
        switch (mv) {
            case NavMove::Left: along = -dx; break;
            case NavMove::Right: along = dx; break;
            case NavMove::Up: along = -dy; break;
            case NavMove::Down: along = dy; break;
            default: return from;
        }
        if (along <= 0.5f) continue;
        const float across = horizontal ? gap(a.y, a.y + a.h, b.y, b.y + b.h) : gap(a.x, a.x + a.w, b.x, b.x + b.w);
        const bool inLine =
            horizontal ? overlap(a.y, a.y + a.h, b.y, b.y + b.h) : overlap(a.x, a.x + a.w, b.x, b.x + b.w);
        const float score = (inLine ? 0.0f : 1e6f) + along + 2.0f * across + 0.25f * std::fabs(horizontal ? dy : dx);
        if (best < 0 || score < bestScore) {
            best = int(k);
            bestScore = score;
        }
    }
    return best < 0 ? from : best;
}

// The next (or previous) clickable control in pass order (of one chain when `chain` is not 0), wrapping.
// From -1 (nothing focused) the first (or the last) one.
int inOrder(const std::vector<Control>& cs, int from, int step, int chain, int scope) {
    const int n = int(cs.size());
    if (from < 0) from = step > 0 ? -1 : n;
    for (int i = 1; i <= n; ++i) {
        const int k = ((from + step * i) % n + n) % n;
        const Control& c = cs[std::size_t(k)];
        if (c.clickable && (scope == 0 || c.group == scope) && (chain == 0 || c.chain == chain))
            return k == from ? -1 : k;
    }
    return -1;
}

}  // namespace

const std::vector<Control>& Gui::focusList(const std::vector<Control>& cs, const std::vector<Look>& ls) const {
    navOf_.clear();
    bool any = false;
    for (const Look& l : ls) any = any || l.kind == Look::Kind::Dimmed;
    if (!any) return cs;
    nav_.clear();
    auto dimmedBefore = [&](std::size_t k) {
        for (std::size_t j = 0; j < ls.size(); ++j) {
            const Look& l = ls[j];
            if (l.kind != Look::Kind::Dimmed || std::min(l.before, cs.size()) != k) continue;
            Control& c = nav_.emplace_back();
            c.px = l.px;
            c.text = l.text;
            c.clickable = true;
            c.dimmed = true;
            c.group = l.group;
            navOf_.push_back(-1 - int(j));
        }
    };
    for (std::size_t k = 0; k < cs.size(); ++k) {
        dimmedBefore(k);
        nav_.push_back(cs[k]);
        navOf_.push_back(int(k));
    }
    dimmedBefore(cs.size());
    return nav_;
}

int Gui::focusEntry() const { return resolve(focusList(controls_, looks_), scopeNow_, noDefaultNow_); }

bool Gui::freeClick(const Rect& px) const {
    if (dimHit_ && sameRect(dimHitPx_, px)) return true;
    return ptr_.clicked && !clickTaken_ && px.contains(ptr_.x, ptr_.y);
}

bool Gui::same(const Key& k, const Control& c) { return k.valid && c.text == k.text && sameRect(c.px, k.px); }

int Gui::resolve(const std::vector<Control>& cs, int scope, bool noDefault) const {
    if (focus_.valid) {
        // A dimmed button keeps only a focus that was on it (an offered button that turned dimmed lets go).
        auto keeps = [&](const Control& c) { return focusable(c, scope) && (!c.dimmed || focus_.dim); };
        for (std::size_t k = 0; k < cs.size(); ++k)
            if (keeps(cs[k]) && same(focus_, cs[k])) return int(k);
        // The same place with a new text (a command that cycled, a count that changed) keeps the focus.
        for (std::size_t k = 0; k < cs.size(); ++k)
            if (keeps(cs[k]) && sameRect(cs[k].px, focus_.px)) return int(k);
    }
    if (noDefault) return -1;
    for (std::size_t k = 0; k < cs.size(); ++k)
        if (focusable(cs[k], scope) && !cs[k].dimmed && cs[k].startFocus) return int(k);
    // A screen without a hint starts on its first control that is not the way out (Escape reaches that).
    int first = -1;
    for (std::size_t k = 0; k < cs.size(); ++k) {
        if (!focusable(cs[k], scope) || cs[k].dimmed) continue;
        if (!isWayOut(cs[k])) return int(k);
        if (first < 0) first = int(k);
    }
    return first;
}

bool Gui::isWayOut(const Control& c) const {
    const std::string_view l = firstLine(c.text);
    if (c.wayBack || (!menuLabel.empty() && l == menuLabel)) return true;
    for (const std::string& b : backLabels)
        if (l == b) return true;
    return false;
}

// An open panel's own way back comes first.
int Gui::backIndex(const std::vector<Control>& cs) const {
    for (int scope : {scopeLast_, 0}) {
        for (const std::string& label : backLabels)
            for (std::size_t k = 0; k < cs.size(); ++k)
                if (focusable(cs[k], scope) && firstLine(cs[k].text) == label) return int(k);
        for (std::size_t k = 0; k < cs.size(); ++k)
            if (focusable(cs[k], scope) && cs[k].wayBack) return int(k);
        if (scope == 0) break;
    }
    return -1;
}

int Gui::menuIndex(const std::vector<Control>& cs) const {
    if (menuLabel.empty()) return -1;
    for (std::size_t k = 0; k < cs.size(); ++k)
        if (cs[k].clickable && firstLine(cs[k].text) == menuLabel) return int(k);
    return -1;
}

// The wheel pages a list with arrows: the "<" or ">" nearest the pointer takes it as its click.
static int wheelTarget(const std::vector<Control>& cs, const PointerState& p) {
    if (p.wheel == 0) return -1;
    const char* want = p.wheel > 0 ? "<" : ">";
    int best = -1;
    float bestD = 0;
    for (std::size_t k = 0; k < cs.size(); ++k) {
        const Control& c = cs[k];
        if (!c.clickable || c.text != want) continue;
        const float dx = c.px.x + c.px.w * 0.5f - p.x, dy = c.px.y + c.px.h * 0.5f - p.y;
        const float d = dx * dx + dy * dy;
        if (best < 0 || d < bestD) {
            best = int(k);
            bestD = d;
        }
    }
    return best;
}

void Gui::navigate(const NavInput& in) {
    const bool walk = walkNext_;
    walkNext_ = false;
    lastKey_ = in.key;
    cancelPad_ = in.cancel && in.key.empty();
    const std::vector<Control>& cs = focusList(spare_, spareLooks_);  // what the player saw
    const int scope = scopeLast_;
    if (blind_) {
        // The last pass changed the screen: what it showed is not the screen the player will press on.
        blind_ = false;
        return;
    }
    auto keyOf = [&](int i) {
        Key k;
        k.text = cs[std::size_t(i)].text;
        k.px = cs[std::size_t(i)].px;
        k.valid = true;
        k.dim = cs[std::size_t(i)].dimmed;
        int here = 0;
        for (const Control& c : cs) here += c.clickable && sameRect(c.px, k.px) ? 1 : 0;
        k.onlyHere = here == 1;
        return k;
    };
    // The auto-battle switch: its own key turns it on and off; any other key or a click only turns it off.
    int autoAt = -1;
    for (std::size_t k = 0; k < cs.size() && autoAt < 0; ++k)
        if (cs[k].clickable && cs[k].autoStep) autoAt = int(k);
    if (autoAt < 0) autoOn_ = false;
    if (in.autoBattle) {
        autoOn_ = !autoOn_ && autoAt >= 0;
        autoWait_ = 0;
        return;
    }
    if (autoOn_) {
        if (in.any() || ptr_.clicked || ptr_.secondary || ptr_.wheel != 0) {
            autoOn_ = false;
            ptr_.clicked = ptr_.secondary = false;
            ptr_.wheel = 0;
            return;
        }
        if (--autoWait_ <= 0) {
            autoWait_ = kAutoPasses;
            target_ = keyOf(autoAt);
            targetBack_ = false;
        }
        return;
    }
    if (int w = wheelTarget(cs, ptr_); w >= 0) {
        target_ = keyOf(w);
        targetBack_ = false;
    }
    int f = resolve(cs, scope, noDefaultLast_);
    // The mouse moving onto a control takes the focus there, so Enter presses what the pointer shows.
    if (ptr_.moved && ptr_.hover) {
        for (std::size_t k = 0; k < cs.size(); ++k) {
            if (cs[k].kind == ControlKind::Texture || !cs[k].px.contains(ptr_.x, ptr_.y)) continue;
            if (focusable(cs[k], scope)) f = int(k);
            break;  // the control that would take a click
        }
    }
    if (f >= 0 && (!same(focus_, cs[std::size_t(f)]) || focus_.dim != cs[std::size_t(f)].dimmed)) focus_ = keyOf(f);
    NavMove mv = in.move;
    const bool arrow = mv == NavMove::Left || mv == NavMove::Right || mv == NavMove::Up || mv == NavMove::Down;
    if (arrow && walk) mv = NavMove::None;  // on the open field the arrows walk
    NavInput used = in;
    used.move = mv;
    if (!used.any()) return;
    ring_ = true;
    if (f < 0 && mv != NavMove::None) {
        // Nothing focused yet: a focus key brings the focus in, on the first control in drawing order (Shift+Tab:
        // the last), or a panel's start.
        f = mv == NavMove::Prev ? inOrder(cs, -1, -1, 0, scope)
            : noDefaultLast_    ? inOrder(cs, -1, 1, 0, scope)
                                : resolve(cs, scope, false);
        if (f >= 0) focus_ = keyOf(f);
        mv = NavMove::None;
    }
    if (f >= 0 && mv != NavMove::None) {
        const Control& c = cs[std::size_t(f)];
        int to = f;
        if (c.cycler && (mv == NavMove::Left || mv == NavMove::Right)) {
            target_ = focus_;
            targetBack_ = mv == NavMove::Left;
        } else if (mv == NavMove::Next || mv == NavMove::Prev) {
            to = inOrder(cs, f, mv == NavMove::Next ? 1 : -1, 0, scope);
        } else {
            if (c.chain != 0 && (mv == NavMove::Up || mv == NavMove::Down))
                to = inOrder(cs, f, mv == NavMove::Down ? 1 : -1, c.chain, scope);
            if (to < 0 || to == f) to = nearest(cs, f, mv, scope);
        }
        if (to >= 0 && to != f) {
            f = to;
            focus_ = keyOf(f);
        }
    }
    if (f >= 0 && in.cycle != 0 && cs[std::size_t(f)].cycler) {
        target_ = focus_;
        targetBack_ = in.cycle < 0;
    }
    if (f >= 0 && in.confirm) {
        target_ = focus_;
        targetBack_ = false;
    }
    if (f >= 0 && in.confirmHeld) holdTarget_ = focus_;
    if (in.cancel || in.menu) {
        int b = in.cancel ? backIndex(cs) : menuIndex(cs);
        if (b < 0) b = in.cancel ? menuIndex(cs) : backIndex(cs);
        if (b >= 0) {
            target_ = keyOf(b);
            targetBack_ = false;
        }
    }
}

// A key press aimed at this control takes it first; else the first control in drawing order whose
// rectangle holds the pointer takes the click (and the hold).
bool Gui::take(const Control& c) {
    backHit_ = false;
    // A press aimed at a control whose text changes as it is pressed (a command that cycles) still lands.
    if (target_.valid && !clickTaken_ && (same(target_, c) || (target_.onlyHere && sameRect(c.px, target_.px)))) {
        clickTaken_ = true;
        target_.valid = false;
        pressed_ = int(controls_.size()) - 1;
        if (!targetBack_) return true;
        backHit_ = true;
        return false;
    }
    if (!c.px.contains(ptr_.x, ptr_.y)) return false;
    if (ptr_.secondary && !secondaryTaken_) {
        secondaryTaken_ = true;
        backHit_ = true;
    }
    bool got = false;
    if (ptr_.clicked && !clickTaken_) {
        clickTaken_ = true;
        got = !(ptr_.safeClicks && time_ - c.born < kSafeClickSeconds);
        if (got) pressed_ = int(controls_.size()) - 1;  // every caller records its control first
    }
    if (ptr_.down) holdTaken_ = true;
    return got;
}

Control& Gui::record(ControlKind k, const Rect& px, const GuiStyle& s) {
    std::size_t n = controls_.size();
    // A control keeps its age while one at the same place was shown in the pass before.
    float born = time_;
    if (n < spare_.size() && sameRect(spare_[n].px, px)) {
        born = spare_[n].born;
    } else {
        for (const Control& o : spare_)
            if (sameRect(o.px, px)) {
                born = o.born;
                break;
            }
    }
    if (n < spare_.size()) controls_.push_back(std::move(spare_[n]));
    else controls_.emplace_back();
    Control& c = controls_.back();
    c.kind = k;
    c.style = s.name;
    c.px = px;
    c.text.clear();
    c.shown.clear();
    c.texture = 0;
    c.fontSize = s.fontSize;
    c.tint = tint_;
    c.look = s;
    c.clickable = false;
    c.startFocus = false;
    c.cycler = false;
    c.chain = 0;
    c.wayBack = false;
    c.quiet = false;
    c.inside = {};
    c.group = group_;
    c.autoStep = false;
    c.born = born;
    return c;
}

Press Gui::button(const Rect& px, std::string_view text, const GuiStyle& style) {
    Control& c = record(ControlKind::Button, px, style);
    c.text.assign(text);
    return finish(controls_.size() - 1, take(c));
}

Press Gui::button(const Rect& px, Texture picture, const GuiStyle& style) {
    Control& c = record(ControlKind::Picture, px, style);
    c.texture = picture;
    if (textureNames && picture > 0 && std::size_t(picture) < textureNames->size())
        c.text = (*textureNames)[std::size_t(picture)];
    return finish(controls_.size() - 1, take(c));
}

Press Gui::button(const Rect& px, std::string_view text) { return button(px, text, skin_); }

Press Gui::repeatButton(const Rect& px, std::string_view text, const GuiStyle& style) {
    Control& c = record(ControlKind::Repeat, px, style);
    c.text.assign(text);
    bool wasHoldTaken = holdTaken_;
    bool inside = px.contains(ptr_.x, ptr_.y);
    bool keyed = take(c) && !ptr_.clicked;
    bool held = same(holdTarget_, c);
    return finish(controls_.size() - 1, (ptr_.down && inside && !wasHoldTaken) || held || keyed);
}

void Gui::drawTexture(const Rect& px, Texture picture) {
    GuiStyle s;
    s.name = "texture";
    s.drawBackground = false;
    Control& c = record(ControlKind::Texture, px, s);
    c.texture = picture;
    if (textureNames && picture > 0 && std::size_t(picture) < textureNames->size())
        c.text = (*textureNames)[std::size_t(picture)];
}

void Gui::focusHere() {
    if (!controls_.empty()) controls_.back().startFocus = true;
}

void Gui::focusFirstFrom(std::size_t mark) {
    for (std::size_t k = mark; k < controls_.size(); ++k)
        if (controls_[k].clickable) {
            controls_[k].startFocus = true;
            return;
        }
}

void Gui::cycler() {
    if (!controls_.empty()) controls_.back().cycler = true;
}

void Gui::wayBack() {
    if (!controls_.empty()) controls_.back().wayBack = true;
}

void Gui::autoStep() {
    if (!controls_.empty()) controls_.back().autoStep = true;
}

int Gui::autoControl() const {
    for (std::size_t k = 0; k < controls_.size(); ++k)
        if (controls_[k].clickable && controls_[k].autoStep) return int(k);
    return -1;
}

void Gui::quiet() {
    if (!controls_.empty()) controls_.back().quiet = true;
}

void Gui::drawInside(const Rect& px) {
    if (!controls_.empty()) controls_.back().inside = px;
}

void Gui::chain(int id) {
    if (!controls_.empty()) controls_.back().chain = id;
}

int Gui::focused() const {
    const int f = focusEntry();
    if (f < 0 || navOf_.empty()) return f;
    return navOf_[std::size_t(f)] >= 0 ? navOf_[std::size_t(f)] : -1;
}

int Gui::focusedLook() const {
    const int f = focusEntry();
    if (f < 0 || navOf_.empty()) return -1;
    return navOf_[std::size_t(f)] < 0 ? -1 - navOf_[std::size_t(f)] : -1;
}

int Gui::hovered() const {
    if (!ptr_.hover) return -1;
    for (std::size_t k = 0; k < controls_.size(); ++k) {
        const Control& c = controls_[k];
        if (c.kind == ControlKind::Texture || !c.px.contains(ptr_.x, ptr_.y)) continue;
        return c.clickable ? int(k) : -1;  // the control that would take the click
    }
    return -1;
}

}  // namespace yoi::platform

namespace yoi::platform {

void Gui::showAs(std::string_view drawn) {
    if (!controls_.empty()) controls_.back().shown.assign(drawn);
}

void Gui::note(std::string_view text, float seconds) {
    for (Note& n : notes_)
        if (n.text == text) {
            n.left = n.life = seconds;
            return;
        }
    notes_.push_back({std::string(text), seconds, seconds});
}

void Gui::dimmed(const Rect& px, std::string_view text, const GuiStyle& style) {
    looks_.push_back({Look::Kind::Dimmed, px, std::string(text), style, false, 0, controls_.size(), group_});
    // A confirm press aimed at it (it had the focus) is a click at its place.
    if (target_.valid && target_.dim && !clickTaken_ && target_.text == text && sameRect(target_.px, px)) {
        clickTaken_ = true;
        target_.valid = false;
        dimHit_ = true;
        dimHitPx_ = px;
    }
}

void Gui::shade(const Rect& px) { looks_.push_back({Look::Kind::Shade, px, {}, {}, false, 0, controls_.size()}); }

void Gui::lamp(const Rect& px, bool lit) { looks_.push_back({Look::Kind::Lamp, px, {}, {}, lit, 0, controls_.size()}); }

void Gui::caption(const Rect& px, std::string_view text, const GuiStyle& style) {
    looks_.push_back({Look::Kind::Caption, px, std::string(text), style, false, 0, controls_.size()});
}

void Gui::picture(const Rect& px, Texture t) {
    looks_.push_back({Look::Kind::Picture, px, {}, {}, false, t, controls_.size()});
}

void Gui::ageNotes(float dt) {
    for (Note& n : notes_) n.left -= dt;
    std::erase_if(notes_, [](const Note& n) { return n.left <= 0; });
}

}  // namespace yoi::platform
