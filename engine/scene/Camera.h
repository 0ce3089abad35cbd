#pragma once

#include "engine/core/Component.h"
#include "engine/core/ComponentList.h"
#include "engine/math/Vector.h"

namespace engine {

class Transform;

// An orthographic camera looking down -z at its Transform's position.
// orthographicSize is half the visible height in world units; the visible
// width follows from the aspect (screen width / height unless set).
// Screen points are pixels from the bottom-left corner of the camera's
// pixel rect (pixelWidth x pixelHeight: the viewport a renderer gives it).
// The camera does not turn: its rotation takes no part in the conversion.
class Camera : public Component {
public:
    static constexpr const char* kMainCameraTag = "MainCamera";

    Camera();
    ~Camera() override;

    // The first enabled camera on an active object tagged "MainCamera"; null
    // when there is none.
    static Camera* main();
    // Every live camera, in the order made (holes for gone ones read as null),
    // so what looks for cameras each frame does not walk every component.
    static const ComponentList& allCameras();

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

    // What the camera clears its viewport to before drawing.
    Color backgroundColor() const { return backgroundColor_; }
    void SetBackgroundColor(Color color) { backgroundColor_ = color; }
    // The part of the screen the camera draws into, normalised (0,0 the
    // bottom-left corner, 1,1 the top-right). Clamped to the screen; a rect
    // with no area is refused.
    Rect rect() const { return rect_; }
    bool SetRect(Rect normalised);

    Vector3 WorldToScreenPoint(Vector3 world) const;
    // WorldToScreenPoint with the camera's place and size read once, for
    // mapping many points of one frame (the same numbers, point for point).
    struct ScreenMap {
        Vector3 eye{};
        float halfW = 1.0f;
        float halfH = 1.0f;
        float w = 0.0f;
        float h = 0.0f;
        Vector3 Apply(Vector3 world) const {
            return Vector3{(world.x - eye.x) / halfW * (w * 0.5f) + w * 0.5f,
                           (world.y - eye.y) / halfH * (h * 0.5f) + h * 0.5f, world.z - eye.z};
        }
    };
    ScreenMap screenMap() const;
    // z of the input is the distance in front of the camera.
    Vector3 ScreenToWorldPoint(Vector3 screen) const;
    // Viewport points are normalised over the camera's pixel rect: (0, 0)
    // its bottom-left corner, (1, 1) its top-right; z as for screen points.
    Vector3 WorldToViewportPoint(Vector3 world) const;
    Vector3 ViewportToWorldPoint(Vector3 viewport) const;
    Vector3 ScreenToViewportPoint(Vector3 screen) const;
    Vector3 ViewportToScreenPoint(Vector3 viewport) const;

    // The axis renderers of equal sorting layer and order are ordered along:
    // the farther along it from the camera is drawn first. (0, 0, 1) at
    // first, the distance in depth; (0, 1, 0) puts what stands lower on the
    // screen in front. A zero or non-finite axis is refused.
    Vector3 transparencySortAxis() const { return transparencySortAxis_; }
    bool SetTransparencySortAxis(Vector3 axis);

    Transform& transform() const;

private:
    std::size_t cameraSlot_ = ComponentList::kNoSlot;
    float orthographicSize_ = 5.0f;
    int pixelWidth_ = 1280;
    int pixelHeight_ = 720;
    float aspectOverride_ = 0.0f;
    Color backgroundColor_{0.192f, 0.302f, 0.475f, 1.0f};
    Rect rect_{0.0f, 0.0f, 1.0f, 1.0f};
    Vector3 transparencySortAxis_{0.0f, 0.0f, 1.0f};
};

}  // namespace engine
