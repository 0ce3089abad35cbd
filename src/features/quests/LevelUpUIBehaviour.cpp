/*
 * Announces a new level with its rewards and the things it unlocks, and credits the rewards when
 * the window is closed. lvl() prepares the content and has to run first, because ShowUI takes its
 * delay from the level stored there and OnShow places the list by the ids stored there. ShowUI and
 * ShowAfterTutorialUI both go through CheckTutorialAndShow, which shows the window or waits for a
 * tutorial to end. OnBack empties `rewards` as it credits them, so a filled list means the rewards
 * are still to be paid.
 */
#include "src/features/quests/LevelUpUIBehaviour.h"

#include <algorithm>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "src/core/MainManager.h"
#include "src/core/Settings.h"
#include "src/farm/map/MapObjectsManager.h"
#include "src/farm/storage/ShopUIBehaviour.h"
#include "src/farm/storage/StoreManager.h"
#include "src/features/quests/LevelUpElementUIBehaviour.h"
#include "src/features/quests/QuestsHelpers.h"
#include "src/features/tutorial/TutorialManager.h"
#include "src/net/ProfileManager.h"
#include "src/net/api/WWWManager.h"
#include "src/net/local/LocalServer.h"
#include "src/services/AudioManager.h"
#include "src/services/LocalizationManager.h"
#include "src/settings/GameAnalytics.h"
#include "src/ui/BuiltInLook.h"
#include "src/ui/ItemCountElementUIBehaviour.h"
#include "src/ui/ScrollRectUIBehaviour.h"
#include "src/ui/UIManager.h"
#include "src/ui/UIWindowTable.h"
#include "src/ui/hud/HudUIBehaviour.h"

namespace {

using engine::Vector2;
using quests_helpers::FliesWithCount;

// Used both to lay the slots out in BuildLook and to centre them in lvl(), so the spacing stays
// the same.
constexpr float kSlotPitch = 190.0f;
constexpr float kSlotSide = 120.0f;
// RowPosition's origin for a short row and for a long one: the shift is
// measured from where a full row's first cell stands.
constexpr float kShortRowOrigin = 100.0f;
constexpr float kLongRowOrigin = 50.0f;

}  // namespace

// The first branch is for rows that fit the visible columns. Two free columns give 2 * 100 + 100 =
// 300 and none gives 100, while a long row gives 50.
float LevelUpUIBehaviour::RowPosition(int rows) {
    const int shown = kColumns - kVisibleDecrement;
    if (rows <= shown && rows < kColumns) {
        return static_cast<float>(shown - rows) * 100.0f + 100.0f;
    }
    return 50.0f;
}

// Takes the origin off again so that only the shift is left: two free columns give 300 - 100 =
// 200, a long row 50 - 50 = 0. The test has to match the one in RowPosition, or the wrong origin
// would be subtracted.
float LevelUpUIBehaviour::ContentShift(int rows) {
    const bool isShort = rows <= kColumns - kVisibleDecrement && rows < kColumns;
    return RowPosition(rows) - (isShort ? kShortRowOrigin : kLongRowOrigin);
}

std::vector<LevelUpElementUIBehaviour*> LevelUpUIBehaviour::rows() const {
    return LevelUpElementUIBehaviour::Rows(mainScrollRect.Get());
}

// The close button stands for the whole look: when it is already set, nothing is built. Initialize
// makes the same test.
void LevelUpUIBehaviour::PreInitialize(BaseUIBehaviour& window) {
    baseUI = &window;
    if (!closeButton) {
        BuildLook(window);
    }
}

void LevelUpUIBehaviour::BuildLook(BaseUIBehaviour& window) {
    engine::GameObject* body = window.gameObject().FindChild(UIWindowTable::kWindowBody);
    engine::GameObject& parent = body != nullptr ? *body : window.gameObject();
    engine::GameObject& panel = BuiltInLook::Panel(parent, "Panel", {0.0f, 0.0f}, {1160.0f, 820.0f});
    titleText = BuiltInLook::AddText(panel, "Title", {0.0f, 350.0f}, {1000.0f, 80.0f}, 60, BuiltInLook::kTitleInk);
    // The level in a gold star.
    engine::Image* star = BuiltInLook::Image(panel, "Star", {0.0f, 225.0f}, {150.0f, 150.0f}, {1, 1, 1, 1});
    // When the icon cannot be set, the plain image is coloured gold in its place.
    if (!BuiltInLook::SetIcon(star, "xp")) {
        star->SetColor({1.0f, 0.80f, 0.25f, 1.0f});
    }
    lvlText = BuiltInLook::AddText(star->gameObject(), "Level", {0.0f, 0.0f}, {120.0f, 90.0f}, 64, BuiltInLook::kInk);
    // The rewards under the star, the new things below them; with none the
    // rewards move down into the middle.
    ScrollRectUIBehaviour& list = LevelUpElementUIBehaviour::CreateList(
        panel, "NewThings", {0.0f, -165.0f}, LevelUpElementUIBehaviour::State::Up, kRowPitch, kColumns, 200.0f);
    mainScrollRect = &list;
    mainScrollRectContent = list.contentRectTransform;
    // The holder stays where it is, and only the inner object moves between defaultRewardPosition
    // and noNewItemsRewardPosition, so both are measured from the holder.
    engine::GameObject* rewardsHolder = panel.CreateChild("RewardsHolder");
    BuiltInLook::Place(*rewardsHolder, {0.0f, 67.0f}, {kSlotPitch * kRewardSlots, 200.0f});
    engine::GameObject* rewardsObject = rewardsHolder->CreateChild("Rewards");
    rewardPanelTransform = BuiltInLook::Place(*rewardsObject, defaultRewardPosition, {kSlotPitch * kRewardSlots, 200.0f});
    rewardPanel = rewardsObject;
    // These are starting positions, -190 for the first slot and 0 for the second; lvl() moves the
    // slots that show a reward. Initialize collects the widgets from these slots, and their order
    // decides which slot shows which reward.
    for (int i = 0; i < kRewardSlots; ++i) {
        engine::GameObject* slot = rewardsObject->CreateChild("Reward" + std::to_string(i));
        BuiltInLook::Place(*slot, {(static_cast<float>(i) - 1.0f) * kSlotPitch, 0.0f}, {kSlotSide + 40.0f, kSlotSide + 50.0f});
        auto* widget = slot->AddComponent<ItemCountElementUIBehaviour>();
        BuiltInLook::Image(*slot, "Paper", {0.0f, 0.0f}, {kSlotSide + 40.0f, kSlotSide + 50.0f}, BuiltInLook::kPaper);
        widget->itemImage = BuiltInLook::Image(*slot, "Icon", {0.0f, 16.0f}, {kSlotSide, kSlotSide}, {1, 1, 1, 1});
        widget->countText = BuiltInLook::AddText(*slot, "Count", {0.0f, -kSlotSide * 0.5f - 6.0f},
                                                 {kSlotSide + 30.0f, 44.0f}, 34, BuiltInLook::kInk);
    }
    engine::Button* close = BuiltInLook::Button(panel, "CloseButton", {0.0f, -340.0f}, {360.0f, 96.0f}, BuiltInLook::kGreen);
    closeButton = close;
    closeButtonText = BuiltInLook::AddText(close->gameObject(), "Caption", {0.0f, 0.0f}, {340.0f, 86.0f}, 40, {1, 1, 1, 1});
    window.UpdateVisuals();
}

// The wiring is done once, as a second subscription would run OnBack twice for one click. baseUI
// is set before that test and so follows each call.
void LevelUpUIBehaviour::Initialize(BaseUIBehaviour& window) {
    baseUI = &window;
    if (m_Wired) {
        return;
    }
    m_Wired = true;
    if (!closeButton) {
        BuildLook(window);
    }
    const engine::Ref<LevelUpUIBehaviour> self(this);
    const auto back = [self] {
        if (LevelUpUIBehaviour* w = self.Get()) {
            w->OnBack();
        }
    };
    if (engine::Button* button = closeButton.Get()) {
        m_Subscriptions.push_back(button->onClick().Subscribe(back));
    }
    // The back key and the frame's cross close it the same way.
    if (engine::Button* button = window.backButton.Get()) {
        m_Subscriptions.push_back(button->onClick().Subscribe(back));
    }
    m_Subscriptions.push_back(window.ShowAction.Subscribe([self] {
        if (LevelUpUIBehaviour* w = self.Get()) {
            w->OnShow();
        }
    }));
    m_Elements.clear();
    if (engine::GameObject* panel = rewardPanel.Get()) {
        for (ItemCountElementUIBehaviour* widget : panel->GetComponentsInChildren<ItemCountElementUIBehaviour>(true)) {
            m_Elements.emplace_back(widget);
        }
    }
    BuiltInLook::SetText(titleText.Get(), LocalizationManager::GetText("NEW_LEVEL_WINDOW_TITLE"));
    if (ScrollRectUIBehaviour* list = mainScrollRect.Get(); list != nullptr && !list->isInited()) {
        list->Initialize();
    }
}

// Holds what belongs to the moment the window appears, while lvl() has filled the content earlier.
void LevelUpUIBehaviour::OnShow() {
    MapObjectsManager::StartSpeedByLvlUp();
    if (AudioManager* audio = AudioManager::Singleton()) {
        audio->Play("leveled_up");
    }
    // The shift comes from the ids that lvl() stored and is set again at each show; y is kept.
    if (engine::RectTransform* content = mainScrollRectContent.Get()) {
        content->SetAnchoredPosition(
            {ContentShift(static_cast<int>(mainScrollRectNameIds.size())), content->anchoredPosition().y});
    }
    // The request may have waited in its queue behind another window: what
    // the player did meanwhile (an item picked, a radial menu opened) is
    // ended now that the window really covers the farm, not only when it
    // was asked for.
    if (UIManager* ui = UIManager::Singleton()) {
        ui->OnShow.Emit();
    }
}

// Fills the window for a level without showing it, and replaces the rewards and ids of the level
// before.
void LevelUpUIBehaviour::lvl(int level) {
    if (!baseUI) {
        baseUI = gameObject().GetComponent<BaseUIBehaviour>();
    }
    // m_Elements is collected in Initialize; without it the loop below would have no slots to
    // fill.
    if (BaseUIBehaviour* window = baseUI.Get()) {
        window->CheckIsInitialized();
    }
    m_Lvl = level;
    BuiltInLook::SetText(lvlText.Get(), std::to_string(level));
    rewards.clear();
    // Rewards are stored under the level before the new one: level 5 reads entry 4. Without an
    // entry the list stays empty, and closing the window credits nothing.
    if (const auto it = ProfileManager::rewards.find(level - 1); it != ProfileManager::rewards.end()) {
        rewards = it->second;
    }
    for (std::size_t i = 0; i < m_Elements.size(); ++i) {
        ItemCountElementUIBehaviour* widget = m_Elements[i].Get();
        if (widget == nullptr) {
            continue;
        }
        if (i < rewards.size()) {
            widget->gameObject().SetActive(true);
            widget->SetItem(rewards[i]);
        } else {
            // Slots beyond the rewards are cleared, or they would keep the items of an earlier
            // level.
            widget->SetItem(std::nullopt);
        }
    }
    // The slots that show a reward, centred.
    const int shown = static_cast<int>(std::min(rewards.size(), m_Elements.size()));
    for (int i = 0; i < shown; ++i) {
        if (ItemCountElementUIBehaviour* widget = m_Elements[static_cast<std::size_t>(i)].Get()) {
            engine::RectTransform::Of(widget->gameObject())
                ->SetAnchoredPosition({(static_cast<float>(i) - static_cast<float>(shown - 1) * 0.5f) * kSlotPitch, 0.0f});
        }
    }
    isNeedToBlock = true;
    // Stored before ShowCount, since the rows read their ids from this member.
    mainScrollRectNameIds = MapObjectsManager::GetUnlocked(level);
    const int count = static_cast<int>(mainScrollRectNameIds.size());
    if (ScrollRectUIBehaviour* list = mainScrollRect.Get()) {
        list->gameObject().SetActive(count > 0);
        LevelUpElementUIBehaviour::ShowCount(*list, count);
    }
    if (engine::RectTransform* panel = rewardPanelTransform.Get()) {
        panel->SetAnchoredPosition(count == 0 ? noNewItemsRewardPosition : defaultRewardPosition);
    }
    BuiltInLook::SetText(closeButtonText.Get(), LocalizationManager::GetText("NEW_LEVEL_WINDOW_BUTTON"));
    // The shop gets its list of new items from level 3 on, and only if its window is there.
    if (level > 2) {
        UIManager* ui = UIManager::Singleton();
        BaseUIBehaviour* shopWindow = ui != nullptr ? ui->shopUI.Get() : nullptr;
        if (ShopUIBehaviour* shop = shopWindow != nullptr ? shopWindow->gameObject().GetComponent<ShopUIBehaviour>() : nullptr) {
            shop->newItems(StoreManager::GetShopUnlocked(level));
        }
    }
}

// The delay follows m_Lvl, 0.4 for level 2 and 0.7 for the others, whereas waitShownLevel and the
// analytics event take the level from the profile.
void LevelUpUIBehaviour::ShowUI() {
    waitShownLevel = ProfileManager::level();
    GameAnalytics::LevelUp(waitShownLevel);
    const engine::Ref<LevelUpUIBehaviour> self(this);
    const float delay = m_Lvl == 2 ? 0.4f : 0.7f;
    // On the map manager, as the map's own delayed calls: it ends with the farm.
    engine::Component* owner = MapObjectsManager::Singleton();
    // Without a map manager the window carries the routine itself, so the call is still made.
    if (owner == nullptr) {
        owner = this;
    }
    owner->StartRoutine(MainManager::DelayedInvoke(
        [self] {
            if (LevelUpUIBehaviour* w = self.Get()) {
                w->CheckTutorialAndShow();
                w->RequestProfileAtVisitorsStart();
            }
        },
        delay));
}

// The same path as ShowUI, but at once and without the analytics event.
void LevelUpUIBehaviour::ShowAfterTutorialUI() {
    waitShownLevel = ProfileManager::level();
    CheckTutorialAndShow();
    RequestProfileAtVisitorsStart();
}

// Tests for equality and not for a minimum, so the profile is requested at the level where
// visitors start and not at later ones. Without settings nothing is requested.
void LevelUpUIBehaviour::RequestProfileAtVisitorsStart() {
    if (MainManager::settings && ProfileManager::level() == MainManager::settings->visitors.start_level) {
        WWWManager::Singleton().GetProfile(nullptr);
    }
}

// The main tutorial does not hold the window back, but another running tutorial does. The wait can
// repeat, since the check is made afresh when tutorials end.
void LevelUpUIBehaviour::CheckTutorialAndShow() {
    const std::optional<TutorialManager::TutorialType> running = TutorialManager::currentTutorialType();
    if (!TutorialManager::m_IsTutorial() || running == TutorialManager::TutorialType::MainTutorial) {
        UIManager* ui = UIManager::Singleton();
        if (ui != nullptr && baseUI) {
            ui->Show(baseUI->gameObject().name());
        }
        // Told in the same step as the show, so while a tutorial holds the window back, this call
        // waits too.
        if (HudUIBehaviour* hud = ui != nullptr ? ui->hudUI.Get() : nullptr) {
            hud->OnCompleteFillXpAnimation();
        }
        return;
    }
    const engine::Ref<LevelUpUIBehaviour> self(this);
    // The handler unsubscribes before it checks again: if another tutorial is running by then, the
    // check stores a new subscription here, and unsubscribing afterwards would drop that one.
    m_AfterTutorials = TutorialManager::OnEndTutorials.Subscribe([self] {
        if (LevelUpUIBehaviour* w = self.Get()) {
            w->m_AfterTutorials.Unsubscribe();
            w->CheckTutorialAndShow();
        }
    });
}

// May run more than once for one window. The level, the block flag and the tutorials are handled
// each time, but the credit and the flying icons belong to the first close alone.
void LevelUpUIBehaviour::OnBack() {
    UIManager* ui = UIManager::Singleton();
    // The queue is cleared before Hide is called, so the window starts to close with nothing
    // waiting behind it.
    if (ui != nullptr && MainManager::settings && MainManager::settings->is_clear_window_queue_after_level_up) {
        ui->ClearQue();
    }
    // A second tap while it slides out (or the frame's own close before this
    // one) would start the slide again from where it is, and a quick tapper
    // would hold the window on screen.
    if (BaseUIBehaviour* window = baseUI.Get(); window != nullptr && !window->isHiding()) {
        window->Hide();
    }
    lastShownLevel = ProfileManager::level();
    // The rewards are credited once: the back key and the button may both
    // reach here, and only the first close carries them.
    const bool credited = !rewards.empty();
    // `credited` was read before the clear, as the steps below still need to know whether this
    // close paid out.
    if (credited) {
        ProfileManager::AddItems(rewards, 0);
        rewards.clear();
    }
    isNeedToBlock = false;
    // These totals are taken from the widgets, because a close that credits has already emptied
    // `rewards`.
    int coins = 0;
    int rubies = 0;
    HudUIBehaviour* hud = ui != nullptr ? ui->hudUI.Get() : nullptr;
    for (const auto& element : m_Elements) {
        const ItemCountElementUIBehaviour* widget = element.Get();
        // The widgets keep their items after the credit, so without `credited` a second close
        // would send the icons flying again.
        if (!credited || widget == nullptr || !widget->item()) {
            continue;
        }
        const MainManager::Item& item = *widget->item();
        // Counted before the test for a visible widget, so a reward counts even if its icon does
        // not fly. Coins of 100 and a ruby reward of 2 give 100 and 2; other items add 0.
        coins += item.name_id == "coins" ? item.amount() : 0;
        rubies += item.name_id == "ruby" ? item.amount() : 0;
        // An item that FliesWithCount turns down still flies, but with an amount of 0.
        if (const std::optional<HudUIBehaviour::Icon> icon = widget->icon();
            hud != nullptr && icon && widget->gameObject().activeInHierarchy()) {
            hud->InstateMovingWithSize(*icon, FliesWithCount(item.name_id) ? item.amount() : 0, true, false, false,
                                       100.f, false, {});
        }
    }
    // Comes after the credit, so a tutorial started here finds the rewards already added.
    TutorialManager::TryStartTutorialsOnLevelUp(false);
    if (credited && ProfileManager::level() <= 2) {
        // The local copy's wallet of the first levels follows the window's rewards.
        LocalServer::changePlayerCoins(coins);
        LocalServer::changePlayerRubies(rubies);
    }
}
