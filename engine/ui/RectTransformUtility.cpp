/*
 * Converts screen points to world or rectangle coordinates, and world points back to the screen.
 * Both rectangle queries go through one helper, so a null camera means the same to each: the point
 * already is a world point.
 */
#include "engine/ui/RectTransformUtility.h"

#include "engine/scene/Camera.h"
#include "engine/ui/RectTransform.h"

namespace engine {
namespace {

Vector2 ToWorld(Vector2 screenPoint, const Camera* camera) {
    if (camera == nullptr) {
        return screenPoint;
    }
    // The depth passed is 0 and the z that comes back is dropped, so callers work with x and y
    // alone.
    const Vector3 world = camera->ScreenToWorldPoint(Vector3{screenPoint.x, screenPoint.y, 0.0f});
    return Vector2{world.x, world.y};
}

}  // namespace

bool RectTransformUtility::RectangleContainsScreenPoint(const RectTransform& rect, Vector2 screenPoint,
                                                        const Camera* camera) {
    return rect.ContainsWorldPoint(ToWorld(screenPoint, camera));
}

std::optional<Vector2> RectTransformUtility::ScreenPointToLocalPointInRectangle(const RectTransform& rect,
                                                                                Vector2 screenPoint,
                                                                                const Camera* camera) {
    // Checked before any conversion: with a zero scale on x or y, many local points share one
    // world point, so there is no single answer to give.
    const Vector3 scale = rect.lossyScale();
    if (scale.x == 0.0f || scale.y == 0.0f) {
        return std::nullopt;
    }
    const Vector2 world = ToWorld(screenPoint, camera);
    const Vector3 local = rect.InverseTransformPoint(Vector3{world.x, world.y, 0.0f});
    return Vector2{local.x, local.y};
}

Vector2 RectTransformUtility::WorldToScreenPoint(const Camera* camera, Vector3 world) {
    if (camera == nullptr) {
        return Vector2{world.x, world.y};
    }
    const Vector3 screen = camera->WorldToScreenPoint(world);
    return Vector2{screen.x, screen.y};
}

}  // namespace engine
