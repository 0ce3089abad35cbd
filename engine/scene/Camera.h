#pragma once

#include "engine/core/Component.h"
#include "engine/math/Vector.h"

namespace engine {

class Transform;

// An orthographic camera looking down -z at its Transform's position.
// orthographicSize is half the visible height in world units; the visible
// width follows from the aspect (screen width / height unless set).
// Screen points are pixels from the bottom-left corner. The camera does not
// turn: its rotation takes no part in the conversion.
class Camera : public Component {
public:
    static constexpr const char* kMainCameraTag = "MainCamera";

    Camera();

    // The first enabled camera on an active object tagged "MainCamera"; null
    // when there is none.
    static Camera* main();

    float orthographicSize() const { return orthographicSize_; }
    // Sizes at or below 0 are refused (they would divide by zero).
    bool SetOrthographicSize(float size);

    int pixelWidth() const { return pixelWidth_; }
    int pixelHeight() const { return pixelHeight_; }
    // Both must be positive.
    bool SetScreenSize(int width, int height);

    float aspect() const;
    // Overrides the screen's aspect; ResetAspect returns to it.
    bool SetAspect(float aspect);
    void ResetAspect() { aspectOverride_ = 0.0f; }

    Vector3 WorldToScreenPoint(Vector3 world) const;
    // z of the input is the distance in front of the camera.
    Vector3 ScreenToWorldPoint(Vector3 screen) const;

    Transform& transform() const;

private:
    float orthographicSize_ = 5.0f;
    int pixelWidth_ = 1280;
    int pixelHeight_ = 720;
    float aspectOverride_ = 0.0f;
};

}  // namespace engine
