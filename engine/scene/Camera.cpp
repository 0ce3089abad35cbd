/*
 * Keeps a registry of cameras and converts points between world, screen pixels and viewport
 * fractions. Each camera adds itself on construction and removes itself on destruction, and main()
 * searches that list. The conversions share the position, orthographic size, aspect and pixel
 * size, and the viewport ones go through pixels. Setters refuse bad input by returning false and
 * leave the old value, which keeps the divisors above zero.
 */
#include "engine/scene/Camera.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/scene/Transform.h"

namespace engine {

namespace {
// A camera freed during static destruction still calls Remove, so the list has to outlive it.
ComponentList& Cameras() {
    // Never destroyed, like the registry of all components.
    static ComponentList* cameras = new ComponentList;
    return *cameras;
}
}  // namespace

Camera::Camera() {
    Transform::Of(gameObject());
    Cameras().Add(this, cameraSlot_);
}

Camera::~Camera() {
    // Cameras are few, and no walk over them frees one.
    Cameras().Remove(this, cameraSlot_);
    Cameras().Compact();
}

const ComponentList& Camera::allCameras() {
    return Cameras();
}

Camera* Camera::main() {
    const ComponentList& cameras = Cameras();
    const std::size_t n = cameras.Size();
    for (std::size_t i = 0; i < n; ++i) {
        auto* camera = static_cast<Camera*>(cameras.At(i));
        if (camera != nullptr && !camera->IsDestroyed() && camera->isActiveAndEnabled() &&
            camera->gameObject().CompareTag(kMainCameraTag)) {
            return camera;
        }
    }
    return nullptr;
}

bool Camera::SetOrthographicSize(float size) {
    // Written as a negation so that NaN is refused as well.
    if (!(size > 0.0f) || !std::isfinite(size)) {
        return false;
    }
    orthographicSize_ = size;
    return true;
}

bool Camera::SetScreenSize(int width, int height) {
    if (width <= 0 || height <= 0) {
        return false;
    }
    pixelWidth_ = width;
    pixelHeight_ = height;
    return true;
}

bool Camera::SetRect(Rect normalised) {
    if (!std::isfinite(normalised.x) || !std::isfinite(normalised.y) || !std::isfinite(normalised.width) ||
        !std::isfinite(normalised.height)) {
        return false;
    }
    // Clamps the edges, not the width, so what lies off the screen is cut away: x -0.25 with width
    // 0.5 gives edges 0 and 0.25, a width of 0.25. A rect wholly outside ends with equal edges and
    // is refused below.
    const float x0 = std::clamp(normalised.x, 0.0f, 1.0f);
    const float y0 = std::clamp(normalised.y, 0.0f, 1.0f);
    const float x1 = std::clamp(normalised.x + normalised.width, 0.0f, 1.0f);
    const float y1 = std::clamp(normalised.y + normalised.height, 0.0f, 1.0f);
    if (!(x1 > x0) || !(y1 > y0)) {
        return false;
    }
    rect_ = Rect{x0, y0, x1 - x0, y1 - y0};
    return true;
}

// An override of 0 means none is set.
float Camera::aspect() const {
    return aspectOverride_ > 0.0f ? aspectOverride_
                                  : static_cast<float>(pixelWidth_) / static_cast<float>(pixelHeight_);
}

bool Camera::SetAspect(float aspect) {
    if (!(aspect > 0.0f) || !std::isfinite(aspect)) {
        return false;
    }
    aspectOverride_ = aspect;
    return true;
}

Transform& Camera::transform() const {
    return *Transform::Of(gameObject());
}

// With the defaults halfH is 5 and halfW is 5 * 1280 / 720, about 8.89. A point 5 above the eye
// then maps to y = 5 / 5 * 360 + 360 = 720, the top edge.
Camera::ScreenMap Camera::screenMap() const {
    return ScreenMap{transform().position(), orthographicSize_ * aspect(), orthographicSize_,
                     static_cast<float>(pixelWidth_), static_cast<float>(pixelHeight_)};
}

Vector3 Camera::WorldToScreenPoint(Vector3 world) const {
    return screenMap().Apply(world);
}

// The inverse of ScreenMap::Apply, so the two must change together. By default x = 1280 gives
// (1280 - 640) / 640 * 8.89, the right edge of the view.
Vector3 Camera::ScreenToWorldPoint(Vector3 screen) const {
    const Vector3 eye = transform().position();
    const float halfW = orthographicSize_ * aspect();
    const float halfH = orthographicSize_;
    const float w = static_cast<float>(pixelWidth_);
    const float h = static_cast<float>(pixelHeight_);
    return Vector3{eye.x + (screen.x - w * 0.5f) / (w * 0.5f) * halfW,
                   eye.y + (screen.y - h * 0.5f) / (h * 0.5f) * halfH, eye.z + screen.z};
}

}  // namespace engine

namespace engine {

// Divides by the camera's own pixel size; rect_ plays no part.
Vector3 Camera::ScreenToViewportPoint(Vector3 screen) const {
    return Vector3{screen.x / static_cast<float>(pixelWidth_), screen.y / static_cast<float>(pixelHeight_), screen.z};
}

Vector3 Camera::ViewportToScreenPoint(Vector3 viewport) const {
    return Vector3{viewport.x * static_cast<float>(pixelWidth_), viewport.y * static_cast<float>(pixelHeight_),
                   viewport.z};
}

Vector3 Camera::WorldToViewportPoint(Vector3 world) const {
    return ScreenToViewportPoint(WorldToScreenPoint(world));
}

Vector3 Camera::ViewportToWorldPoint(Vector3 viewport) const {
    return ScreenToWorldPoint(ViewportToScreenPoint(viewport));
}

// The axis is stored as given, without being normalised.
bool Camera::SetTransparencySortAxis(Vector3 axis) {
    if (!std::isfinite(axis.x) || !std::isfinite(axis.y) || !std::isfinite(axis.z) ||
        (axis.x == 0.0f && axis.y == 0.0f && axis.z == 0.0f)) {
        return false;
    }
    transparencySortAxis_ = axis;
    return true;
}

}  // namespace engine
