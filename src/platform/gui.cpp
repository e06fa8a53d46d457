#include "platform/gui.h"

namespace yoi::platform {

void Gui::beginPass(const PointerState& p, float screenW, float screenH) {
    controls_.swap(spare_);
    controls_.clear();  // moved-from shells: nothing to free
    ptr_ = p;
    clickTaken_ = false;
    pressed_ = -1;
    holdTaken_ = false;
    screenW_ = screenW;
    screenH_ = screenH;
    tint_ = {1, 1, 1, 1};
}

// The first control in drawing order whose rectangle holds the pointer takes the click (and the hold).
bool Gui::take(const Rect& px) {
    if (!px.contains(ptr_.x, ptr_.y)) return false;
    bool got = false;
    if (ptr_.clicked && !clickTaken_) {
        clickTaken_ = true;
        got = true;
        pressed_ = int(controls_.size()) - 1;  // every caller records its control first
    }
    if (ptr_.down) holdTaken_ = true;
    return got;
}

Control& Gui::record(ControlKind k, const Rect& px, const GuiStyle& s) {
    std::size_t n = controls_.size();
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
    return c;
}

bool Gui::button(const Rect& px, std::string_view text, const GuiStyle& style) {
    record(ControlKind::Button, px, style).text.assign(text);
    return take(px);
}

bool Gui::button(const Rect& px, Texture picture, const GuiStyle& style) {
    Control& c = record(ControlKind::Picture, px, style);
    c.texture = picture;
    if (textureNames && picture > 0 && std::size_t(picture) < textureNames->size())
        c.text = (*textureNames)[std::size_t(picture)];
    return take(px);
}

bool Gui::button(const Rect& px, std::string_view text) { return button(px, text, skin_); }

bool Gui::repeatButton(const Rect& px, std::string_view text, const GuiStyle& style) {
    record(ControlKind::Repeat, px, style).text.assign(text);
    bool wasHoldTaken = holdTaken_;
    bool inside = px.contains(ptr_.x, ptr_.y);
    take(px);
    return ptr_.down && inside && !wasHoldTaken;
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

void Gui::ageNotes(float dt) {
    for (Note& n : notes_) n.left -= dt;
    std::erase_if(notes_, [](const Note& n) { return n.left <= 0; });
}

}  // namespace yoi::platform
