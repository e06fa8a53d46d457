#pragma once
// Axes, touch and the main camera.
#include <string_view>

#include "types.h"

namespace yoi::platform {

class Input {
public:
    // "Horizontal" or "Vertical", -1..1; 0 for any other name.
    float axis(std::string_view name) const;
    int touchCount() const { return touchDown ? 1 : 0; }
    Vec2 touchPosition() const { return touch; }  // first touch, screen pixels, origin top left

    // Written by the backend each frame.
    float horizontal = 0, vertical = 0;
    bool touchDown = false;
    Vec2 touch{};
};

// Orthographic camera that follows the heroine. World y grows upwards.
class Camera {
public:
    Vec2 center{};
    Obj follow = 0;          // the frame loop keeps the camera centred on this object (0: stays put)
    float orthoSize = 5.0f;  // half the view height in world units
    float screenW = 960, screenH = 540;
    float pixelsPerUnit() const { return screenH / (2.0f * orthoSize); }
    Vec2 screenToWorld(Vec2 px) const;
    Vec2 worldToScreen(Vec2 w) const;
};

}  // namespace yoi::platform
