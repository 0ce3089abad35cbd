#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/SceneSingleton.h"
#include "engine/data/JSONNode.h"
#include "engine/math/Vector.h"

namespace engine {
class Camera;
}  // namespace engine

namespace Adventures {

// The adventure scene's camera (adventure map). Today it is only placed at
// the island's start, fully zoomed in and kept within the island's bounds;
// dragging, pinching and flights come with the adventure camera.
class AdventureCameraManager : public engine::Component {
public:
    // The allowed range of the camera's x and y.
    struct CameraBounds {
        engine::Vector2 min{0.f, 0.f};
        engine::Vector2 max{0.f, 0.f};
        CameraBounds() = default;
        CameraBounds(float minX, float minY, float maxX, float maxY) : min{minX, minY}, max{maxX, maxY} {}
    };

    static constexpr float DEFAULT_MIN_SIZE = 2.5f;
    static constexpr float DEFAULT_MAX_SIZE = 6.f;

    // The adventure scene's camera manager, or null outside it.
    static AdventureCameraManager* Singleton() { return state.singleton.Get(); }

    // With a camera manager in the scene: takes its camera, zooms fully in
    // and places the camera at (x, y), clamped to the bounds.
    static void Initialize(float x, float y);
    // The meta's "settings"."camera" "min_size" and "max_size".
    static void InitStaticParams(const engine::JSONNode& meta);

    float Size() const;
    void SetSize(float size);
    engine::Vector3 Position() const;
    // Clamped to the bounds; z stays offsetZ.
    void SetPosition(engine::Vector2 position);
    const CameraBounds& Bounds() const { return m_Bounds; }

    // The camera's fixed z.
    float offsetZ = -10.f;

    static void ResetStaticParams() { state = State{}; }
    static float MinSize() { return state.m_MinSize; }
    static float MaxSize() { return state.m_MaxSize; }

private:
    void InitializeProperties();
    void RecalculateCameraBounds();

    engine::Ref<engine::Camera> m_Camera;
    CameraBounds m_Bounds;

    struct State {
        float m_MinSize = DEFAULT_MIN_SIZE;
        float m_MaxSize = DEFAULT_MAX_SIZE;
        engine::SceneSingleton<AdventureCameraManager> singleton;
    };
    static State state;
};
inline AdventureCameraManager::State AdventureCameraManager::state;

}  // namespace Adventures
