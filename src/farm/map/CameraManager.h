#pragma once

#include "engine/core/Event.h"

#include <functional>
#include <string_view>
#include "engine/math/Vector.h"

#include "engine/data/JSONRecord.h"

// The farm and adventure camera. Only its server-tuned parameters exist so
// far; the farm map subsystem builds the camera on this class.
class CameraManager {
public:
    // Raised when the camera leaves its swipe mode. Outside any state: each
    // subscription disconnects itself when its owner goes.
    static inline engine::Event<> OnSliceEnded;

    // Reached before the subsystem is built; neutral answers until then.
    static void Initialize();
    static void SetZoom(float zoom);
    static void SetPositionOnKevinMap(engine::Vector2 position);
    static bool IsCameraLocation(std::string_view location);
    // The pointer's screen position: the current touch, else where the UI's
    // pointer last was (the mouse on PC controls).
    static engine::Vector3 GetPointerPosition();
    // A straight glide to a world point, ending at `endSize` (0 keeps the
    // zoom), lasting at least `minDuration`, at `speedFactor` times the own
    // speed; `afterDuration` below 0 means no after-move.
    static void StartMove(engine::Vector3 target, std::function<void()> callback, float endSize, float minDuration,
                          float speedFactor, bool easeInOut, float afterDuration, float afterSpeedFactor);

    // Key "camera" of the game settings.
    struct Settings {
        float zoom_min = 0.f;
        float zoom_max = 0.f;
        float zoom_sensitivity = 0.f;
        float sensitivity_min = 0.f;
        float sensitivity_max = 0.f;
        float drag_treshold_2 = 0.f;
        float ui_drag_treshold = 0.f;
        float inertia = 0.f;
        // Centimetres to whole pixels of this screen, rounded up; the canvas
        // scale factor stands in for the density of a screen that reports none.
        static int ToPixels(float centimetres);
        int pixels_drag_threshold() const { return ToPixels(drag_treshold_2); }
        int pixels_ui_drag_threshold() const { return ToPixels(ui_drag_treshold); }
        ENGINE_RECORD_INSIDE(Settings, zoom_min, zoom_max, zoom_sensitivity, sensitivity_min, sensitivity_max,
                             drag_treshold_2, ui_drag_treshold, inertia)
    };
};
