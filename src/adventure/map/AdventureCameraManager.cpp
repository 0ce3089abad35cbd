#include "src/adventure/map/AdventureCameraManager.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Screen.h"
#include "engine/scene/Camera.h"
#include "engine/scene/Transform.h"
#include "src/adventure/map/AdventureTileManager.h"
#include "src/adventure/travel/AdventureMainManager.h"

namespace Adventures {

void AdventureCameraManager::Initialize(float x, float y) {
    AdventureCameraManager* manager = Singleton();
    if (manager == nullptr) {
        return;
    }
    manager->InitializeProperties();
    manager->SetPosition(engine::Vector2{x, y});
}

void AdventureCameraManager::InitStaticParams(const engine::JSONNode& meta) {
    const engine::JSONNode camera = meta["settings"]["camera"];
    if (!camera.IsObject()) {
        return;
    }
    const engine::JSONNode minSize = camera["min_size"];
    const engine::JSONNode maxSize = camera["max_size"];
    state.m_MinSize = minSize.IsNumber() ? minSize.AsFloat() : DEFAULT_MIN_SIZE;
    state.m_MaxSize = maxSize.IsNumber() ? maxSize.AsFloat() : DEFAULT_MAX_SIZE;
}

void AdventureCameraManager::InitializeProperties() {
    m_Camera = gameObject().GetComponent<engine::Camera>();
    // The island starts fully zoomed in.
    SetSize(state.m_MinSize);
}

float AdventureCameraManager::Size() const { return m_Camera ? m_Camera->orthographicSize() : state.m_MinSize; }

void AdventureCameraManager::SetSize(float size) {
    const float clamped = std::clamp(size, state.m_MinSize, std::max(state.m_MinSize, state.m_MaxSize));
    if (m_Camera) {
        m_Camera->SetOrthographicSize(clamped);
    }
    RecalculateCameraBounds();
}

engine::Vector3 AdventureCameraManager::Position() const {
    const engine::Transform* transform = engine::Transform::Find(gameObject());
    return transform ? transform->position() : engine::Vector3{0.f, 0.f, offsetZ};
}

void AdventureCameraManager::SetPosition(engine::Vector2 position) {
    // lo when below, else hi when above: a view wider than the map still
    // lands on one side, as the bounds say.
    const auto clamp = [](float v, float lo, float hi) { return v < lo ? lo : (v > hi ? hi : v); };
    const float x = clamp(position.x, m_Bounds.min.x, m_Bounds.max.x);
    const float y = clamp(position.y, m_Bounds.min.y, m_Bounds.max.y);
    if (engine::Transform* transform = engine::Transform::Of(gameObject())) {
        transform->SetPosition(engine::Vector3{x, y, offsetZ});
    }
}

}  // namespace Adventures

namespace Adventures {

void AdventureCameraManager::RecalculateCameraBounds() {
    const AdventureMainManager* main = AdventureMainManager::Singleton();
    if (main == nullptr) {
        // Outside a start-up the camera goes where it is put.
        constexpr float kOpen = 1.0e9f;
        m_Bounds = CameraBounds(-kOpen, -kOpen, kOpen, kOpen);
        return;
    }
    const AdventureTileManager::AdventureMapBounds& map = main->MapBounds;
    const float s = Size();
    const float aspect = engine::Screen::height() > 0
                             ? static_cast<float>(engine::Screen::width()) / static_cast<float>(engine::Screen::height())
                             : 1.f;
    const float hv = s * aspect;
    // The view's edges stay within half the span of the cell centres around
    // the map's centre, with four units more at the top.
    m_Bounds = CameraBounds(hv - map.width * 0.5f + map.center.x, s - map.height * 0.25f + map.center.y,
                            map.width * 0.5f - hv + map.center.x, map.height * 0.25f - s + map.center.y + 4.f);
}

}  // namespace Adventures
