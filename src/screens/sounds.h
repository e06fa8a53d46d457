#pragma once
// The sounds the screens add to the game's events: a click's own sound, and what a battle step sounds like.
#include "core/main.h"

namespace yoi::screens {

// After a GUI pass in which nothing made its own sound: the control that took the click decides. An
// action button confirms, or cancels when it closes or goes back; a picture, hit area or bare panel
// area (the story's page turn) selects (a menu move); labelled panels and the arrow pad stay quiet.
void pressSound(main& m);
// The effect a click on a control of `style` showing `text` makes, or nullptr.
const char* pressEffect(const std::string& style, const std::string& text);

// What one battle step sounds like, read from what it changed: the log it wrote and the party's HP.
// Taken before the step; play() after it.
class BattleStepSound {
public:
    explicit BattleStepSound(const main& m);
    void play(main& m) const;

private:
    float partyHp_ = 0;
    int cutIn_ = 0;
};

}  // namespace yoi::screens
