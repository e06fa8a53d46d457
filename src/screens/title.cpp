#include "screens/title.h"
#include "screens/navigation.h"
#include "screens/settings_screen.h"

#include <algorithm>
#include <climits>
#include <fstream>
#include <sstream>
#include <stdexcept>

#include "core/sound.h"
#include "platform/audio.h"
#include "platform/clock.h"
#include "platform/kvstore.h"
#include "platform/log.h"
#include "platform/registry.h"
#include "platform/services.h"
#include "platform/file_io.h"
#include "screens/fade.h"
#include "persistence/keys.h"
#include "screens/gui_pass.h"

namespace yoi::screens {

// Returns the date as one number and fills the three parts. They are written before the calendar
// check, so a caller that catches the exception may find a rejected date in them.
int parseDay(const std::string& s, int& year, int& month, int& dayOfMonth) {
    auto digits = [&](std::size_t from, std::size_t n) {
        int v = 0;
        for (std::size_t k = from; k < from + n; ++k) {
            if (s[k] < '0' || s[k] > '9') throw std::runtime_error("a date must be YYYY-MM-DD, not " + s);
            v = v * 10 + (s[k] - '0');
        }
        return v;
    };
    // The length is checked before anything is indexed; digits relies on it.
    if (s.size() != 10 || s[4] != '-' || s[7] != '-') throw std::runtime_error("a date must be YYYY-MM-DD, not " + s);
    year = digits(0, 4);
    month = digits(5, 2);
    dayOfMonth = digits(8, 2);
    static const int days[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    bool leap = (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
    // The month is tested before it indexes days, and || stops at the first failure. For
    // 2028-02-29 the year is a leap year, the limit is 28 + 1 = 29, and the result is 20280229.
    if (year < 1 || month < 1 || month > 12 || dayOfMonth < 1 ||
        dayOfMonth > days[month - 1] + (month == 2 && leap ? 1 : 0))
        throw std::runtime_error("no such date " + s);
    return year * 10000 + month * 100 + dayOfMonth;
}

// audio_ is null until start() has run, so a title destroyed earlier makes no audio call.
title::~title() {
    // The tune belongs to this scene.
    if (audio_ && musicobj) audio_->stop(musicobj);
}

void title::start() {
    platform::Services& s = svc();
    setupNavigation(*s.gui);
    const float W = s.gui->screenWidth(), H = s.gui->screenHeight();
    sw = W / width;
    sh = H / height;
    aspect = sw / sh;
    if (aspect > 1.05f) {
        sw = W / 960.0f;
        sh = H / 540.0f;
    }
    buttonsize = buttonsize * sw;
    buttonStyle.fontSize = platform::fontSizeOf(buttonsize);
    // The title's buttons carry short labels: centred in the panel look (the privacy page stays as set).
    labelStyle_ = buttonStyle;
    labelStyle_.align = platform::Align::Center;
    // "プライバシポリシー" is one phrase that needs a smaller size in its box; the labels beside it keep theirs.
    longLabelStyle_ = labelStyle_;
    longLabelStyle_.fontSize = std::max(1, labelStyle_.fontSize - 1);
    nameStyle_ = buttonStyle;
    nameStyle_.name = "titleName";
    nameStyle_.drawBackground = false;
    nameStyle_.align = platform::Align::Center;
    nameStyle_.fontSize = platform::fontSizeOf(buttonsize * 3.6f);

    platform::KvStore& kv = *s.kv;
    music = kv.getInt(keys::kMusicOff, 0);
    audio_ = s.audio;
    if (audio_) {
        if (!musicobj) musicobj = audio_->source(kTitleTune, true);
        if (musicobj) {
            audio_->stop(musicobj);
            if (music == 0) audio_->play(musicobj);
        }
    }

    // The full date, so that the same day of a later month is a new day too. An old stamp holding only
    // the day of the month (1..31) differs from every date and pays once more.
    day = s.clock->today().yyyymmdd();
    loadday = kv.getInt(keys::kBonusDay, 0);
    kv.begin();  // the coins and the stamp land together: a crash in between must not pay twice
    if (loadday != day) {
        logbo = kLoginBonusText;
        const int had = kv.getInt(keys::kCoins, 100);
        coin = had > INT_MAX - 100 ? INT_MAX : had + 100;
        kv.setInt(keys::kCoins, coin);
        kv.setInt(keys::kAdvertPaid, 0);
        kv.setInt(keys::kAdvertDay, 0);
        kv.setInt(keys::kTitleDay, 0);
    }
    kv.setInt(keys::kBonusDay, day);
    kv.commit();

    if (s.assets) {
        picture = s.assets->texture(kTitlePicture);
        std::string why;
        platform::readRegularFile(s.assets->path(kPrivacyFile), platform::kMaxContentBytes, privacy, why);
        while (!privacy.empty() && (privacy.back() == '\n' || privacy.back() == '\r')) privacy.pop_back();
        if (privacy.empty() && s.log) s.log->error(std::string(kPrivacyFile) + ": cannot be read or is empty");
    }
}

// Writes the starting values in one batch and sets r to 2, which shows the notice. The bonus stamp
// is not among them, so a reset does not earn a second bonus on the same day.
void title::reset() {
    r = 2;
    platform::KvStore& kv = *svc().kv;
    kv.begin();
    kv.setString(keys::kMoney, "0");
    kv.setInt(keys::kCoins, 100);
    kv.setInt(keys::kMap, 1);
    kv.setInt(keys::kFloor, 0);
    kv.setString(keys::kParty, "");
    kv.setString(keys::kSpellLevels, "");
    kv.setInt(keys::kTitleReset, 0);
    kv.commit();
}

void title::onGui() {
    platform::Gui& g = *svc().gui;
    g.skinButton().fontSize = platform::fontSizeOf(buttonsize);
    // The backdrop takes no click; the name of the game sits where no button is.
    if (picture) g.drawTexture(R(0, 0, 960, 540), picture);
    if (settings_.open) {
        settings_.draw(
            svc(), [this](float x, float y, float w, float h) { return R(x, y, w, h); }, labelStyle_, labelStyle_);
        return;
    }
    if (p == 0) {
        g.button(R(60, 40, 520, 150), kGameName, nameStyle_);
        if (g.button(R(150, 350, 200, 90), "スタート", labelStyle_)) {
            // Without a fade the game scene still opens, at once.
            if (FadeManager* f = FadeManager::Instance(world())) f->LoadLevel("main", kTitleFade);
            else world().loadScene("main");
        }
        if (g.button(R(700, 350, 150, 90), "リセット", labelStyle_)) r = 1;
        if (r == 1) {
            g.caption(R(560, 300, 390, 44), "セーブデータを消して最初から始めますか？", labelStyle_);
            if (g.button(R(700, 450, 100, 90), "リセットする", labelStyle_)) reset();
            bool cancel = g.button(R(850, 450, 100, 90), "キャンセル", labelStyle_);
            if (cancel) r = 0;
            if (!cancel && r == 2) g.button(R(700, 450, 100, 90), "リセットされました", labelStyle_);
        } else if (r == 2) {
            g.button(R(700, 450, 100, 90), "リセットされました", labelStyle_);
        }
        if (!logbo.empty()) g.button(R(150, 450, 200, 90), logbo, labelStyle_);
        if (g.button(R(0, 450, 100, 90), "プライバシポリシー", longLabelStyle_)) p = 1;
        if (p == 0 && g.button(R(780, 40, 150, 70), kSettingsEntry, labelStyle_)) settings_.open = true;
    }
    if (p == 1) {
        const bool back = g.button(R(0, 50, 920, 520), privacy, buttonStyle);
        g.drawInside(R(40, 56, 880, 478));  // the page centred on the screen, clear of its edges
        g.wayBack();                        // Escape leaves the page as a click on it does
        if (back) p = 0;
    }
    // Every button of the title confirms, but its cancel; the game's name is no button.
    if (const platform::Control* c = g.pressed(); c && c->style != nameStyle_.name)
        sound(svc().audio, c->text == "キャンセル" ? "cancel" : "confirm");
}

// Fields are registered by address and the op keeps this, so both refer to this one screen.
void title::reflect(platform::Registry& reg) {
    reflectSettings(svc(), reg);
    reg.field("title.width", &width);
    reg.field("title.height", &height);
    reg.field("title.aspect", &aspect);
    reg.field("title.sw", &sw);
    reg.field("title.sh", &sh);
    reg.field("title.hosei", &hosei);
    reg.field("title.buttonsize", &buttonsize);
    reg.field("title.music", &music);
    reg.field("title.p", &p);
    reg.field("title.r", &r);
    reg.field("title.logbo", &logbo);
    reg.field("title.loadday", &loadday);
    reg.field("title.day", &day);
    reg.field("title.coin", &coin);
    reg.op("title.playing", [this](const platform::Args&) {
        return std::string(audio_ && musicobj && audio_->playing(musicobj) ? "1" : "0");
    });
}

void reflectClock(platform::Services& s, platform::Registry& reg) {
    reg.op(title::kTodayOp, {platform::optional(platform::text("YYYY-MM-DD"))}, [&s](const platform::Args& a) {
        auto* fixed = dynamic_cast<platform::FixedClock*>(s.clock);
        if (!fixed)
            throw std::runtime_error(std::string(title::kTodayOp) + ": the clock is the system's (run with --today)");
        if (a.size() == 0) return std::to_string(fixed->date.yyyymmdd());
        platform::Date d;
        parseDay(a.s(0), d.year, d.month, d.day);
        fixed->date = d;
        return std::string();
    });
}

void buildTitleScene(platform::World& w, const platform::GuiStyle& buttonStyle) {
    platform::Obj t = w.create("title");
    auto& screen = w.get(t)->add<title>();
    // start() derives the label and name styles from this one, so it has to be set before start()
    // runs.
    screen.buttonStyle = buttonStyle;
    platform::Obj f = w.create("FadeManager");
    w.get(f)->add<FadeManager>();
    if (platform::Registry* reg = w.svc.registry) {
        screen.reflect(*reg);
        // The fade that will survive: one kept from an earlier visit comes first.
        if (auto* fade = w.findComponent<FadeManager>()) fade->reflect(*reg);
        reflectClock(w.svc, *reg);
        reflectGuiCount(w.svc, *reg);
    }
}

}  // namespace yoi::screens
