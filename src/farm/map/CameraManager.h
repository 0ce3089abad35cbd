#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Input.h"
#include "engine/core/Ref.h"
#include "engine/core/RoutineHandle.h"
#include "engine/core/SceneSingleton.h"
#include "engine/core/Subscription.h"
#include "engine/data/JSONRecord.h"
#include "engine/math/Vector.h"
#include "engine/core/AnimationCurve.h"
#include "engine/scene/Bounds.h"
#include "src/ui/hud/HudUIBehaviour.h"

namespace engine {
class Camera;
class Collider2D;
class GameObject;
}  // namespace engine
class BaseMapObjectBehaviour;
class MapObjectBehaviour;

// The farm scene's camera: an orthographic view of the isometric map whose
// centre stays inside the area of where it is (the farm's land and the
// road to its outer map, a trade island, the sanctuary island), whose zoom
// stays between limits taken from the screen height and the game settings,
// and which glides to what features want to show. It sits next to the
// engine camera it drives.
class CameraManager : public engine::Component {
public:
    enum class CameraLocation { Base = 0, Island = 1, Sanctuary = 2 };

    using Callback = std::function<void()>;

    // The scene's camera, found on first use and kept until the active scene
    // changes; null when the scene has none.
    static CameraManager* Singleton();

    // The pointer's screen position: the current touch, else where the UI's
    // pointer last was (the mouse on PC controls).
    static engine::Vector3 GetPointerPosition();

    static inline const engine::Vector2 START_POSITION{-18.f, 2.f};
    static inline const engine::Vector2 ON_ISLAND_POSITION{0.f, -200.f};
    static inline const engine::Vector2 RETURN_FROM_ISLAND_POSITION{-12.f, -38.f};
    static inline const engine::Vector3 TRANSPARENT_SORT_AXIS_NORMAL{0.f, 0.f, 1.f};
    static constexpr float PIXELS_PER_UNIT = 32.f;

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
        // Centimetres to whole pixels of this screen, rounded up; a screen
        // that reports no density counts as 96 dpi times the canvas scale.
        static int ToPixels(float centimetres);
        int pixels_drag_threshold() const { return ToPixels(drag_treshold_2); }
        int pixels_ui_drag_threshold() const { return ToPixels(ui_drag_treshold); }
        ENGINE_RECORD_INSIDE(Settings, zoom_min, zoom_max, zoom_sensitivity, sensitivity_min, sensitivity_max,
                             drag_treshold_2, ui_drag_treshold, inertia)
    };

private:
    // The class-level state, as a fresh process has it; ResetStaticParams replaces it whole.
    struct State {
        // Where the camera looks on the built-in neighbour's farm.
        engine::Vector2 positionOnKevinMap{-13.f, 16.f};
        engine::SceneSingleton<CameraManager> singleton;
        engine::Event<> OnSliceEnded;
    };
    static State state;

public:
    static inline engine::Vector2& positionOnKevinMap = state.positionOnKevinMap;
    // Raised when the camera leaves its swipe mode. A reset drops every
    // listener: each scene start subscribes again.
    static inline engine::Event<>& OnSliceEnded = state.OnSliceEnded;
    static void ResetStaticParams() { state = State{}; }

    // Where the camera is, and the centre's allowed range for the current
    // zoom in the area it is in (the farm has several that overlap).
    CameraLocation cameraLocation = CameraLocation::Base;
    float minX = 0.f;
    float maxX = 0.f;
    float minY = 0.f;
    float maxY = 0.f;
    // Lets the zoom go out to 100 instead of the location's maximum.
    bool isIgnoreMaxSize = false;
    // The farm's zoom, kept while the camera is away at an island or the sanctuary.
    float lastSavedFarmOrthographicSize = 0.f;
    // Where the camera looked on the farm when it left for an island: the way
    // home comes back to that view (the harbour the trip began at) rather
    // than to a fixed point, which on a smaller farm lies out at sea.
    std::optional<engine::Vector2> lastSavedFarmPosition;
    float offsetZ = -10.f;

    // Scene values: glide speeds (world units and orthographic units per
    // second) and the easings of moves (plain and in-out) and of zooms.
    float speedMove = 40.f;
    float speedSize = 10.f;
    engine::AnimationCurve easyingMove = engine::AnimationCurve::Linear(0.f, 0.f, 1.f, 1.f);
    engine::AnimationCurve easyingMoveInOut = engine::AnimationCurve::EaseInOut(0.f, 0.f, 1.f, 1.f);
    engine::AnimationCurve easyingSize = engine::AnimationCurve::EaseInOut(0.f, 0.f, 1.f, 1.f);

    // Where the sanctuary's arrival and return look; its configuration may
    // replace the first five.
    engine::Vector2 ON_SANCTUARY_POSITION{-1.f, -413.f};
    engine::Vector2 ON_SANCTUARY_POSITION_2{-1.f, -403.f};
    engine::Vector2 ON_SANCTUARY_POSITION_PIVOT_MAP{-36.7f, -420.f};
    engine::Vector2 ON_SANCTUARY_POSITION_PIVOT_SCREEN{0.f, 0.f};
    engine::Vector2 RETURN_FROM_SANCTUARY_POSITION{-18.f, 2.f};
    engine::Vector2 RETURN_FROM_SANCTUARY_PINECONE_POSITION{-68.f, 2.f};

    // The end callback of the current glide.
    Callback callback;
    // Raised when the player pans or zooms and when a glide starts; a glide
    // in progress stops on it.
    engine::Event<> OnCameraChanged;
    // Run once when the camera is back at the farm, then forgotten; a
    // feature's subscription token takes its handler out again.
    engine::Event<> OnReturnFromIslandActions;
    engine::Event<> OnReturnFromSanctuaryActions;

    // The pan's velocity (world units a second), kept for the slide after
    // the finger lifts, and the camera position it was measured from.
    engine::Vector2 m_Velocity{};
    engine::Vector3 m_PrevPosition{};

    // Zoom limits.
    static float minOrthographicSize();
    static float maxOrthographicSize();
    static float maxOrthographicSizeIsland();
    static float maxOrthographicSizeSanctuary() { return 25.f; }

    float orthographicSize() const;
    // Zoom within the location's limits; the centre is pulled into the new bounds.
    void orthographicSize(float value);
    // Zoom within the farm's limits whatever the location; the position is
    // written back as it is.
    void SetOrthographicSize(float value, bool recalculate);

    engine::Vector3 position() const;
    // Moves to the point clamped into the bounds.
    void position(engine::Vector3 point);
    engine::Vector3 ClampPosition(engine::Vector3 point) const;
    void CalculateCameraBounds();
    void CalculateCameraBoundsForSize(float size, float& outMinX, float& outMaxX, float& outMinY,
                                      float& outMaxY) const;
    // The point clamped into the bounds the camera would have at `endSize`
    // (the stored bounds when it is 0 or less); `force` keeps x and y.
    engine::Vector3 ClampPositionForOrthographicSize(engine::Vector3 point, float endSize, bool force);
    void SetPositionForOrthographicSize(engine::Vector3 point, bool force);
    float GetMinX() const { return minX; }
    engine::Camera* camera();
    engine::Camera* GetCamera() { return camera(); }

    // Glides. An end size of 0 keeps the zoom; an after-duration above 0 and
    // shorter than the glide makes it go at the after-speed factor instead.
    void StartMove(engine::Vector3 target, Callback callback, float endSize, float minDuration,
                   float speedFactor, bool easeInOut, float afterDuration, float afterSpeedFactor);
    // To the centre of the object's picture, or its position when it has none.
    void StartMove(engine::GameObject& mapObject, Callback callback, float endSize, float minDuration,
                   float speedFactor, bool easeInOut);
    // Glides part of the way to a target near the screen's edge; one well
    // inside the screen changes nothing.
    void BringCloserTarget(engine::Vector3 target, Callback callback, float endSize, float minDuration,
                           float speedFactor, bool easeInOut, float afterDuration, float afterSpeedFactor);
    // The same, tested at where the finger pressed, with the safe zone's
    // bottom scaled by `bottomCoefficient`.
    void BringCloserWorld(engine::Vector3 target, float bottomCoefficient, Callback callback, float endSize,
                          float minDuration, float speedFactor, bool easeInOut, float afterDuration,
                          float afterSpeedFactor);
    void StartMoveAfterProductionWindow(engine::Vector3 target, Callback callback, float endSize,
                                        float minDuration, float speedFactor, bool easeInOut,
                                        float afterDuration, float afterSpeedFactor);
    void StartMoveAndSizeAfterVisit(bool isTutorial, Callback callback, float endSize, float minDuration,
                                    float speedFactor, bool easeInOut, float afterDuration,
                                    float afterSpeedFactor, float sizeSpeed);
    void StartSize(Callback callback, float endSize, float minDuration, float sizeSpeed);
    void StopMove();
    void ResetVelocity();
    void OnEndMove();
    bool isMoving() const { return m_MoveRoutine.IsValid(); }

    // Locations.
    void Initialize();
    void SetToStartPosition();
    void SetToVirtualNeighborMapPosition();
    void SetIslandPosition();
    void ReturnFromIsland();
    void SetSanctuaryPosition();
    void ReturnFromSanctuary();
    engine::Vector3 GetStartPositionSanctuary(float endSize);

    // --- the map's pointer input -------------------------------------------
    // What the finger drags: nothing yet, the camera (a pan), or the object
    // being placed or moved.
    enum class Drag { None = 0, Camera = 1, MapObject = 2 };
    Drag drag = Drag::None;

    // The finger of no press.
    static constexpr int DEFAULT_FINGER_ID = -9;
    // How long a still finger holds a movable object before the move arrow
    // shows, and before the object is picked up.
    static constexpr double MOVE_ARROW_DELAY = 0.2;
    static constexpr double GAME_OBJECT_DRAG_DELAY = 1.0;

    // This frame's touches, less those on the safe-area blocking panels.
    std::vector<engine::Touch> currentFrameTouches;
    int m_FingerId = DEFAULT_FINGER_ID;
    // The press's touch, kept from the last frame once its finger is gone.
    engine::Touch m_Touch{};
    // Every collider under the pointer this frame, and the world point they
    // were hit at.
    std::vector<engine::Ref<engine::Collider2D>> hits;
    engine::Vector3 hitsPoint{};
    // Where (screen pixels) and when (real time) the press began; the server
    // time of that press, against which a tree takes one collect per touch.
    engine::Vector3 m_DownPosition{};
    double m_DownTime = 0.0;
    double lastTouchTime = 0.0;
    engine::Vector3 m_UpPosition{};
    bool m_DownOverUI = false;
    // The object the press began on, the candidate for a pick-up.
    engine::Ref<engine::GameObject> m_DownDragGameObject;
    bool isPointerOverUI = false;
    // A tap happened this frame; the HUD's post-update routes it.
    bool m_IsClick = false;
    // On mouse controls the next pointer-up is ignored once: the touch was
    // already ended for it (a planting that finished a quest task).
    bool ignoreUpClick = false;
    bool isPointerDownFrame = false;
    bool isPointerUpFrame = false;
    HudUIBehaviour::Slice m_Slice = HudUIBehaviour::Slice::None;
    // The tag of the objects the current swipe acts on.
    std::optional<std::string> sliceTag;
    // Where a swipe tool's pointer was on the map in the previous frame.
    std::optional<engine::Vector2> swipeFrom;
    // The object highlighted while pressed.
    engine::Ref<BaseMapObjectBehaviour> selectedBaseMapObjectBehaviour;
    // The pan's smoothing: its velocity state, the target and the smoothed
    // position, which neither is clamped.
    engine::Vector2 m_DragVelocity{};
    engine::Vector3 m_DestPosition{};
    engine::Vector3 m_CurrentPosition{};
    float cameraSmoothDragTime = 0.05f;
    float sensitivityCorrector = 1.f;
    // A tap (not over the interface, outside the tutorials), a release, a press.
    engine::Event<> OnClick;
    engine::Event<> OnUp;
    engine::Event<> OnDown;

    engine::Vector3 pointerPosition() const { return {m_Touch.position.x, m_Touch.position.y, 0.f}; }
    bool isPointerDownNow() const;
    bool isPointerHoldNow() const { return m_FingerId != DEFAULT_FINGER_ID; }
    bool isPointerUpNow() const;
    bool isPointerHoldPC() const { return isPointerHoldNow() && currentFrameTouches.size() == 1; }
    int GetTouchCount() const { return static_cast<int>(currentFrameTouches.size()); }
    // The press's finger's touch this frame, else the kept one.
    engine::Touch GetTouch() const;
    void InitTouches();
    bool IsOverUI(engine::Vector3 screenPoint) const;
    // The object of the first hit; a tap area stands for its map object.
    engine::GameObject* hitGameObject() const;
    // hitGameObject, unless it is of a kind that is never picked up.
    engine::GameObject* dragGameObject() const;
    bool IsHitGameObjectContains(const engine::GameObject* object) const;
    // The map object a pressed object belongs to, looked for upwards until
    // the map's containers.
    MapObjectBehaviour* GetMapObjectFromClickObject(engine::GameObject* object) const;
    bool isClick() const { return m_IsClick; }
    void isClick(bool value);
    HudUIBehaviour::Slice slice() const { return m_Slice; }
    void slice(HudUIBehaviour::Slice value);
    void CheckPointerDownDrag();
    void SelectBaseMapObjectBehaviour();
    void DeselectBaseMapObjectBehaviour();
    void PointerUpHandler();
    // One pan step for a finger's move of `delta` pixels.
    void OnDragCamera(engine::Vector2 delta);
    void ResetDragParams();

protected:
    // Reads the pointer and acts on it, then the HUD's input step; nothing
    // before the farm has started.
    void Update() override;

private:
    // The world rectangles the view must stay in at the current location:
    // one for an island or the sanctuary, the land's and the road's pieces
    // on the farm; none while that area's owner has not given one.
    std::vector<engine::Bounds> Areas() const;
    // The range of the centre within one area at one zoom.
    struct Range {
        float minX = 0.f;
        float maxX = 0.f;
        float minY = 0.f;
        float maxY = 0.f;
    };
    std::vector<Range> RangesForSize(float size) const;
    // The bounds of the range the camera's centre is in (none: unbounded).
    void PickRange(const std::vector<Range>& ranges, float& outMinX, float& outMaxX, float& outMinY,
                   float& outMaxY) const;
    // The point of the ranges nearest to `point`, and which range holds it.
    static engine::Vector2 Nearest(const std::vector<Range>& ranges, engine::Vector2 point, std::size_t& which);
    // Each area's range at the current zoom; minX .. maxY are the one the
    // camera is in.
    std::vector<Range> m_Ranges;
    void StartMoveAlongLine(engine::Vector3 end, float endSize, float minDuration, float speedFactor,
                            bool easeInOut, float afterDuration, float afterSpeedFactor, bool endAtOnce);
    void BringCloser(engine::Vector3 target, engine::Vector3 screenPoint, float bottomCoefficient,
                     Callback callback, float endSize, float minDuration, float speedFactor, bool easeInOut,
                     float afterDuration, float afterSpeedFactor);
    static void StopRoutineOf(CameraManager& self, engine::RoutineHandle& handle);
    static void KeepRoutineIn(engine::RoutineHandle& slot, engine::RoutineHandle started);

    engine::Ref<engine::Camera> m_Camera;
    engine::RoutineHandle m_MoveRoutine;
    engine::RoutineHandle m_SizeRoutine;
    engine::RoutineHandle m_ArrivalMoveRoutine;
    engine::RoutineHandle m_ArrivalSizeRoutine;
    engine::Subscription m_StopOnCameraChanged;
    engine::Subscription m_StopOnWindowShown;
};
inline CameraManager::State CameraManager::state;
