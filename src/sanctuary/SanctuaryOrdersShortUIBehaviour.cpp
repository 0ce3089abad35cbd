/*
 * Builds and runs the short orders window. Show refreshes the storages and then opens the window
 * through UIManager; PreInitialize and Initialize build the look if none is there, collect the
 * rows and subscribe to the window's events. Each opening goes through OnShow, which recounts the
 * deliverable orders, fills the rows from the slots and fades the keeper in. The rows are packed
 * without gaps, so a row's index is not its slot id, and code that needs the slot has to ask the
 * row. A tap on a row starts no delivery: it points at the boat and closes the window.
 */
#include "src/sanctuary/SanctuaryOrdersShortUIBehaviour.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Wait.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/SkeletonGraphic.h"
#include "engine/ui/Text.h"
#include "src/farm/map/MapObjectsManager.h"
#include "src/farm/objects/BaseMapObjectBehaviour.h"
#include "src/farm/storage/StoragesManager.h"
#include "src/features/tutorial/TutorialManager.h"
#include "src/sanctuary/SanctuaryOrderElementLook.h"
#include "src/sanctuary/SanctuaryOrdersManager.h"
#include "src/sanctuary/SanctuaryOrdersShortElementUIBehaviour.h"
#include "src/services/LocalizationManager.h"
#include "src/services/MainManagerSprites.h"
#include "src/ui/BuiltInLook.h"
#include "src/ui/ItemProgressElementUIBehaviour.h"
#include "src/ui/TargetUIBehaviour.h"
#include "src/ui/UIManager.h"
#include "src/ui/UIWindowTable.h"

namespace {
namespace keeper_short_window {

using engine::Vector2;

constexpr Vector2 kShortPanelSize{1100.0f, 900.0f};
constexpr Vector2 kShortRowSize{880.0f, 190.0f};
// Also the limit of what a row can show: SetOrder walks the widgets, not the goods, so a fourth
// item of an order would have no place here.
constexpr int kShortGoods = 3;
constexpr float kShortGoodsSide = 110.0f;
constexpr engine::Color kShortWhite{1, 1, 1, 1};
constexpr engine::Color kShortRow{0.99f, 0.95f, 0.84f, 1.0f};
constexpr engine::Color kShortRowReady{0.78f, 0.90f, 0.62f, 1.0f};
constexpr engine::Color kShortWait{0.90f, 0.86f, 0.74f, 1.0f};

// ResetStaticParams repeats this 0.3, so the two have to change together.
double g_characterShowAnimationDuration = 0.3;
std::optional<UnlockInfoUIBehaviour::CharacterPosition> g_characterPosition;
constexpr engine::Vector2 kShortPortraitSize{200.0f, 240.0f};

ItemProgressElementUIBehaviour* Goods(engine::GameObject& panel, int index, Vector2 position) {
    engine::GameObject* object = panel.CreateChild("Goods" + std::to_string(index));
    BuiltInLook::Place(*object, position, {kShortGoodsSide + 30.0f, kShortGoodsSide + 50.0f});
    auto* element = object->AddComponent<ItemProgressElementUIBehaviour>();
    element->colorFill = ItemProgressElementUIBehaviour::ColorFill::Missing;
    engine::Image* icon = BuiltInLook::Image(*object, "Icon", {0.0f, 15.0f}, {kShortGoodsSide, kShortGoodsSide}, kShortWhite);
    icon->SetPreserveAspect(true);
    element->itemImage = icon;
    element->countText = BuiltInLook::AddText(*object, "Count", {0.0f, -kShortGoodsSide * 0.5f - 15.0f},
                                              {kShortGoodsSide + 30.0f, 40.0f}, 30, BuiltInLook::kInk);
    return element;
}

SanctuaryOrdersShortElementUIBehaviour* Row(engine::GameObject& panel, int index, float y) {
    engine::GameObject* object = panel.CreateChild("Order" + std::to_string(index));
    BuiltInLook::Place(*object, {0.0f, y}, kShortRowSize);
    auto* row = object->AddComponent<SanctuaryOrdersShortElementUIBehaviour>();
    engine::Image* face = BuiltInLook::Image(*object, "Face", {0.0f, 0.0f}, kShortRowSize, kShortWhite, true);
    // The two colours are the row's Normal and Selected states; SetOrder picks Selected when the
    // order is not waiting and its goods are all held.
    TargetUIBehaviour* target = BuiltInLook::ColourStates(*object, *face, kShortRow, kShortRowReady);
    auto* button = object->AddComponent<engine::Button>();
    button->SetTargetGraphic(target);
    target->selectable = button;
    row->orderButton = button;
    row->orderButtonTarget = target;
    engine::GameObject* goods = object->CreateChild("DetailItems");
    BuiltInLook::Place(*goods, {0.0f, 0.0f}, {kShortRowSize.x - 40.0f, kShortRowSize.y - 20.0f});
    row->detailItemsPanel = goods;
    row->orderItemsDetailPanel = goods;
    for (int i = 0; i < kShortGoods; ++i) {
        // Centres the goods 200 apart: for indexes 0, 1 and 2 the x is -200, 0 and 200.
        Goods(*goods, i, {(static_cast<float>(i) - (kShortGoods - 1) * 0.5f) * 200.0f, 0.0f});
    }
    engine::GameObject* timer = object->CreateChild("TimerPanel");
    BuiltInLook::Place(*timer, {0.0f, 0.0f}, {kShortRowSize.x - 40.0f, kShortRowSize.y - 20.0f});
    BuiltInLook::Image(*timer, "Back", {0.0f, 0.0f}, {kShortRowSize.x - 40.0f, kShortRowSize.y - 30.0f}, kShortWait);
    row->timerPanel = timer;
    row->waitText = BuiltInLook::AddText(*timer, "Wait", {0.0f, 35.0f}, {700.0f, 50.0f}, 36, BuiltInLook::kInk);
    engine::GameObject* line = timer->CreateChild("TimerLine");
    BuiltInLook::Place(*line, {0.0f, -30.0f}, {700.0f, 60.0f});
    row->timerSecondLine = line;
    row->timeText = BuiltInLook::AddText(*line, "Time", {0.0f, 0.0f}, {700.0f, 60.0f}, 46, BuiltInLook::kTitleInk);
    // Hidden until SetOrder decides which of the two panels, which share one place, is on.
    timer->SetActive(false);
    return row;
}

}  // namespace keeper_short_window
}  // namespace
using namespace keeper_short_window;

double& SanctuaryOrdersShortUIBehaviour::characterShowAnimationDuration() { return g_characterShowAnimationDuration; }

std::optional<UnlockInfoUIBehaviour::CharacterPosition>& SanctuaryOrdersShortUIBehaviour::characterPosition() {
    return g_characterPosition;
}

void SanctuaryOrdersShortUIBehaviour::ResetStaticParams() {
    g_characterShowAnimationDuration = 0.3;
    g_characterPosition.reset();
}

// Null when there is no UI manager, no registered window, or no such component on the window's
// object.
SanctuaryOrdersShortUIBehaviour* SanctuaryOrdersShortUIBehaviour::Current() {
    UIManager* ui = UIManager::Singleton();
    BaseUIBehaviour* window = ui != nullptr ? ui->sanctuaryOrdersShortUI.Get() : nullptr;
    return window != nullptr ? window->gameObject().GetComponent<SanctuaryOrdersShortUIBehaviour>() : nullptr;
}

void SanctuaryOrdersShortUIBehaviour::Show() {
    UIManager* ui = UIManager::Singleton();
    BaseUIBehaviour* window = ui != nullptr ? ui->sanctuaryOrdersShortUI.Get() : nullptr;
    if (window == nullptr) {
        return;
    }
    // Initialized before the refresh is asked for, so the window is bound by the time the callback
    // shows it.
    window->CheckIsInitialized();
    const engine::Ref<BaseUIBehaviour> target(window);
    StoragesManager::UpdateData(
        [target] {
            // The callback holds a Ref and asks for the registry again, since either may be gone
            // by the time the storages are updated. In that case nothing opens.
            if (UIManager* registry = UIManager::Singleton(); registry != nullptr && target) {
                registry->Show(target->gameObject().name());
            }
        },
        false);
}

void SanctuaryOrdersShortUIBehaviour::Hide() {
    // baseUI is set by PreInitialize or Initialize; before that the window is looked up on this
    // component's own object.
    if (BaseUIBehaviour* window = baseUI ? baseUI.Get() : gameObject().GetComponent<BaseUIBehaviour>()) {
        window->Hide();
    }
}

void SanctuaryOrdersShortUIBehaviour::PreInitialize(BaseUIBehaviour& window) {
    baseUI = &window;
    // The title stands for the whole look: when it is already assigned, nothing is built.
    // Initialize makes the same test, so the look is built once whichever of the two runs first.
    if (!titleText) {
        BuildLook(window);
    }
}

void SanctuaryOrdersShortUIBehaviour::BuildLook(BaseUIBehaviour& window) {
    engine::GameObject* body = window.gameObject().FindChild(UIWindowTable::kWindowBody);
    // Without a body child the panel hangs directly on the window's object.
    engine::GameObject& parent = body != nullptr ? *body : window.gameObject();
    engine::GameObject& panel = BuiltInLook::Panel(parent, "SanctuaryOrdersShortPanel", {0.0f, 0.0f}, kShortPanelSize);
    BuiltInLook::CornerClose(window, panel, kShortPanelSize, 40.0f);
    titleText = BuiltInLook::AddText(panel, "Title", {0.0f, kShortPanelSize.y * 0.5f - 70.0f}, {700.0f, 90.0f}, 58,
                                     BuiltInLook::kTitleInk);
    engine::GameObject* character = panel.CreateChild("Character");
    BuiltInLook::Place(*character, {-kShortPanelSize.x * 0.5f + 110.0f, kShortPanelSize.y * 0.5f - 60.0f}, {200.0f, 240.0f});
    characterGO = character;
    characterImage = BuiltInLook::Image(*character, "Portrait", {0.0f, 0.0f}, kShortPortraitSize, kShortWhite);
    characterImage->SetPreserveAspect(true);
    skeletonGraphic = SanctuaryOrderElementLook::BuildKeeperSkeleton(*character, kShortPortraitSize);
    for (int i = 0; i < kRows; ++i) {
        // Rows are 190 high and 220 apart, which leaves 30 between them: their centres lie at y
        // 170, -50 and -270.
        Row(panel, i, 170.0f - 220.0f * static_cast<float>(i));
    }
}

void SanctuaryOrdersShortUIBehaviour::Initialize(BaseUIBehaviour& window) {
    // A second pass would subscribe everything again, and one tap would then run its action twice.
    if (m_Bound) {
        return;
    }
    m_Bound = true;
    baseUI = &window;
    if (!titleText) {
        BuildLook(window);
    }
    // The handlers capture this Ref instead of a raw pointer, so an event that arrives after the
    // component is destroyed does nothing.
    const engine::Ref<SanctuaryOrdersShortUIBehaviour> self(this);
    m_OrdersUI.clear();
    // Searched after BuildLook, so built rows are found as well as ready-made ones. Their order
    // here is the order in which UpdateOrderElements fills them.
    for (SanctuaryOrdersShortElementUIBehaviour* row :
         window.gameObject().GetComponentsInChildren<SanctuaryOrdersShortElementUIBehaviour>(true)) {
        row->Initialize([self] {
            if (SanctuaryOrdersShortUIBehaviour* orders = self.Get()) {
                orders->OnClickOrder();
            }
        });
        m_OrdersUI.emplace_back(row);
    }
    if (engine::Button* back = window.backButton.Get()) {
        m_Subscriptions.push_back(back->onClick().Subscribe([self] {
            if (SanctuaryOrdersShortUIBehaviour* orders = self.Get()) {
                orders->Hide();
            }
        }));
    }
    m_Subscriptions.push_back(window.ShowAction.Subscribe([self] {
        if (SanctuaryOrdersShortUIBehaviour* orders = self.Get()) {
            orders->OnShow();
        }
    }));
    m_Subscriptions.push_back(window.HideAction.Subscribe([self] {
        if (SanctuaryOrdersShortUIBehaviour* orders = self.Get()) {
            // The fade stops before the portrait is cleared; a running one would go on changing
            // the figure and image that are being hidden.
            orders->StopRoutine(orders->m_CharacterFade);
            SanctuaryOrderElementLook::ClearKeeperSkeleton(orders->skeletonGraphic.Get());
            BuiltInLook::SetShown(orders->characterImage.Get(), false);
            if (engine::GameObject* character = orders->characterGO.Get()) {
                character->SetActive(false);
            }
        }
    }));
    m_Subscriptions.push_back(window.HideCallback.Subscribe([self] {
        if (SanctuaryOrdersShortUIBehaviour* orders = self.Get(); orders != nullptr && orders->characterImage) {
            // HideAction above hides the image but leaves its sprite; the sprite is released here,
            // on HideCallback.
            orders->characterImage->SetSprite(nullptr);
        }
    }));
    BuiltInLook::SetText(titleText.Get(), LocalizationManager::GetText("SANCTUARY_ORDERS_WINDOW_TITLE"));
}

void SanctuaryOrdersShortUIBehaviour::OnShow() {
    // Singleton() may add the manager component at this point, where Find() would not. The recount
    // comes before the rows are filled.
    if (SanctuaryOrdersManager* manager = SanctuaryOrdersManager::Singleton()) {
        manager->CheckOrdersToCompleteOn(nullptr);
    }
    UpdateOrderElements();
    hasCharacter = SanctuaryOrderElementLook::PrepareKeeperPortrait(characterImage.Get(), skeletonGraphic.Get(),
                                                                   characterGO.Get(), g_characterPosition,
                                                                   kShortPortraitSize, lastSkeletonNameId, hasSkeleton);
    // Either the portrait or the figure is enough for a fade. A fade still running from an earlier
    // opening is stopped first, so that two routines never drive the same alpha.
    if (hasCharacter || hasSkeleton) {
        StopRoutine(m_CharacterFade);
        m_CharacterFade = StartRoutine(SanctuaryOrderElementLook::FadeInKeeperPortrait(
            characterImage, skeletonGraphic, hasSkeleton, characterGO, g_characterShowAnimationDuration, characterAlphaEasyingOn));
    }
}

void SanctuaryOrdersShortUIBehaviour::UpdateOrderElements() {
    const int slots = static_cast<int>(SanctuaryOrdersManager::orders.size());
    std::vector<int> shown;
    // Empty slots count in the map's size but are not listed. With orders in slots 0 and 2 and a
    // null in slot 1 the size is 3 and the list is {0, 2}: the first row shows slot 0, the second
    // slot 2, and the third gets -1 and hides.
    for (int id = 0; id < kRows && id < slots; ++id) {
        if (SanctuaryOrdersManager::GetOrder(id) != nullptr) {
            shown.push_back(id);
        }
    }
    for (std::size_t i = 0; i < m_OrdersUI.size(); ++i) {
        if (SanctuaryOrdersShortElementUIBehaviour* row = m_OrdersUI[i].Get()) {
            row->SetOrder(i < shown.size() ? shown[i] : -1);
        }
    }
}

void SanctuaryOrdersShortUIBehaviour::OnClickOrder() {
    // Without a map or a boat there is nothing to point at, and the tap just closes the window.
    if (const MapObjectsManager* map = MapObjectsManager::Singleton(); map != nullptr && map->sanctuaryShip) {
        TutorialManager::ShowHelp(map->sanctuaryShip->name_id());
    }
    Hide();
}

// The row that shows the slot: with an empty slot among the first three the
// rows and the slot ids no longer pair up by index.
engine::RectTransform* SanctuaryOrdersShortUIBehaviour::GetReadyOrder() const {
    const int slots = static_cast<int>(SanctuaryOrdersManager::orders.size());
    for (int id = 0; id < slots && id < static_cast<int>(m_OrdersUI.size()); ++id) {
        const SanctuaryOrdersManager::Order* order = SanctuaryOrdersManager::GetOrder(id);
        // Slots are tried in rising id, so the lowest deliverable one wins. An order that still
        // waits is passed over even if its flag says it can be completed.
        if (order == nullptr || order->hasTimer() || !order->canBeCompleted) {
            continue;
        }
        // Searched by slot id for the reason given above; a slot that no row shows lets the outer
        // loop go on to the next one.
        for (const auto& row : m_OrdersUI) {
            if (row && row->orderId() == id) {
                return engine::RectTransform::Of(row->gameObject());
            }
        }
    }
    return nullptr;
}

void SanctuaryOrdersShortUIBehaviour::OnRemoveOrderTimer() {
    // A closed window needs no refresh, as OnShow fills the rows anyway. No slot id is needed
    // either, since all rows are filled again together.
    if (baseUI && baseUI->isActive()) {
        UpdateOrderElements();
    }
}
