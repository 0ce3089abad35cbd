/*
 * Turns one fraction of the half circle into the fill and z turn of background and mask, and into
 * the turn of the left border; angle converts degrees to that fraction and hands over to fill.
 */
#include "src/farm/objects/RadialBackgroundUIBehaviour.h"

#include "engine/scene/Mathf.h"

namespace {

void TurnZ(engine::Transform& t, float degrees) {
    engine::Vector3 e = t.localEulerAngles();
    e.z = degrees;
    t.SetLocalEulerAngles(e);
}

}  // namespace

void RadialBackgroundUIBehaviour::fill(float value) {
    value = engine::Mathf::Clamp01(value);
    // An arc of 90 degrees arrives as 0.5 and gives a turn of 45 here and of 90 for the border.
    localEulerAnglesZ = engine::Mathf::Lerp(90.0f, 0.0f, value);
    if (engine::Image* image = background.Get()) {
        image->SetFillAmount(value);
        TurnZ(*engine::Transform::Of(image->gameObject()), localEulerAnglesZ);
    }
    if (engine::Image* m = mask.Get()) {
        m->SetFillAmount(value);
        TurnZ(*engine::Transform::Of(m->gameObject()), localEulerAnglesZ);
    }
    if (engine::RectTransform* border = leftBorder.Get()) {
        TurnZ(*border, engine::Mathf::Lerp(0.0f, 180.0f, value));
    }
}

void RadialBackgroundUIBehaviour::angle(float degrees) {
    fill(engine::Mathf::Clamp(degrees, 0.0f, MAX_ANGLE_LIMIT) / MAX_ANGLE_LIMIT);
}

void RadialBackgroundUIBehaviour::SetLocalEulerAngles(engine::RectTransform& rect, float z) { TurnZ(rect, z); }
