#pragma once

#include <optional>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/data/JSONRecord.h"
#include "engine/math/Vector.h"

namespace engine {
class Canvas;
class RectTransform;
class Text;
class Transform;
}  // namespace engine

// The one item tooltip of a scene: a panel with a title and an optional
// description, shown beside an item element while the player holds it. It
// works the texts out from the item's name id, shows only while the pointer
// is really over the element, stays out of sight for a few frames after each
// hide while its layout settles, and keeps itself on screen by the position
// constraint its caller chose. Its position is worked out again every frame
// while shown, so it follows a target that moves.
class HintUIBehaviour : public engine::Component {
public:
    enum class PositionConstraintsType { None = 0, Width = 1, RightLeft = 2, TopHeight = 3 };

    // Key "hint" of the game settings, read by field name.
    struct Settings {
        // Seconds a pressed state graphic waits before it raises its hint.
        float delay = 0.f;
        // Gap in reference pixels between target and tooltip, and margin to
        // the canvas edge.
        float ref_px_offset_y = 0.f;
        ENGINE_RECORD_INSIDE(Settings, delay, ref_px_offset_y)
    };

    HintUIBehaviour() = default;

    // The farm scene's tooltip, once the scene has loaded: the first one in
    // the loaded scenes gets the canvas it lies on. Nothing without one.
    static void Init();
    // The scene's tooltip: the adventure interface manager's in the adventure
    // scene, else the first one in the loaded scenes; null when there is none.
    static HintUIBehaviour* Current();
    void Init(engine::Canvas* canvas, engine::RectTransform* canvasRectTransform);

    void Activate(const std::string& name_id, engine::RectTransform* targetRectTransform,
                  bool isEmptyLocale = false, bool dontShowDescription = false);
    void ActivateNameIdCheckPosition(const std::string& name_id, engine::RectTransform* targetRectTransform,
                                     bool isEmptyLocale, bool dontShowDescription,
                                     PositionConstraintsType constraintsType);
    void ActivateCustomText(const std::string& title, const std::string& description,
                            engine::RectTransform* targetRectTransform, bool isCheckScreenWidth,
                            PositionConstraintsType defaultConstraintsType = PositionConstraintsType::None);
    void Deactivate();

    bool IsCursorOverTarget(engine::RectTransform* targetRectTransform) const;
    void SetTexts(const std::vector<std::string>& texts);
    // Starts one placement run (see the class comment).
    void UpdatePosition();
    engine::Transform& cachedTransform();

    // Set in the editor.
    engine::Ref<engine::RectTransform> rectTransform;
    std::vector<engine::Ref<engine::Text>> textUIs;

    engine::Ref<engine::RectTransform> m_TargetRectTransform;
    engine::Ref<engine::Canvas> uiCanvas;
    engine::Ref<engine::RectTransform> canvasRectTransform;
    PositionConstraintsType constraintsType = PositionConstraintsType::None;
    engine::Vector3 defaultPosition{-10000.0f, -10000.0f, 0.0f};
    int frameDelayMax = 5;
    int frameDelayCounter = 5;

    // Where the tooltip goes for the target's place, canvas and constraint
    // kind; the pure part of a placement run.
    struct Placement {
        engine::Vector2 tooltipSize;     // w, h (reference units)
        float targetHeight = 0.0f;       // th
        engine::Vector2 targetSize;      // tw, ty (size delta)
        engine::Vector2 targetPosition;  // ax, ay (world, pixels)
        engine::Vector2 canvasSize;      // cw, ch
        float scaleFactor = 1.0f;        // s
        float gap = 0.0f;                // g
        engine::Vector2 screenSize;
    };
    static engine::Vector2 Place(const Placement& p, PositionConstraintsType kind);

    // The title of an item name id, upper-cased as the panel shows it.
    static std::string ToUpper(const std::string& text);

protected:
    void Update() override;

private:
    void ActivateByNameId(const std::string& name_id, engine::RectTransform* target, bool isEmptyLocale,
                          bool dontShowDescription, bool checkPosition,
                          std::optional<PositionConstraintsType> constraints);
    void RebuildLayout();
    engine::Routine UpdatePositionRoutine();
    static float Gap();
    static engine::Vector2 PointerPosition();

    engine::Ref<engine::Transform> m_Transform;
};
