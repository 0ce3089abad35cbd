#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"

// The arc background of a radial list or menu: a filled image turned so that
// its filled part always starts at the left end of the used arc, with a
// border piece marking where that end is.
class RadialBackgroundUIBehaviour : public engine::Component {
public:
    engine::Ref<engine::Image> background;
    engine::Ref<engine::RectTransform> leftBorder;
    engine::Ref<engine::Image> mask;
    // The background's z turn in degrees after the last fill; lists read it
    // to start their content where the background starts.
    float localEulerAnglesZ = 90.0f;

    // No arc is wider than a half circle.
    static constexpr float MAX_ANGLE_LIMIT = 180.0f;

    // 0..1 of the half circle; values outside are clamped.
    void fill(float value);
    // The fill for an arc of that many degrees.
    void angle(float degrees);
    // Turns the rectangle about z, keeping its x and y turns.
    static void SetLocalEulerAngles(engine::RectTransform& rect, float z);
};
