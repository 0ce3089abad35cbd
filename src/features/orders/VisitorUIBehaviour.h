#pragma once

#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Subscription.h"
#include "src/ui/BaseUIBehaviour.h"

namespace engine {
class Button;
class Image;
class SkeletonGraphic;
class Text;
}  // namespace engine
class ItemCountElementUIBehaviour;
class ItemProgressElementUIBehaviour;
class VisitorBehaviour;

// The visitor's offer window, opened by a tap on a visitor: the visitor with
// its greeting, the goods it wants against what the player holds, the coins
// and experience it pays, and the buttons to accept (buying what is short
// for rubies in the same request), refuse, or let the visitor wait.
class VisitorUIBehaviour : public engine::Component,
                           public BaseUIBehaviour::IPreInitialize,
                           public BaseUIBehaviour::IInitialize {
public:
    // Opens the window of the registry for the visitor; nothing while it is
    // open already.
    static void visitorBehaviour(VisitorBehaviour* visitor);
    // The window shows this visitor: its widgets follow the offer.
    static void UpdateValues(VisitorBehaviour* visitor);
    // The component on the registry's visitor window, or null.
    static VisitorUIBehaviour* Current();

    VisitorBehaviour* visitorBehaviour() const { return m_VisitorBehaviour.Get(); }
    // Opens the window for the visitor.
    void Open(VisitorBehaviour& visitor);
    void Refresh(VisitorBehaviour& visitor);

    void PreInitialize(BaseUIBehaviour& window) override;
    void Initialize(BaseUIBehaviour& window) override;

    // The deal button: buys what is short first, else deals at once.
    void OnDealButton();
    void OnCancelButton();
    void Hide();

    // --- set in the window's body ---------------------------------------------
    engine::Ref<engine::Image> characterImage;
    engine::Ref<engine::SkeletonGraphic> skeletonView;
    engine::Ref<ItemProgressElementUIBehaviour> productUI;
    engine::Ref<ItemCountElementUIBehaviour> costUI;
    engine::Ref<engine::Text> xpText, descText;
    engine::Ref<engine::Button> dealButton, cancelButton, waitButton;
    engine::Ref<engine::Text> dealButtonText, cancelButtonText, waitButtonText;
    engine::Ref<BaseUIBehaviour> baseUI;

    // The visitor whose figure the view holds.
    std::string lastSkeletonVisitorNameId;

private:
    void OnHidden();

    engine::Ref<VisitorBehaviour> m_VisitorBehaviour;
    bool m_Bound = false;
    std::vector<engine::Subscription> m_Subscriptions;
};
