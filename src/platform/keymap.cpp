/*
 * Turns the name of a pressed key or pad button into a GUI action and folds that action into a
 * frame's input. Both lookups go through one comparison and give None for a name they don't know.
 * addAction ignores None, so a lookup's result can be passed straight on untested.
 */
#include "platform/keymap.h"

#include <cctype>

namespace yoi::platform {

namespace {

// Equal lengths are checked first, so one index is valid in both. The casts matter: std::tolower
// is undefined for a negative char, which a non-ASCII byte can be.
bool same(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i)
        if (std::tolower(static_cast<unsigned char>(a[i])) != std::tolower(static_cast<unsigned char>(b[i])))
            return false;
    return true;
}

}  // namespace

NavAction actionOfKey(std::string_view key, const KeyBindings& b, bool shift) {
    // Otherwise an empty name would match a binding left empty and fire its action.
    if (key.empty()) return NavAction::None;
    // Order settles clashes: with confirm bound to "Escape", Escape returns Confirm here, while
    // Backspace still cancels below. A key bound twice takes the first match.
    if (same(key, b.confirm)) return NavAction::Confirm;
    if (same(key, b.cancel)) return NavAction::Cancel;
    if (same(key, b.menu)) return NavAction::Menu;
    if (same(key, b.fast)) return NavAction::Fast;
    if (same(key, b.autoBattle)) return NavAction::Auto;
    if (same(key, "Return") || same(key, "Keypad Enter") || same(key, "Space")) return NavAction::Confirm;
    if (same(key, "Escape") || same(key, "Backspace")) return NavAction::Cancel;
    if (same(key, "Tab")) return shift ? NavAction::Prev : NavAction::Next;
    if (same(key, "Left")) return NavAction::Left;
    if (same(key, "Right")) return NavAction::Right;
    if (same(key, "Up")) return NavAction::Up;
    if (same(key, "Down")) return NavAction::Down;
    return NavAction::None;
}

NavAction actionOfPad(std::string_view button) {
    static const struct {
        const char* name;
        NavAction a;
    } kPad[] = {
        {"a", NavAction::Confirm},
        {"b", NavAction::Cancel},
        {"start", NavAction::Menu},
        {"dpleft", NavAction::Left},
        {"dpright", NavAction::Right},
        {"dpup", NavAction::Up},
        {"dpdown", NavAction::Down},
        {"leftshoulder", NavAction::CycleBack},
        {"rightshoulder", NavAction::CycleNext},
        {"back", NavAction::Next},
        {"y", NavAction::Fast},
        {"x", NavAction::Auto},
    };
    for (const auto& p : kPad)
        if (same(button, p.name)) return p.a;
    return NavAction::None;
}

// Flags add up over several calls, but move and cycle hold one value each, so the last call wins:
// Left then Up leaves Up. Nothing is cleared here.
void addAction(NavAction a, NavInput& in) {
    switch (a) {
        case NavAction::None: break;
        case NavAction::Confirm: in.confirm = true; break;
        case NavAction::Cancel: in.cancel = true; break;
        case NavAction::Menu: in.menu = true; break;
        case NavAction::Left: in.move = NavMove::Left; break;
        case NavAction::Right: in.move = NavMove::Right; break;
        case NavAction::Up: in.move = NavMove::Up; break;
        case NavAction::Down: in.move = NavMove::Down; break;
        case NavAction::Next: in.move = NavMove::Next; break;
        case NavAction::Prev: in.move = NavMove::Prev; break;
        case NavAction::CycleBack: in.cycle = -1; break;
        case NavAction::CycleNext: in.cycle = 1; break;
        case NavAction::Fast: in.fastPress = true; break;
        case NavAction::Auto: in.autoBattle = true; break;
    }
}

}  // namespace yoi::platform
