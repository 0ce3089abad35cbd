#pragma once

#include <optional>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Subscription.h"
#include "src/features/orders/ShipOrdersBehaviour.h"

namespace engine {
class Animation;
class Button;
class GameObject;
class RectTransform;
class Text;
}  // namespace engine
class ItemCountElementUIBehaviour;
class ItemProgressElementUIBehaviour;
class RectTransformChangeListenerBehaviour;
class RubyApproveBehaviour;
class ShipOrderElementUIBehaviour;
class ShipOrdersArrivedUIBehaviour;

// The popup beside the selected place of the arrived window: the order's
// goods against what the player holds, its coins and experience, and the
// buttons that fill it (buying what is missing for rubies with two taps) and
// ask for help. It belongs to no window queue: the arrived window opens and
// closes it.
class ShipOrderPopupUIBehaviour : public engine::Component {
public:
    // Distance from the place to the popup, and the room it needs beside
    // the place, in canvas units.
    static constexpr float POPUP_OFFSET = 430.0f;
    static constexpr float POPUP_ROOM = 300.0f;
    static constexpr const char* HIDE_CLIP = "coop_user_actions_popup_disappear";

    // Where the popup stands beside a place at placeX (screen units): to its
    // right, or on a visited farm to its left when the right side has no room.
    struct Placement {
        float x = 0;
        bool onLeft = false;
    };
    static Placement Place(float placeX, float canvasScale, float screenWidth, bool visiting);
    // The content box's vertical offset that keeps a box of half height h at
    // anchored y0 on a canvas of height H.
    static float ContentOffset(float y0, float h, float H);

    // --- set in the window's body ---------------------------------------------
    engine::Ref<engine::RectTransform> popupRect;
    engine::Ref<engine::RectTransform> contentBox;
    // Reports the content box's size changes.
    engine::Ref<RectTransformChangeListenerBehaviour> contentSizeListener;
    engine::Ref<engine::GameObject> arrowLeft, arrowRight;
    engine::Ref<ItemProgressElementUIBehaviour> itemProgressUI;
    engine::Ref<engine::Button> itemProgressButton;
    engine::Ref<ItemCountElementUIBehaviour> priceCountUI, xpCountUI;
    engine::Ref<engine::Button> loadButton;
    engine::Ref<RubyApproveBehaviour> rubyApproveBehaviour;
    engine::Ref<engine::Button> m_CompleteButton;
    engine::Ref<engine::Text> completeDescText, completeDescWithoutRubyText, completePriceText;
    engine::Ref<engine::Button> helpButton;
    engine::Ref<engine::Text> m_HelpText;
    engine::Ref<engine::Animation> popupAnimation;

    // Fills and places the popup for the place.
    void Set(ShipOrdersArrivedUIBehaviour& owner, ShipOrderElementUIBehaviour& place,
             engine::RectTransform* placeRect);
    void Initialize();
    void CloseWindow(bool immediate);
    void OnCloseWindow();
    void UpdateSizesAndPositions();
    // A tap on the goods: guidance to where they come from.
    void ShowHandler();
    // The ruby button's second tap, the fill button and the help button.
    void CompleteWithRubies();
    void Complete();
    void AskHelp();

    std::optional<ShipOrdersBehaviour::Order> order;
    int m_OrderId = -1;
    int m_Rubies = 0;
    bool m_Visiting = false;
    bool isInitialized = false;
    bool isClosing = false;

private:
    void Fill(bool bought);
    ShipOrdersArrivedUIBehaviour* Owner() const { return m_Owner.Get(); }

    engine::Ref<ShipOrdersArrivedUIBehaviour> m_Owner;
    std::vector<engine::Subscription> m_Subscriptions;
};
