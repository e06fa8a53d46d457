/*
 * Draws the settings screen and acts on its clicks in the same call: each button both shows a
 * value and reports the press. Changes go straight into the Settings store, so the next pass reads
 * them back and no copy is kept here; volume changes are also handed to the audio. The only state
 * held between passes is whether the screen is open and which key is being captured, and a running
 * capture replaces the rows with a prompt.
 */
#include "screens/settings_screen.h"

#include <algorithm>
#include <iterator>
#include <string>

#include "platform/registry.h"
#include "platform/services.h"
#include "platform/settings.h"

namespace yoi::screens {

namespace {

using platform::Settings;

constexpr int kVolumeStep = 10;

struct Binding {
    const char* key;
    const char* label;
};

// The order is shared with the cases of boundKey, and `capturing` is an index into this table plus
// one, so all three must change together.
const Binding kBindings[] = {
    {Settings::kKeyConfirm, "決定キー"}, {Settings::kKeyCancel, "キャンセルキー"}, {Settings::kKeyMenu, "メニューキー"},
    {Settings::kKeyFast, "早送りキー"},  {Settings::kKeyAuto, "オートバトルキー"},
};
constexpr int kBound = int(std::size(kBindings));

// What a key is for, without "キー" ("決定"): the prompt asks for a key once.
std::string actionOf(const char* label) {
    // The suffix is measured in bytes, as resize counts them; a label without it comes back whole.
    std::string a = label;
    if (a.ends_with("キー")) a.resize(a.size() - std::string_view("キー").size());
    return a;
}

std::string boundKey(const Settings& st, int i) {
    const platform::KeyBindings b = st.bindings();
    switch (i) {
        case 0: return b.confirm;
        case 1: return b.cancel;
        case 2: return b.menu;
        case 3: return b.fast;
        default: return b.autoBattle;
    }
}

// One volume row: its value and the two buttons that step it.
void volumeRow(platform::Services& s, Settings& st, const char* key, const char* label, float y,
               const SettingsScreen::Place& R, const platform::GuiStyle& panel, const platform::GuiStyle& button) {
    platform::Gui& g = *s.gui;
    const int v = st.integer(key, 100);
    g.button(R(200, y, 300, 60), std::string(label) + "：" + std::to_string(v), panel);
    // Clamped to 0..100: from 95, "＋" gives 100; at 100 it leaves next equal to v, so nothing is
    // stored.
    int next = v;
    if (g.button(R(520, y, 100, 60), "－", button)) next = std::max(0, v - kVolumeStep);
    if (g.button(R(640, y, 100, 60), "＋", button)) next = std::min(100, v + kVolumeStep);
    if (next != v) {
        st.set(key, std::to_string(next));
        applyVolumes(s);
    }
}

}  // namespace

void applyVolumes(platform::Services& s) {
    if (!s.audio || !s.settings) return;
    s.audio->setMusicVolume(float(s.settings->musicVolume()) / 100.0f);
    s.audio->setEffectVolume(float(s.settings->soundVolume()) / 100.0f);
}

void SettingsScreen::draw(platform::Services& s, const Place& R, const platform::GuiStyle& panel,
                          const platform::GuiStyle& button) {
    platform::Gui& g = *s.gui;
    Settings* st = s.settings;
    g.button(R(200, 30, 560, 60), "設定 Settings", panel);
    if (!st) {
        open = false;
        return;
    }
    // Returning from this branch keeps the rows below undrawn, so no other setting can be clicked
    // during a capture.
    if (capturing > 0 && capturing <= kBound) {
        // The next key pressed is the new one; Escape, a click anywhere or pad B keeps the old.
        const std::string& k = g.lastKey();
        g.button(R(200, 200, 560, 120),
                 actionOf(kBindings[capturing - 1].label) + "に使うキーを押してください\n（Escで取り消し）", panel);
        // Tested before the key, so a click or cancel in the same pass as a key press keeps the
        // old binding.
        if (g.clickedAnywhere() || g.cancelWithoutKey()) {
            capturing = 0;
        } else if (!k.empty()) {
            if (k != "Escape" && k != "F11") {
                // A key another action had swaps with this one's old key, so no two share a key.
                const std::string old = boundKey(*st, capturing - 1);
                // With confirm on Z and cancel on X, pressing X for confirm stores Z for cancel,
                // then X for confirm.
                for (int i = 0; i < kBound; ++i)
                    if (i != capturing - 1 && boundKey(*st, i) == k) st->set(kBindings[i].key, old);
                st->set(kBindings[capturing - 1].key, k);
            }
            capturing = 0;
        }
        return;
    }
    capturing = 0;
    volumeRow(s, *st, Settings::kMusicVolume, "音楽の音量", 100, R, panel, button);
    volumeRow(s, *st, Settings::kSoundVolume, "効果音の音量", 170, R, panel, button);
    if (g.button(R(200, 240, 300, 60), st->fullscreen() ? "全画面：オン" : "全画面：オフ", button))
        st->set(Settings::kFullscreen, st->fullscreen() ? "0" : "1");
    // Three to a row: i = 4 lands at x 390, y 380. A click here brings up the prompt on the next
    // pass.
    for (int i = 0; i < kBound; ++i) {
        const float x = 200 + 190 * float(i % 3), y = i < 3 ? 310 : 380;
        if (g.button(R(x, y, 180, 60), std::string(kBindings[i].label) + "：" + boundKey(*st, i), button))
            capturing = i + 1;
    }
    // Fast-forward: held or switched, and how fast.
    if (g.button(R(200, 450, 180, 60), st->fastToggle() ? "早送り：押して切替" : "早送り：押している間", button))
        st->set(Settings::kFastToggle, st->fastToggle() ? "0" : "1");
    // A stored 15 shows as ×10, and the click after 10 wraps to 2.
    const int rate = std::clamp(st->fastRate(), 2, 10);
    if (g.button(R(390, 450, 180, 60), "早送りの速さ：×" + std::to_string(rate), button))
        st->set(Settings::kFastRate, std::to_string(rate >= 10 ? 2 : rate + 1));
    if (g.button(R(800, 372, 150, 68), "閉じる", button)) open = false;
}

void reflectSettings(platform::Services& s, platform::Registry& r) {
    std::string& value = r.answerText("settings.value");
    r.op("settings.get", {platform::text("KEY")}, [&s, &value](const platform::Args& a) {
        value = s.settings ? s.settings->get(a.s(0)) : std::string();
        return std::string();
    });
}

// The hub's entry and guiPass get the same object, so `open` set by one is seen by the other.
SettingsScreen& gameSettingsScreen(platform::World& w) { return w.keep<SettingsScreen>(); }

}  // namespace yoi::screens
