// The window backend's input path (SDL's dummy display, events pushed as the system would send them):
// safe clicks, keys and a virtual gamepad reaching the GUI's focus.
#include <SDL.h>
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "platform/backend.h"
#include "platform/gui.h"

namespace yoi::platform {
namespace {

class WindowInput : public ::testing::Test {
protected:
    void SetUp() override {
        // The dummy display's window never has the focus, which would hold back the pad's events.
        SDL_SetHint(SDL_HINT_JOYSTICK_ALLOW_BACKGROUND_EVENTS, "1");
        std::string err;
        backend = makeSdlBackend(BackendOptions{}, err);
        if (!backend) GTEST_SKIP() << "no window: " << err;
        SDL_PumpEvents();
        SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);
    }

    // One frame through the backend: its input, then a pass that draws `draw`.
    template <class Draw>
    void frame(float dt, Draw draw) {
        FrameInput in;
        ASSERT_TRUE(backend->poll(in));
        gui.advance(dt);
        gui.beginPass(in.pointer, backend->screenWidth(), backend->screenHeight());
        gui.navigate(in.nav);
        draw();
    }

    static void mouse(Uint32 type, int x, int y) {
        SDL_Event e{};
        e.type = type;
        e.button.button = SDL_BUTTON_LEFT;
        e.button.state = type == SDL_MOUSEBUTTONDOWN ? SDL_PRESSED : SDL_RELEASED;
        e.button.clicks = 1;
        e.button.x = x;
        e.button.y = y;
        SDL_PushEvent(&e);
    }
    static void click(int x, int y) {
        mouse(SDL_MOUSEBUTTONDOWN, x, y);
        mouse(SDL_MOUSEBUTTONUP, x, y);
    }
    static void key(SDL_Keycode k, bool down) {
        SDL_Event e{};
        e.type = down ? SDL_KEYDOWN : SDL_KEYUP;
        e.key.state = down ? SDL_PRESSED : SDL_RELEASED;
        e.key.keysym.sym = k;
        e.key.keysym.scancode = SDL_GetScancodeFromKey(k);
        SDL_PushEvent(&e);
    }

    std::unique_ptr<Backend> backend;
    Gui gui;
};

// "open" gives way to "next", which lies under the pointer that pressed "open": a second click within a
// quarter second (a double-click) does nothing, one after it presses "next".
TEST_F(WindowInput, AControlNewUnderTheReleasedPointerWaitsAQuarterSecond) {
    bool open = false;
    int nextPresses = 0;
    auto draw = [&] {
        if (!open && gui.button({100, 100, 200, 100}, "open", {})) open = true;
        if (open && gui.button({150, 120, 200, 100}, "next", {})) ++nextPresses;  // shown in the same pass
    };
    frame(0.5f, draw);
    frame(0.5f, draw);  // "open" has been shown for long enough
    click(200, 150);
    frame(1.0f / 60.0f, draw);
    ASSERT_TRUE(open);
    click(200, 150);
    frame(0.1f, draw);
    EXPECT_EQ(nextPresses, 0) << "pressed 0.1 s after it appeared";
    click(200, 150);
    frame(0.1f, draw);
    EXPECT_EQ(nextPresses, 0) << "pressed 0.2 s after it appeared";
    click(200, 150);
    frame(0.1f, draw);
    EXPECT_EQ(nextPresses, 1) << "pressed 0.3 s after it appeared";
    click(200, 150);
    frame(1.0f / 60.0f, draw);
    EXPECT_EQ(nextPresses, 2);
}

TEST_F(WindowInput, KeysAndAVirtualPadReachTheFocus) {
    int a = 0, b = 0;
    auto draw = [&] {
        if (gui.button({0, 0, 100, 50}, "a", {})) ++a;
        if (gui.button({200, 0, 100, 50}, "b", {})) ++b;
    };
    frame(0.5f, draw);
    frame(0.5f, draw);
    key(SDLK_RETURN, true);
    key(SDLK_RETURN, false);
    frame(1.0f / 60.0f, draw);
    EXPECT_EQ(a, 1);
    key(SDLK_RIGHT, true);
    key(SDLK_RIGHT, false);
    frame(1.0f / 60.0f, draw);
    EXPECT_TRUE(gui.ringShown());
    key(SDLK_z, true);
    key(SDLK_z, false);
    frame(1.0f / 60.0f, draw);
    EXPECT_EQ(b, 1);

    const int index = SDL_JoystickAttachVirtual(SDL_JOYSTICK_TYPE_GAMECONTROLLER, 6, SDL_CONTROLLER_BUTTON_MAX, 0);
    if (index < 0) GTEST_SKIP() << "no virtual pad: " << SDL_GetError();
    frame(1.0f / 60.0f, draw);  // the backend opens the new pad
    SDL_Joystick* joy = SDL_JoystickFromInstanceID(SDL_JoystickGetDeviceInstanceID(index));
    ASSERT_NE(joy, nullptr);
    SDL_JoystickSetVirtualButton(joy, SDL_CONTROLLER_BUTTON_DPAD_LEFT, 1);
    frame(1.0f / 60.0f, draw);
    EXPECT_EQ(gui.focused(), 0);
    SDL_JoystickSetVirtualButton(joy, SDL_CONTROLLER_BUTTON_DPAD_LEFT, 0);
    frame(1.0f / 60.0f, draw);
    SDL_JoystickSetVirtualButton(joy, SDL_CONTROLLER_BUTTON_A, 1);
    frame(1.0f / 60.0f, draw);
    SDL_JoystickSetVirtualButton(joy, SDL_CONTROLLER_BUTTON_A, 0);
    frame(1.0f / 60.0f, draw);
    EXPECT_EQ(a, 2);
    EXPECT_EQ(b, 1);
    SDL_JoystickDetachVirtual(index);
}

}  // namespace
}  // namespace yoi::platform
