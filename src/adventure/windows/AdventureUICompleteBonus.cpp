/*
 * Builds a bonus window in code once, fills it from a map of leftover items and hands the collect
 * press to AdventureCompleteBonus. Set rewrites the texts, rows and buttons at each showing, so
 * the objects are reused. Collecting locks the button while the close is asked for; Reopen gives
 * it back, while Close or CloseKeepingCurtain takes the window down. FlyCoins works apart from the
 * sum on display: its caller names the amount, and AdventureMainManager::IsInScene picks the
 * island's or the farm's flight.
 */
#include "src/adventure/windows/AdventureUICompleteBonus.h"

#include <algorithm>
#include <utility>

#include "engine/core/GameObject.h"
#include "engine/scene/Camera.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "src/adventure/map/AdventureCameraManager.h"
#include "src/adventure/map/AdventureMapObjectsManager.h"
#include "src/adventure/travel/AdventureBundleManager.h"
#include "src/adventure/travel/AdventureCompleteBonus.h"
#include "src/adventure/travel/AdventureLocalizationManager.h"
#include "src/adventure/travel/AdventureMainManager.h"
#include "src/adventure/ui/AdventureUIManager.h"
#include "src/services/LocalizationManager.h"
#include "src/services/MissingContent.h"
#include "src/ui/BuiltInLook.h"
#include "src/ui/hud/HudUIBehaviour.h"
#include "src/ui/hud/MovingUIBehaviour.h"

namespace Adventures::UIComponents {

namespace {
// Named apart: the folder's sources compile in batches.
namespace bonuswindow {

constexpr engine::Vector2 kPanel{900.0f, 860.0f};
constexpr engine::Vector2 kRow{760.0f, 84.0f};
// Eight more than the row height, which leaves a gap. Four rows sit at 170, 78, -14 and -106; the
// last ends at -148, above the total line, whose top is at -215. Changing the step or kMaxRows has
// to keep that room.
constexpr float kRowStep = 92.0f;
constexpr float kRowsTop = 170.0f;
constexpr engine::Color kCurtain{0.0f, 0.0f, 0.0f, 0.55f};
constexpr engine::Color kRowFace{0.93f, 0.84f, 0.66f, 1.0f};
constexpr engine::Color kCoinInk{0.72f, 0.50f, 0.05f, 1.0f};
constexpr const char* kCoins = "coins";

// An item's picture: the adventure's own icons first, then the farm's.
void SetItemIcon(engine::Image* image, const std::string& id) {
    if (image == nullptr) {
        return;
    }
    if (auto sprite = AdventureBundleManager::GetIcon(id, "")) {
        image->SetSprite(std::move(sprite));
        image->SetPreserveAspect(true);
        // White replaces the grey tint AddRow gives an empty icon, which would darken the sprite.
        image->SetColor({1.0f, 1.0f, 1.0f, 1.0f});
        return;
    }
    if (!BuiltInLook::SetIcon(image, id)) {
        MissingContent::ReportPicture(id);
    }
}

}  // namespace bonuswindow
}  // namespace

using namespace bonuswindow;

AdventureUICompleteBonus* AdventureUICompleteBonus::Create(engine::GameObject& parent) {
    engine::GameObject* object = parent.CreateChild("AdventureUICompleteBonus");
    BuiltInLook::Stretch(*object);
    auto* window = object->AddComponent<AdventureUICompleteBonus>();
    window->Build();
    // Only the root is switched off here; the panel under it stays active, so showing the root is
    // enough the first time.
    object->SetActive(false);
    return window;
}

void AdventureUICompleteBonus::Build() {
    engine::GameObject& object = gameObject();
    // The curtain takes every tap beside the panel: the map and the windows
    // under it wait for the close.
    engine::Image* curtain = BuiltInLook::Image(object, "Curtain", {0.0f, 0.0f}, {1.0f, 1.0f}, kCurtain, true);
    BuiltInLook::Stretch(curtain->gameObject());
    engine::GameObject& panel = BuiltInLook::Panel(object, "Panel", {0.0f, 0.0f}, kPanel);
    // Kept apart from the root so that CloseKeepingCurtain can hide the panel while the curtain
    // stays.
    m_Panel = &panel;
    titleText = BuiltInLook::AddText(panel, "Title", {0.0f, 360.0f}, {800.0f, 80.0f}, 54, BuiltInLook::kTitleInk);
    descriptionText =
        BuiltInLook::AddText(panel, "Description", {0.0f, 270.0f}, {780.0f, 100.0f}, 32, BuiltInLook::kInk);
    totalText = BuiltInLook::AddText(panel, "Total", {60.0f, -250.0f}, {520.0f, 70.0f}, 46, kCoinInk);
    engine::Image* coins = BuiltInLook::Image(panel, "TotalCoins", {-250.0f, -250.0f}, {72.0f, 72.0f},
                                              {1.0f, 0.85f, 0.2f, 1.0f});
    // FlyCoins starts its icons from this rectangle.
    coinsIcon = engine::RectTransform::Of(coins->gameObject());
    if (!BuiltInLook::SetIcon(coins, kCoins)) {
        MissingContent::ReportPicture(kCoins);
    }
    collectButton = BuiltInLook::LabelledButton(panel, "Collect", {0.0f, -350.0f}, {360.0f, 100.0f},
                                                BuiltInLook::kGreen, &collectText, 42);
    // The click handlers hold a Ref instead of a bare pointer: a click that outlives the window
    // finds null and does nothing.
    const engine::Ref<AdventureUICompleteBonus> self(this);
    m_Collect = collectButton->onClick().Subscribe([self] {
        if (AdventureUICompleteBonus* window = self.Get()) {
            window->OnCollect();
        }
    });
    closeButton = BuiltInLook::Button(panel, "CloseButton", {kPanel.x * 0.5f - 40.0f, kPanel.y * 0.5f - 40.0f},
                                      {96.0f, 96.0f}, BuiltInLook::kBadge);
    BuiltInLook::SetIcon(BuiltInLook::Image(closeButton->gameObject(), "Icon", {0.0f, 0.0f}, {76.0f, 76.0f},
                                            {1.0f, 1.0f, 1.0f, 1.0f}),
                         "ui_close");
    m_Close = closeButton->onClick().Subscribe([self] {
        if (AdventureUICompleteBonus* window = self.Get()) {
            window->OnLater();
        }
    });
}

void AdventureUICompleteBonus::OnLater() {
    // Once the close is asked for, its answer decides what comes next.
    const engine::Button* collect = collectButton.Get();
    // The collect button's state is the mark of a pending close: OnCollect clears it, Set and
    // Reopen restore it. A missing button counts as pending too.
    if (collect == nullptr || !collect->interactable()) {
        return;
    }
    AdventureCompleteBonus::proposeCompleteBonus() = false;
    Close();
    // The pick is forgotten only where a keeper and its pick window exist; otherwise hiding the
    // window is all that happens.
    if (AdventureCompleteBonus* keeper = AdventureCompleteBonus::Singleton()) {
        if (AdventurePickUI* pick = keeper->adventurePickUI()) {
            pick->pickedAdventureId.clear();
        }
    }
}

// Appends a row whose height follows from its index: index 2 lands at 170 - 2 * 92 = -14. The
// returned reference holds only until the next push_back, so Set finishes with one row before it
// asks for another.
AdventureUICompleteBonus::Row& AdventureUICompleteBonus::AddRow() {
    engine::GameObject* panel = m_Panel.Get() != nullptr ? m_Panel.Get() : &gameObject();
    const std::size_t i = rows.size();
    Row row;
    engine::Image* face = BuiltInLook::Image(*panel, "Row_" + std::to_string(i),
                                             {0.0f, kRowsTop - kRowStep * static_cast<float>(i)}, kRow, kRowFace);
    engine::GameObject& line = face->gameObject();
    row.root = &line;
    row.icon = BuiltInLook::Image(line, "Icon", {-320.0f, 0.0f}, {72.0f, 72.0f}, {0.8f, 0.8f, 0.8f, 1.0f});
    row.countText = BuiltInLook::AddText(line, "Count", {-130.0f, 0.0f}, {280.0f, 64.0f}, 38, BuiltInLook::kInk);
    row.coinsText = BuiltInLook::AddText(line, "Coins", {220.0f, 0.0f}, {300.0f, 64.0f}, 38, kCoinInk);
    rows.push_back(row);
    return rows.back();
}

// Fills the window for one adventure and shows it; it may be called again with other items. The
// total comes from BonusSum while the rows price items through GetBonusCost, so both have to value
// items alike for the sums to agree.
void AdventureUICompleteBonus::Set(const std::string& id,
                                   const std::map<std::string, AdventureInventory::InventoryItem>& items, Kind k) {
    adventureId = id;
    kind = k;
    bonus = AdventureCompleteBonus::BonusSum(items);
    // The kind changes only the title and the description; rows, total and buttons are handled the
    // same way for both.
    const bool timed = kind == Kind::TimedEnd;
    BuiltInLook::SetText(titleText.Get(), LocalizationManager::GetText(timed ? "ADVENTURE_EVENT_COMPLETE_TITLE"
                                                                             : "ADVENTURE_COMPLETE_BONUS_TITLE"));
    BuiltInLook::SetText(descriptionText.Get(),
                         LocalizationManager::GetText(timed ? "ADVENTURE_EVENT_COMPLETE_TEXT"
                                                            : "ADVENTURE_COMPLETE_BONUS_TEXT",
                                                      AdventureLocalizationManager::GetLocalization(id)));
    BuiltInLook::SetText(totalText.Get(), LocalizationManager::GetText("ADVENTURE_COMPLETE_BONUS_TOTAL", bonus));
    BuiltInLook::SetText(collectText.Get(), LocalizationManager::GetText("ADVENTURE_COMPLETE_BONUS_COLLECT"));
    // By the backpack's key: that is the material the costs name.
    std::vector<std::pair<std::string, int>> left;
    for (const auto& [itemId, item] : items) {
        // Items with an amount below 1 get no row. The map is sorted, so the rows follow the order
        // of the item keys.
        if (item.amount() >= 1) {
            left.emplace_back(itemId, item.amount());
        }
    }
    std::size_t shown = 0;
    for (std::size_t i = 0; i < left.size() && shown < kMaxRows; ++i) {
        // Rows made by an earlier Set are filled again, and a new one is added only when they run
        // out.
        Row& row = shown < rows.size() ? rows[shown] : AddRow();
        // With six items, rows 0 to 2 show one each and row 3 sums items 3, 4 and 5. With exactly
        // four, row 3 is an ordinary row.
        const bool rest = shown + 1 == kMaxRows && left.size() > kMaxRows;
        long long units = 0;
        long long worth = 0;
        // The last row sums what does not fit: the total stays the sum of the rows.
        for (std::size_t j = i; j < (rest ? left.size() : i + 1); ++j) {
            units += left[j].second;
            // The cast comes before the multiplication, so 50000 pieces at 50000 coins give
            // 2500000000 instead of overflowing an int.
            worth += static_cast<long long>(left[j].second) * AdventureCompleteBonus::GetBonusCost(left[j].first);
        }
        // A summed row carries the picture of its first item, and the dots after its count tell
        // that more kinds are in it.
        SetItemIcon(row.icon.Get(), left[i].first);
        BuiltInLook::SetText(row.countText.Get(), (rest ? "x" + std::to_string(units) + " ..." : "x" + std::to_string(units)));
        BuiltInLook::SetText(row.coinsText.Get(), "+" + std::to_string(worth));
        ++shown;
    }
    // Rows beyond the shown ones are hidden, not destroyed: after four items and then two, rows 2
    // and 3 go dark and wait for reuse.
    for (std::size_t i = 0; i < rows.size(); ++i) {
        if (engine::GameObject* line = rows[i].root.Get()) {
            line->SetActive(i < shown);
        }
    }
    // An earlier OnCollect may have left the button locked.
    if (engine::Button* button = collectButton.Get()) {
        button->SetInteractable(true);
    }
    // On the farm the player may leave the bonus for later; an island whose
    // time ran out is left only through it.
    BuiltInLook::SetShown(closeButton.Get(), !AdventureMainManager::IsInScene());
    // The panel may still be off from CloseKeepingCurtain, and activating the root alone would
    // show just the curtain.
    if (engine::GameObject* panel = m_Panel.Get()) {
        panel->SetActive(true);
    }
    // The largest index asks for the last place among the siblings, which is drawn over the
    // others.
    gameObject().SetSiblingIndex(static_cast<std::size_t>(-1));
    gameObject().SetActive(true);
}

void AdventureUICompleteBonus::OnCollect() {
    AdventureCompleteBonus* keeper = AdventureCompleteBonus::Singleton();
    // Without a keeper or an id from Set nothing is asked for, and the return comes before the
    // lock, so the button stays usable.
    if (keeper == nullptr || adventureId.empty()) {
        return;
    }
    // One close per window: the button waits for the server's answer.
    if (engine::Button* button = collectButton.Get()) {
        button->SetInteractable(false);
    }
    // Raised before the request goes out; OnLater lowers the same flag when the player declines.
    AdventureCompleteBonus::proposeCompleteBonus() = true;
    keeper->GatherBonusAndStart(adventureId);
}

void AdventureUICompleteBonus::FlyCoins(long long amount) {
    if (amount <= 0) {
        return;
    }
    // The flights count in int, so a larger amount is cut: 3000000000 flies as 2147483647.
    const int count = static_cast<int>(std::min<long long>(amount, 2147483647));
    if (AdventureMainManager::IsInScene()) {
        // The island's reward flight: sliced and paced as every gain of the
        // island, from the point of the map under the window's coin icon.
        const engine::RectTransform* from = coinsIcon.Get();
        engine::Camera* camera = nullptr;
        if (const AdventureCameraManager* cameras = AdventureCameraManager::Singleton()) {
            camera = cameras->Camera();
        }
        if (camera == nullptr) {
            camera = engine::Camera::main();
        }
        // Without an icon or a camera the start stays at the world origin, and the flight still
        // runs.
        engine::Vector3 start{};
        if (from != nullptr && camera != nullptr) {
            start = camera->ScreenToWorldPoint(from->position());
        }
        AdventureMapObjectsManager::TweenRewardInventory(kCoins, count, start, true, nullptr, 0);
        return;
    }
    MovingUIBehaviour::Data data;
    data.name_id = kCoins;
    data.startRectTransform = coinsIcon;
    data.withCountText = true;
    data.resourceCount = count;
    // The coins are the answer's: the flight adds nothing to the holdings,
    // but its landing moves the coin counter, so that icons and counter agree.
    data.needAddToInventory = true;
    HudUIBehaviour* hud = HudUIBehaviour::Current();
    AdventureCompleteBonus* keeper = AdventureCompleteBonus::Singleton();
    // Checked before the wait begins: a wait started without a flight would have nothing to end
    // it.
    if (hud == nullptr || keeper == nullptr) {
        return;
    }
    // The wait opens before the flight is handed over, so its end cannot come first. The landing
    // callback closes it, unless the keeper is gone by then.
    keeper->StartWaitBonusIconsFlyAnimation();
    const engine::Ref<AdventureCompleteBonus> waiting(keeper);
    hud->InstateMovingBase(std::move(data), [waiting] {
        if (AdventureCompleteBonus* landed = waiting.Get()) {
            landed->EndWaitBonusIconsFlyAnimation();
        }
    });
}

// The root stays active, so isActive remains true while isShown turns false.
void AdventureUICompleteBonus::CloseKeepingCurtain() {
    if (engine::GameObject* panel = m_Panel.Get()) {
        panel->SetActive(false);
    }
}

// Undoes OnCollect's lock and either way of hiding. Texts and rows are those of the last Set,
// since nothing is filled again.
void AdventureUICompleteBonus::Reopen() {
    if (engine::Button* button = collectButton.Get()) {
        button->SetInteractable(true);
    }
    if (engine::GameObject* panel = m_Panel.Get()) {
        panel->SetActive(true);
    }
    if (!gameObject().activeSelf()) {
        gameObject().SetActive(true);
    }
}

// The panel's own flag is left alone; a second call changes nothing.
void AdventureUICompleteBonus::Close() {
    if (gameObject().activeSelf()) {
        gameObject().SetActive(false);
    }
}

// A hidden parent counts as well: the window is active only when everything above it is.
bool AdventureUICompleteBonus::isActive() const { return gameObject().activeInHierarchy(); }

bool AdventureUICompleteBonus::isShown() const {
    const engine::GameObject* panel = m_Panel.Get();
    return isActive() && panel != nullptr && panel->activeSelf();
}

}  // namespace Adventures::UIComponents
