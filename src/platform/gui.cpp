#include "platform/gui.h"

namespace yoi::platform {

void Gui::beginPass(const PointerState& p, float screenW, float screenH) {
    controls_.clear();
    ptr_ = p;
    clickTaken_ = false;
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
    }
    if (ptr_.down) holdTaken_ = true;
    return got;
}

Control& Gui::record(ControlKind k, const Rect& px, const GuiStyle& s) {
    Control c;
    c.kind = k;
    c.style = s.name;
    c.px = px;
    c.fontSize = s.fontSize;
    c.tint = tint_;
    c.look = s;
    controls_.push_back(std::move(c));
    return controls_.back();
}

bool Gui::button(const Rect& px, std::string_view text, const GuiStyle& style) {
    record(ControlKind::Button, px, style).text = std::string(text);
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
    record(ControlKind::Repeat, px, style).text = std::string(text);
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
