#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/core/CancellationToken.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/core/Subscription.h"
#include "src/bank/AdManager.h"
#include "src/bank/RewardedVideoListener.h"
#include "src/ui/BaseUIBehaviour.h"

namespace engine {
class Button;
class CancellationSource;
class GameObject;
class Image;
class SkeletonGraphic;
class Text;
}  // namespace engine
class ItemCountElementUIBehaviour;
class ItemProgressElementUIBehaviour;
class OrderBoardElementUIBehaviour;
class TargetUIBehaviour;

// The order board window: one row per board slot, and for the selected row
// the goods the order needs against what the player holds, the hero who
// placed it, and the buttons to deliver (buying what is short), cancel, and
// watch the video of the video order. The ad service's news only sets flags;
// the window acts on them in its own frame.
class OrderBoardUIBehaviour : public engine::Component,
                              public BaseUIBehaviour::IPreInitialize,
                              public BaseUIBehaviour::IInitialize,
                              public RewardedVideoListener::IOwner {
public:
    // Refreshes the storages and opens the window; not while the storages
    // are being refreshed or the level-up window is the current one.
    static void Show();
    // The component on the board window, or null.
    static OrderBoardUIBehaviour* Current();

    // --- set in the window's body ---------------------------------------------
    engine::Ref<engine::GameObject> detailsPanel;
    engine::Ref<engine::Text> noteText, titleText, charcaterText, startButtonText, showVideoButtonText;
    engine::Ref<engine::Image> characterImage;
    engine::Ref<engine::SkeletonGraphic> skeletonView;
    float defaultCharacterPosY = 10;
    engine::Ref<engine::Button> cancelButton, startButton, showVideoButton;
    // The deliver button's Selected look while the selected order can go.
    engine::Ref<TargetUIBehaviour> startButtonTarget;
    engine::Ref<ItemCountElementUIBehaviour> videoBonusElementUI;
    engine::Ref<engine::GameObject> videoLoadingPanelGO;
    engine::Ref<engine::Text> videoLoadingText;

    engine::Ref<BaseUIBehaviour> baseUI;

    void PreInitialize(BaseUIBehaviour& window) override;
    void Initialize(BaseUIBehaviour& window) override;

    bool IsShownAndNotHiding() const;
    // Rebuilds the rows and the selection.
    void UpdateAll();
    // Refreshes the rows' states.
    void UpdateOrders();
    // Selects the best row: the first that can be delivered, else the first
    // that takes taps, else none.
    void UpdateSelectedElement();
    OrderBoardElementUIBehaviour* selectedElement() const { return m_SelectedElement.Get(); }
    void selectedElement(OrderBoardElementUIBehaviour* value);
    // Re-evaluates the deliver button's look.
    void UpdateStartButton();
    // Puts the hero's figure into the view.
    void UpdateCharacter();
    // Whether the deliver button takes taps (not while the truck is away).
    void SetStartButtonInteractable(bool interactable);
    bool startButtonInteractable() const;

    // The deliver button: the truck's waiting reward is collected first.
    void OnStartButton();
    // Delivers the selected order, buying what is short first.
    void StartOrder();
    // The cancel button.
    void Cancel();
    // A row's confirmed speed-up.
    void SpeedUpOrder(OrderBoardElementUIBehaviour& row);
    void Hide();

    // --- the video order ------------------------------------------------------
    void TryShowVideo();
    void CompleteVideo();
    // A watched video, or one that never came when the settings reward that.
    void GrantVideoReward(bool /*watched*/) override { CompleteVideo(); }
    std::string VideoPlacement() const override { return "order_board"; }
    // The hero whose figure the view holds.
    std::string lastSkeletonVisitorNameId;

    const std::vector<engine::Ref<OrderBoardElementUIBehaviour>>& ordersUI() const { return m_OrdersUI; }
    const std::vector<engine::Ref<ItemProgressElementUIBehaviour>>& itemsUI() const { return m_ItemsUI; }

private:
    struct State {
        // The running wait for a video, for every board window; none when no wait runs.
        std::shared_ptr<engine::CancellationSource> cancellationTokenSource;
    };
    static State state;

public:
    static inline std::shared_ptr<engine::CancellationSource>& cancellationTokenSource =
        state.cancellationTokenSource;
    static void ResetStaticParams() { state = State{}; }
    // The video's side: the tap, the wait and the ad service's news.
    RewardedVideoListener video{*this, *this, state.cancellationTokenSource, videoLoadingPanelGO};

protected:
    void Update() override;
    void OnDestroy() override;

private:
    void OnShow();
    void OnHide();
    void OnHidden();
    void CancelVideoWait();
    static engine::Routine CharacterAfterTwoFrames(engine::Ref<OrderBoardUIBehaviour> self);

    std::vector<engine::Ref<OrderBoardElementUIBehaviour>> m_OrdersUI;
    std::vector<engine::Ref<ItemProgressElementUIBehaviour>> m_ItemsUI;
    engine::Ref<OrderBoardElementUIBehaviour> m_SelectedElement;
    bool m_Bound = false;
    std::vector<engine::Subscription> m_Subscriptions;
};
inline OrderBoardUIBehaviour::State OrderBoardUIBehaviour::state;
