/*
 * Fills the visitor window with one visitor's offer and turns its buttons into a deal, a refusal
 * or a plain close. The static calls find the window through Current() and pass the visitor on to
 * Open or Refresh. Open first has the window checked for initialization, because Initialize is
 * where the body is completed and the buttons are wired. Open stores the visitor in
 * m_VisitorBehaviour, and the button handlers act on whatever that reference still yields. Nothing
 * here resets the reference on closing, so it keeps pointing at the visitor opened last.
 */
#include "src/features/orders/VisitorUIBehaviour.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/SkeletonGraphic.h"
#include "engine/ui/Text.h"
#include "src/bank/BuyResourcesUIBehaviour.h"
#include "src/core/MainManager.h"
#include "src/farm/storage/StoragesManager.h"
#include "src/features/orders/OrdersHelpers.h"
#include "src/features/orders/VisitorBehaviour.h"
#include "src/features/orders/VisitorWindowLook.h"
#include "src/features/tutorial/TutorialManager.h"
#include "src/net/ProfileManager.h"
#include "src/services/LocalizationManager.h"
#include "src/services/MainManagerAssetLoaders.h"
#include "src/services/MainManagerSprites.h"
#include "src/ui/BuiltInLook.h"
#include "src/ui/ItemCountElementUIBehaviour.h"
#include "src/ui/ItemProgressElementUIBehaviour.h"
#include "src/ui/UIManager.h"

namespace {

using orders_helpers::kVisitorKind;
using orders_helpers::SetText;
using orders_helpers::ShowPart;

// The only visitor whose window opens while a tutorial runs: the tutorial's own.
constexpr const char* kTutorialVisitor = "visitor_maria";

}  // namespace

// --- reaching the window -----------------------------------------------------------

VisitorUIBehaviour* VisitorUIBehaviour::Current() {
    // The registry holds the window as its BaseUIBehaviour, so this component is looked up on the
    // same game object. Null comes back when the registry, the window or the component is absent.
    UIManager* ui = UIManager::Singleton();
    BaseUIBehaviour* window = ui != nullptr ? ui->visitorUI.Get() : nullptr;
    return window != nullptr ? window->gameObject().GetComponent<VisitorUIBehaviour>() : nullptr;
}

void VisitorUIBehaviour::visitorBehaviour(VisitorBehaviour* visitor) {
    VisitorUIBehaviour* window = Current();
    // A null visitor is dropped silently; only a missing window is logged.
    if (window == nullptr || visitor == nullptr) {
        if (window == nullptr) {
            engine::Log::Warning("VisitorUIBehaviour: no visitor window to show");
        }
        return;
    }
    window->Open(*visitor);
}

void VisitorUIBehaviour::UpdateValues(VisitorBehaviour* visitor) {
    VisitorUIBehaviour* window = Current();
    // Comparing the visitors keeps a change in one visitor's goods from overwriting the offer of
    // another that the window holds.
    if (window != nullptr && visitor != nullptr && window->m_VisitorBehaviour.Get() == visitor) {
        window->Refresh(*visitor);
    }
}

void VisitorUIBehaviour::Refresh(VisitorBehaviour& visitor) {
    const VisitorBehaviour::Data* offer = visitor.data();
    // Without a bound offer the widgets keep what they showed before.
    if (offer == nullptr) {
        return;
    }
    if (ItemProgressElementUIBehaviour* product = productUI.Get()) {
        product->SetItem(offer->product);
    }
    if (ItemCountElementUIBehaviour* cost = costUI.Get()) {
        cost->SetItem(offer->cost);
    }
}

// --- start-up ------------------------------------------------------------------------

void VisitorUIBehaviour::PreInitialize(BaseUIBehaviour& window) {
    baseUI = &window;
    // Either reference being unset counts as a window without a body. Build sets both, so the same
    // test in Initialize does not build a second body after this one.
    if (!dealButton || !productUI) {
        VisitorWindowLook::Build(*this, window);
    }
}

void VisitorUIBehaviour::Initialize(BaseUIBehaviour& window) {
    // A second run would subscribe every button again, and one tap would then run its action
    // twice.
    if (m_Bound) {
        return;
    }
    m_Bound = true;
    baseUI = &window;
    if (!dealButton || !productUI) {
        VisitorWindowLook::Build(*this, window);
    }
    // The handlers hold a Ref and resolve it at each call instead of keeping a bare this, so a
    // click that finds no owner does nothing.
    const engine::Ref<VisitorUIBehaviour> self(this);
    const auto wire = [&](engine::Button* button, void (VisitorUIBehaviour::*action)()) {
        if (button != nullptr) {
            m_Subscriptions.push_back(button->onClick().Subscribe([self, action] {
                if (VisitorUIBehaviour* owner = self.Get()) {
                    (owner->*action)();
                }
            }));
        }
    };
    wire(window.backButton.Get(), &VisitorUIBehaviour::Hide);
    wire(waitButton.Get(), &VisitorUIBehaviour::Hide);
    wire(dealButton.Get(), &VisitorUIBehaviour::OnDealButton);
    wire(cancelButton.Get(), &VisitorUIBehaviour::OnCancelButton);
    m_Subscriptions.push_back(window.HideCallback.Subscribe([self] {
        if (VisitorUIBehaviour* owner = self.Get()) {
            owner->OnHidden();
        }
    }));
    SetText(dealButtonText, LocalizationManager::GetText("VISITOR_WINDOW_BUTTON_ACCEPT"));
    SetText(cancelButtonText, LocalizationManager::GetText("VISITOR_WINDOW_BUTTON_DENY"));
    SetText(waitButtonText, LocalizationManager::GetText("VISITOR_WINDOW_BUTTON_WAIT"));
}

// --- opening ---------------------------------------------------------------------------

void VisitorUIBehaviour::Open(VisitorBehaviour& visitor) {
    BaseUIBehaviour* window = gameObject().GetComponent<BaseUIBehaviour>();
    if (window == nullptr) {
        return;
    }
    // This comes before any widget is touched: a body built in code has no widgets until
    // initialization has run.
    window->CheckIsInitialized();
    // One visitor at a time; and the level-up window, when it is the one
    // showing, keeps the screen.
    if (window->isActive() || UIManager::IsCurrentWindowLevelUp()) {
        return;
    }
    const VisitorBehaviour::Data* offer = visitor.data();
    if (offer == nullptr) {
        return;
    }
    if (TutorialManager::m_IsTutorial()) {
        if (offer->name_id != kTutorialVisitor) {
            return;
        }
        // The tutorial's deal must go through: the player is given what is
        // short of the goods, so that however often the window opens the
        // holdings never grow past what the offer takes. The gift is the
        // client's alone: the storages' reload before each opening puts the
        // server's count back, so it is given again for each opening.
        const auto& product = offer->product;
        // With 5 wanted and 2 held, 3 are given; when 5 or more are held the result is zero or
        // negative and nothing is given. An offer without a product has an empty name id and is
        // skipped below.
        const int missing = product.amount() - StoragesManager::ItemCount(product.name_id);
        if (!product.name_id.empty() && missing > 0) {
            ProfileManager::AddItem(product.name_id, missing);
        }
    }

    // A visitor with a skeleton asset is shown as the animated figure, any other as a still
    // portrait. Each branch hides the other view, since the window is reused between visitors.
    if (auto figure = MainManagerAssetLoaders::LoadSkeletonDataAsset(offer->name_id, kVisitorKind, true)) {
        if (engine::SkeletonGraphic* view = skeletonView.Get()) {
            view->Clear();
            view->SetSkeletonDataAsset(figure);
            // For a new name the skin is set between two forced initializations, so the second one
            // runs with the skin name in place. For the same name neither animation nor skin is
            // set again; that branch relies on the view having kept them.
            if (offer->name_id != lastSkeletonVisitorNameId) {
                view->SetStartingAnimation("idle");
                view->SetStartingLoop(true);
                view->Initialize(true);
                view->SetInitialSkinName("head_small");
                view->Initialize(true);
                lastSkeletonVisitorNameId = offer->name_id;
            } else {
                view->SetStartingLoop(true);
                view->Initialize(true);
            }
        }
        ShowPart(characterImage, false);
        ShowPart(skeletonView, true);
    } else {
        if (engine::Image* portrait = characterImage.Get()) {
            portrait->SetSprite(MainManagerSprites::LoadSpriteCharacter(MainManager::GetSubNameType(offer->name_id)));
        }
        ShowPart(characterImage, true);
        ShowPart(skeletonView, false);
    }
    SetText(xpText, std::to_string(offer->xp));
    SetText(descText, LocalizationManager::GetText(visitor.greetingsString));

    // Stored before CheckReady, so that an UpdateValues call for this visitor made during the
    // check finds a match. Refresh then fills the widgets whether or not such a call came, and the
    // window is shown last, with its content ready.
    m_VisitorBehaviour = &visitor;
    visitor.CheckReady();
    Refresh(visitor);
    if (UIManager* ui = UIManager::Singleton()) {
        ui->Show(gameObject().name());
    }
}

// --- the buttons ---------------------------------------------------------------------

void VisitorUIBehaviour::OnDealButton() {
    VisitorBehaviour* visitor = m_VisitorBehaviour.Get();
    const ItemProgressElementUIBehaviour* product = productUI.Get();
    // The visitor can go away while its window is open; then there is nothing to deal with and the
    // window just closes.
    if (visitor == nullptr || visitor->data() == nullptr) {
        Hide();
        return;
    }
    // An unset needItem means that nothing is short, so the deal goes ahead without a purchase.
    if (product == nullptr || !product->needItem) {
        visitor->Deal(false);
        Hide();
        return;
    }
    UIManager* ui = UIManager::Singleton();
    BuyResourcesUIBehaviour* buy = ui != nullptr ? ui->buyResourcesUI.Get() : nullptr;
    if (buy == nullptr) {
        engine::Log::Warning("VisitorUIBehaviour: no window to buy the missing goods in");
        Hide();
        return;
    }
    // Copied out of the widget, so the texts and the purchase list do not hang on what the widget
    // shows later.
    const MainManager::Item missing = *product->needItem;
    const engine::Ref<VisitorBehaviour> target(visitor);
    // Only the purchase window's callback accepts the offer, with true for bought; opening that
    // window changes nothing on the visitor yet. An amount of exactly 1 selects the description
    // ending in _1, other amounts the general one.
    buy->Set(
        LocalizationManager::GetText("VISITOR_ORDER_BUY_AND_COMPLETE_WINDOW_TITLE",
                                     LocalizationManager::GetText(visitor->data()->name_id)),
        LocalizationManager::GetText(missing.amount() == 1 ? "VISITOR_ORDER_BUY_AND_COMPLETE_WINDOW_DESC_1"
                                                           : "VISITOR_ORDER_BUY_AND_COMPLETE_WINDOW_DESC"),
        {missing},
        [target] {
            // The callback can run long after this window has closed, so the visitor is resolved
            // again and the deal dropped if it is gone.
            if (VisitorBehaviour* v = target.Get()) {
                v->Deal(true);
            }
        },
        {}, true, "VISITOR_ORDER_BUY_AND_COMPLETE_WINDOW_COMPLETE_BUTTON", false);
    buy->Open();
    // Raised before Hide(), so the flag already stands when this window starts to close over the
    // newly opened purchase window.
    MainManager::block_curtain_hide = true;
    Hide();
}

void VisitorUIBehaviour::OnCancelButton() {
    // A visitor that is gone only skips the refusal; the window closes either way.
    if (VisitorBehaviour* visitor = m_VisitorBehaviour.Get()) {
        visitor->Cancel();
    }
    Hide();
}

// Shared by the back and wait buttons and by the deal and cancel handlers. It leaves the visitor
// untouched, which is why waiting needs no handler of its own.
void VisitorUIBehaviour::Hide() {
    if (engine::SkeletonGraphic* view = skeletonView.Get(); view != nullptr && view->skeletonDataAsset()) {
        view->Clear();
        // The visitor's figure is replaced by an empty one, so the view no longer refers to its
        // asset. lastSkeletonVisitorNameId stays, and Open uses it to recognise the same visitor.
        view->SetSkeletonDataAsset(
            MainManagerAssetLoaders::LoadSkeletonDataAsset("character_empty", "character", false));
        view->Initialize(true);
    }
    ShowPart(skeletonView, false);
    // The isHiding test keeps a second tap during the closing from starting another hide.
    if (BaseUIBehaviour* window = baseUI.Get(); window != nullptr && window->isActive() && !window->isHiding()) {
        window->Hide();
    }
}

// Runs from the window's HideCallback, not from Hide(), which itself deals with the skeletal
// figure only.
void VisitorUIBehaviour::OnHidden() {
    if (engine::Image* portrait = characterImage.Get()) {
        portrait->SetSprite(nullptr);
    }
}
