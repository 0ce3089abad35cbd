#pragma once

#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Subscription.h"

namespace engine {
class GameObject;
}
class UIManager;

// Every window of the farm scene, one row each: the name of its scene object
// (its queue prefix first), the registry field that holds it and the
// subsystem that owns its feature. The farm scene's interface is built from
// this table as a built-in template: the canvas, the scene parts the whole
// interface shares and one window object per row.
//
// A window whose feature is not built yet is still a real window: a scene
// object of its name with its window component (transitions, curtain, back
// button), initialised at start-up, registered, shown and closed through its
// queue, with an empty body until its feature adds its component to the row.
class UIWindowTable {
public:
    // Fills the row's registry field from the built window object.
    using Binder = void (*)(UIManager& registry, engine::GameObject& window);
    struct Row {
        std::string_view name;
        std::string_view field;
        std::string_view owner;
        Binder bind;
        // The feature component the window already carries, if any.
        std::string_view feature = {};
        // A window whose feature shows and hides apart from the window base
        // (a full-screen window whose body comes and goes over its own
        // background) sits inside an object of this name, which carries the
        // feature and is the window's object as far as the feature is concerned.
        std::string_view holder = {};
    };
    static std::span<const Row> Rows();
    // The HUD's toast slots, each a small window of its own.
    static constexpr int HudNotificationSlotCount = 4;

    // Names of the shared scene parts of the interface.
    static constexpr std::string_view kCanvas = "Canvas";
    static constexpr std::string_view kHud = "HUD";
    static constexpr std::string_view kHudNotifications = "HudNotifications";
    static constexpr std::string_view kCurtainBottom = "CurtainBottom";
    static constexpr std::string_view kCurtainTop = "CurtainTop";
    static constexpr std::string_view kCurtainSlide = "CurtainSlide";
    static constexpr std::string_view kCurtainDebug = "CurtainDebug";
    static constexpr std::string_view kCurtainVisit = "CurtainVisit";
    static constexpr std::string_view kErrorWindow = "ErrorWindow";
    static constexpr std::string_view kEventSystem = "EventSystem";
    // The HUD's arrow over an object held on the map.
    static constexpr std::string_view kMoveObjectArrow = "MoveObjectArrow";
    // The tools panel over the object being placed or moved, its cancel
    // button and its touch blocker under the object.
    static constexpr std::string_view kToolsPanel = "ToolsPanel";
    static constexpr std::string_view kToolsCancelButton = "CancelButton";
    static constexpr std::string_view kToolsRaycastBlocker = "RaycastBlocker";
    static constexpr std::string_view kSafeAreaBlockPanelLeft = "SafeAreaBlockPanelLeft";
    static constexpr std::string_view kSafeAreaBlockPanelRight = "SafeAreaBlockPanelRight";
    // The item tooltip, with its title and description texts.
    static constexpr std::string_view kHint = "Hint";
    static constexpr std::string_view kHintTitle = "Title";
    static constexpr std::string_view kHintDescription = "Description";
    // The material that greys out images of unavailable items.
    static constexpr std::string_view kGrayscaleMaterial = "UI/Grayscale";
    // Parts of every window of the built-in interface.
    static constexpr std::string_view kWindowCurtain = "Curtain";
    static constexpr std::string_view kWindowBackCurtain = "BackCurtain";
    static constexpr std::string_view kWindowBody = "Body";
    static constexpr std::string_view kWindowBackButton = "BackButton";
    static constexpr std::string_view kHolderBackground = "Background";

    // The template of the whole interface, as JSON.
    static std::string FarmInterfaceTemplate();
    // Fills the registry's fields from the built interface and gives every
    // window its authored settings; the back buttons' handlers go to
    // `subscriptions`, which the registry keeps.
    static void BindInterface(UIManager& registry, engine::GameObject& canvasRoot,
                              std::vector<engine::Subscription>& subscriptions);
};
