#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Subscription.h"
#include "engine/math/Vector.h"

#include <string>
#include <vector>

namespace engine {
class Button;
class HorizontalLayoutGroup;
class RectTransform;
class Transform;
}  // namespace engine
class BaseMapObjectBehaviour;
class MapObjectBehaviour;
class RaycastBlockerUIBehaviour;

// The tools panel over the object being placed or moved: apply, rotate,
// cancel, and for a placed object sell (a field, or a building or
// decoration the shop prices, but no ripe crop) and to-inventory (a
// decoration or automatic building that lives for ever). Apply is offered
// only while the object stands on a free spot.
class ToolsUIBehaviour : public engine::Component {
public:
    MapObjectBehaviour* mapObjectBehaviour() const { return m_MapObjectBehaviour.Get(); }
    // Opens the panel for the object, or closes it for none.
    void mapObjectBehaviour(MapObjectBehaviour* mapObject);

    engine::Ref<MapObjectBehaviour> m_MapObjectBehaviour;
    engine::Ref<RaycastBlockerUIBehaviour> raycastBlockerUIBehaviour;
    engine::Ref<engine::Button> applyButton;
    engine::Ref<engine::Button> rotateButton;
    engine::Ref<engine::Button> sellButton;
    engine::Ref<engine::Button> toInventoryButton;
    engine::Ref<engine::Button> cancelButton;
    // Shown over apply while the object may not stay where it stands.
    engine::Ref<engine::Button> refusalButton;

    // Refreshes left before the panel may move onto its object; opening
    // from closed parks it for two, so its layout settles off screen.
    int ignoreFirstPosition = 0;
    static constexpr int OPEN_PARKED_REFRESHES = 2;
    engine::Vector3 defaultPosition{-5000.f, -5000.f, 0.f};
    // The row that lays out the buttons, and the rectangle rebuilt before
    // the panel is placed.
    engine::Ref<engine::HorizontalLayoutGroup> _horizontalLayoutGroup;
    engine::Ref<engine::RectTransform> uiRectTransform;
    engine::Transform& cachedTransform();
    // Buttons active in the hierarchy.
    int _activeButtonsCount() const;
    // The row's left padding away from the map's left edge, and the margins
    // (layout units) by how many buttons show.
    static constexpr int DEFAULT_LEFT_PADDING = 5;
    static constexpr float MARGIN_MORE_THAN_FOUR = -575.f;
    static constexpr float MARGIN_FOUR = -652.f;
    static constexpr float MARGIN_FEWER_THAN_FOUR = -730.f;

    // Once, when the HUD starts: the buttons' tools and the row.
    void Initialize();
    // An object far on the map's left would push the buttons off screen:
    // the row then gets extra left padding.
    void CheckObjectUpperLeftMap();
    // Parks, or follows the object and offers apply only on a free spot.
    void Refresh();
    // Why the object may not stand where it is: the locked land zone under
    // it to open first, else that there is no room.
    static std::string WhyNotHere(const MapObjectBehaviour& mapObject);
    // The reason rises from the object (a tap on the apply button while it is off).
    void TellWhyNotHere();
    static constexpr int kRefusalFontSize = 42;

    void Awake() override;
    void Update() override { Refresh(); }

private:
    void Build();
    // The button row just over the object's picture, the panel standing at
    // the object's tools anchor (screen point).
    void PlaceRowOver(const BaseMapObjectBehaviour& base, engine::Vector3 anchor);
    void Layout();
    // Reference pixels of the canvas.
    static constexpr float kBlockerSize = 128.f;
    static constexpr float kButtonSize = 80.f;
    static constexpr float kButtonStep = 96.f;
    static constexpr float kButtonsAbove = 150.f;
    // Screen pixels between the object's picture and the buttons.
    static constexpr float kRowGap = 8.f;
    std::vector<engine::Subscription> m_Clicks;
    bool m_Built = false;
};
