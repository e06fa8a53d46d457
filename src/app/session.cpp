#include "app/session.h"

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iostream>

#include "app/record.h"
#include "platform/savelock.h"
#include "platform/wire.h"

namespace yoi::app {

Session::Session(const SessionConfig& c) : savePath_(c.savePath) {
    if (c.savePath.empty()) {
        kv = std::make_unique<platform::MemoryKvStore>();
    } else {
        // One writer per save: the lock comes first and stays for the whole run.
        try {
            if (c.fresh) platform::removeSave(c.savePath);
            saveLock = std::make_unique<platform::SaveLock>(c.savePath);
            try {
                kv = platform::openSqliteStore(c.savePath);
            } catch (...) {
                saveLock->discardIfNew();
                throw;
            }
        } catch (const platform::KvOpenError& e) {
            throw SessionError(std::string(e.what()) + "; the file is left as it is");
        }
    }
    if (c.hasSeed) rng.seed(c.seed);
    else if (c.headless) rng.seed(1);
    else rng.seed(std::random_device{}());
    if (c.hasToday) clock = std::make_unique<platform::FixedClock>(c.today);
    else clock = std::make_unique<platform::SystemClock>();

    settings = std::make_unique<platform::Settings>(c.settingsPath, &log);
    settings->load();
    platform::BackendOptions screen = c.screen;
    screen.settings = settings.get();
    if (c.headless) {
        backend = platform::makeHeadlessBackend(screen);
    } else {
        std::string err;
        backend = platform::makeSdlBackend(screen, err);
        if (!backend) throw SessionError(err);
    }
    physics = platform::makeBox2dPhysics();
    audio = c.headless ? platform::makeSilentAudio() : platform::makeMixerAudio(c.contentDir);
    audio->setMusicVolume(float(settings->musicVolume()) / 100.0f);
    audio->setEffectVolume(float(settings->soundVolume()) / 100.0f);
    assets.contentDir = c.contentDir;
    camera.screenW = backend->screenWidth();
    camera.screenH = backend->screenHeight();

    platform::wireServices(*this);
    // Start hooks that run before the first frame already see the screen size.
    gui.beginPass({}, backend->screenWidth(), backend->screenHeight());
}

Session::~Session() {
    // The world's components may still use the services while they go.
    world.reset();
}

void Session::frame(const platform::FrameInput& given, float dt) {
    // A key held across a screen change does nothing there until it is let go; what is left is what the
    // frame (and its recording) gets.
    platform::FrameInput in = given;
    if (gui.dropHeldKeys(in.nav)) in.horizontal = in.vertical = 0;
    platform::runFrame(s, in, backend->screenWidth(), backend->screenHeight(), dt);
    if (world->sceneLoads != sceneLoads_) {
        sceneLoads_ = world->sceneLoads;
        backend->sceneChanged();
    }
    retrySave(dt);
    if (recorder) recorder->frame(in, dt, *this);
}

void Session::retrySave(float dt) {
    // What the disk refused is tried again on a short timer, besides every save point.
    if (kv->unsaved()) {
        retryClock_ += dt;
        // At 60 frames a second this is a flush about every 120 frames while something stays
        // unsaved.
        if (retryClock_ >= kSaveRetrySeconds) {
            retryClock_ = 0;
            kv->flush();
        }
    } else {
        retryClock_ = 0;
    }
    noteSaveState();
}

void Session::noteSaveState() {
    const bool unsaved = kv->unsaved();
    const platform::KvProblem p = kv->problem();
    if (unsaved == reportedUnsaved_ && (!unsaved || p == reportedProblem_)) return;
    if (unsaved)
        log.error("save: cannot write " + savePath_ + ": " + platform::describe(p) +
                  "; the progress is kept in memory and written as soon as the disk takes it");
    else log.error("save: " + savePath_ + " holds all the progress again");
    reportedUnsaved_ = unsaved;
    reportedProblem_ = p;
}

bool Session::saveAtExit() {
    if (kv->unsaved()) kv->flush();
    noteSaveState();
    return !kv->unsaved();
}

void writeEffectLog(const platform::Audio& audio, const std::string& path) {
    std::ofstream out(path);
    for (const std::string& name : audio.effectLog()) out << name << '\n';
    // Tested after the writes, so a file that never opened is reported here as well.
    if (!out) std::cerr << "yoimachi: cannot write the effect log " << path << '\n';
}

}  // namespace yoi::app
