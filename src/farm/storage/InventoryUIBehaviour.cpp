/*
 * Runs the inventory window, its "new items" badge and the HUD button that goes with it. Show
 * opens the window through StoragesManager::UpdateData, or at once behind a loading panel while a
 * removal still waits for its answer. Each opening reloads the sorted ids that the rows index
 * into. Row drags come in through DragAction, where FactsOf measures the gesture, Decide judges
 * it, and a take hides the window and calls the row's Take. The wait flag and its start time are
 * shared by the static operations and the open window, so StartWaitRequest has to be matched by
 * EndWaitRequest.
 */
#include "src/farm/storage/InventoryUIBehaviour.h"

#include <climits>
#include <cmath>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/data/StoredSettings.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/RectTransformUtility.h"
#include "engine/ui/Text.h"
#include "src/core/MainManager.h"
#include "src/core/Settings.h"
#include "src/core/TimeManager.h"
#include "src/farm/storage/InventoryElelmentUIBehaviour.h"
#include "src/farm/storage/StorageEntity.h"
#include "src/farm/storage/StorageHelpers.h"
#include "src/farm/storage/StoragesManager.h"
#include "src/services/LocalizationManager.h"
#include "src/ui/ScrollRectUIBehaviour.h"
#include "src/ui/UIManager.h"
#include "src/ui/hud/HudUIBehaviour.h"

namespace {

using StorageHelpers::Hud;
using StorageHelpers::ReadInt;
using StorageHelpers::Visiting;

}  // namespace

InventoryUIBehaviour* InventoryUIBehaviour::Registered() {
    UIManager* ui = UIManager::Singleton();
    BaseUIBehaviour* window = ui != nullptr ? ui->inventoryUIBehaviour.Get() : nullptr;
    return window != nullptr ? window->gameObject().GetComponent<InventoryUIBehaviour>() : nullptr;
}

int InventoryUIBehaviour::ListRows(float canvasHeight) {
    // A canvas of exactly 1000 still gets 5 rows. Above that, 50 units are set aside and the rest
    // is divided by the row height, rounding up so that no strip at the end stays uncovered: a
    // height of 1050 has 1000 to fill.
    if (canvasHeight > 1000.0f) {
        return static_cast<int>(std::ceil((canvasHeight - 50.0f) / kRowHeight));
    }
    return 5;
}

bool InventoryUIBehaviour::IsWaitFresh() {
    // Running out of time does not clear isWaitRequest. Show relies on that to tell an overdue
    // wait from no wait at all.
    return isWaitRequest && waitRequestStartTime + kWaitSeconds > TimeManager::currentTime();
}

// --- the wait for a removal's answer ----------------------------------------------------------

void InventoryUIBehaviour::StartWaitRequest() {
    isWaitRequest = true;
    waitRequestStartTime = TimeManager::currentTime();
}

void InventoryUIBehaviour::EndWaitRequest() {
    isWaitRequest = false;
    if (InventoryUIBehaviour* window = Registered()) {
        BaseUIBehaviour* base = window->baseUI.Get();
        // A closed window needs no refresh here, since OnStartShow reads the ids again at the next
        // opening.
        if (base != nullptr && base->isActive()) {
            window->HideLoadingPanel(true);
        }
    }
    UpdateInventoryButton();
}

// --- opening -------------------------------------------------------------------------------------

void InventoryUIBehaviour::Show() {
    InventoryUIBehaviour* window = Registered();
    if (window == nullptr) {
        return;
    }
    BaseUIBehaviour* base = window->gameObject().GetComponent<BaseUIBehaviour>();
    if (base == nullptr) {
        return;
    }
    base->CheckIsInitialized();
    // The callback may run after the window is gone, so it holds a Ref and checks it instead of
    // keeping the raw pointer.
    const engine::Ref<BaseUIBehaviour> ref(base);
    const auto show = [ref] {
        UIManager* ui = UIManager::Singleton();
        if (BaseUIBehaviour* w = ref.Get(); w != nullptr && ui != nullptr) {
            ui->Show(w->gameObject().name());
        }
    };
    // Within the wait the window opens straight away, and OnStartShow puts up the loading panel in
    // place of the list.
    if (IsWaitFresh()) {
        show();
    } else if (isWaitRequest) {
        // The removal's answer is taken as lost: the server's own inventory ends the wait.
        StartWaitRequest();
        show();
        // The clock was restarted before show(), so the window opens with its loading panel up;
        // when the data arrives, EndWaitRequest swaps the panel for a fresh list.
        StoragesManager::UpdateData([] { EndWaitRequest(); }, true);
    } else {
        // With nothing pending, the window opens only when UpdateData calls back.
        StoragesManager::UpdateData(show, false);
    }
}

void InventoryUIBehaviour::OnStartShow() {
    // The ids are replaced before the list learns the new count, because rows index into
    // mainScrollRectNameIds when they are given their numbers.
    mainScrollRectNameIds = StoragesManager::GetSortedInventoryList();
    if (ScrollRectUIBehaviour* list = mainScrollRect.Get()) {
        list->realElementsCount(static_cast<int>(mainScrollRectNameIds.size()));
    }
    if (engine::GameObject* loading = loadingPanel.Get()) {
        if (IsWaitFresh()) {
            loading->SetActive(true);
            if (ScrollRectUIBehaviour* list = mainScrollRect.Get()) {
                list->gameObject().SetActive(false);
            }
        } else {
            // No refresh is asked for, as the ids were read a few steps above.
            HideLoadingPanel(false);
        }
    }
}

void InventoryUIBehaviour::HideLoadingPanel(bool refresh) {
    if (engine::GameObject* loading = loadingPanel.Get()) {
        loading->SetActive(false);
    }
    ScrollRectUIBehaviour* list = mainScrollRect.Get();
    if (list == nullptr) {
        return;
    }
    // The list is switched on before its count is set, undoing what OnStartShow did for the wait.
    list->gameObject().SetActive(true);
    if (refresh) {
        mainScrollRectNameIds = StoragesManager::GetSortedInventoryList();
        list->realElementsCount(static_cast<int>(mainScrollRectNameIds.size()));
    }
}

bool InventoryUIBehaviour::isLoadingPanelShown() const {
    const engine::GameObject* loading = loadingPanel.Get();
    return loading != nullptr && loading->activeSelf();
}

// --- the HUD's button and badge ------------------------------------------------------------------

void InventoryUIBehaviour::UpdateInventoryButton() {
    HudUIBehaviour* hud = Hud();
    engine::Button* button = hud != nullptr ? hud->inventoryButton.Get() : nullptr;
    if (button == nullptr) {
        return;
    }
    const auto& storage = StoragesManager::storages[StoragesManager::DECORATION_STORAGE_NUMBER];
    // inventoryButtonIgnoreHudActivity overrides everything else. Otherwise all the conditions
    // must hold: no hide type on the buttons, an active HUD, the player's own farm, and at least
    // one item in the decoration storage.
    const bool shown = hud->inventoryButtonIgnoreHudActivity ||
                       (hud->buttonsHideType() == HudUIBehaviour::ButtonsHideType::None && hud->hudActiveBase() &&
                        !Visiting() && storage != nullptr && storage->count > 0);
    button->gameObject().SetActive(shown);
}

engine::Text* InventoryUIBehaviour::indicatorText() const {
    HudUIBehaviour* hud = Hud();
    return hud != nullptr ? hud->inventoryIndicatorText.Get() : nullptr;
}

// The badge's text is itself the store of the count; no separate number is kept, so without a HUD
// the value is 0.
int InventoryUIBehaviour::m_IndicatorValue() const {
    const engine::Text* text = indicatorText();
    return text != nullptr ? ReadInt(text->text()) : 0;
}

void InventoryUIBehaviour::IndicatorSetValue(int value) {
    engine::Text* text = indicatorText();
    if (text == nullptr) {
        return;
    }
    text->SetText(std::to_string(value));
    if (engine::GameObject* parent = text->gameObject().parent()) {
        // The text's parent carries the badge, so at 0 the whole badge disappears and not just the
        // digits.
        parent->SetActive(value > 0);
    }
}

void InventoryUIBehaviour::IndicatorIncValue(int add) { IndicatorSetValue(m_IndicatorValue() + add); }

void InventoryUIBehaviour::SaveData() {
    // Without the text the value would read as 0, and saving that would wipe the stored count.
    if (indicatorText() == nullptr) {
        return;
    }
    engine::StoredSettings::SetInt(KEY, m_IndicatorValue());
    engine::StoredSettings::Save();
}

// The present value serves as the default, so with nothing stored the badge keeps what it shows.
void InventoryUIBehaviour::LoadData() { IndicatorSetValue(engine::StoredSettings::GetInt(KEY, m_IndicatorValue())); }

void InventoryUIBehaviour::OnInventoryAdded(const std::string& name_id, int count) {
    UpdateInventoryButton();
    // Only names with this prefix raise the badge: a badge at 2 and three such items give 5, saved
    // at once. Other items just update the button.
    if (name_id.starts_with("autobuilding")) {
        IndicatorIncValue(count);
        SaveData();
    }
}

// Taking items leaves the badge alone, but the button may have to go when the last item leaves.
void InventoryUIBehaviour::OnInventoryTaken(const std::string& /*name_id*/, int /*count*/) { UpdateInventoryButton(); }

// --- start-up -------------------------------------------------------------------------------------

void InventoryUIBehaviour::PreInitialize(BaseUIBehaviour& window) {
    baseUI = &window;
    // The built-in look is made only when no list has been assigned; the later start-up steps
    // repeat this test, so whichever comes first builds it.
    if (!mainScrollRect) {
        BuildLook(window);
    }
}

void InventoryUIBehaviour::PrepareToInitialize(BaseUIBehaviour& window) {
    baseUI = &window;
    if (!mainScrollRect) {
        BuildLook(window);
    }
    ApplyListSize();
}

void InventoryUIBehaviour::ApplyListSize() {
    ScrollRectUIBehaviour* list = mainScrollRect.Get();
    engine::RectTransform* content = list != nullptr ? list->contentRectTransform.Get() : nullptr;
    UIManager* ui = UIManager::Singleton();
    engine::RectTransform* canvas = ui != nullptr ? ui->canvasRectTransform.Get() : nullptr;
    // Works once only. While the list's content or the canvas is missing it returns without
    // setting m_Sized, so a later call can still do the sizing.
    if (m_Sized || content == nullptr || canvas == nullptr) {
        return;
    }
    m_Sized = true;
    const float h = content->rect().height;
    const int rows = ListRows(canvas->rect().height);
    m_Rows = rows;
    const float tall = static_cast<float>(rows) * kRowHeight;
    list->elementsCount.y = rows;
    engine::Vector2 size = content->sizeDelta();
    // The difference is added, not the height assigned, because sizeDelta is relative to the
    // anchors. For a content height of 700 and rows worth 1000, it grows by 300 and offEnd becomes
    // 1000 + 124 - 700 = 424.
    size.y += tall - h;
    content->SetSizeDelta(size);
    list->offEnd = tall + 124.0f - h;
}

void InventoryUIBehaviour::Initialize(BaseUIBehaviour& window) {
    baseUI = &window;
    // A second call must not subscribe again, or each event would be handled twice.
    if (m_Wired) {
        return;
    }
    m_Wired = true;
    if (!mainScrollRect) {
        BuildLook(window);
    }
    ApplyListSize();
    // The handlers hold this Ref instead of `this`, so one that fires after the component is gone
    // does nothing.
    const engine::Ref<InventoryUIBehaviour> self(this);
    m_Subscriptions.push_back(window.ShowAction.Subscribe([self] {
        if (InventoryUIBehaviour* w = self.Get()) {
            w->OnStartShow();
        }
    }));
    // Closing the window marks everything as seen: the badge goes to 0, and that is saved so it
    // stays so after a restart.
    m_Subscriptions.push_back(window.HideCallback.Subscribe([self] {
        if (InventoryUIBehaviour* w = self.Get()) {
            w->IndicatorSetValue(0);
            w->SaveData();
        }
    }));
    if (ScrollRectUIBehaviour* list = mainScrollRect.Get(); list != nullptr && !list->isInited()) {
        list->Initialize();
    }
    // The list is initialized before this search, and inactive rows are included, so rows that are
    // hidden at the moment also report their drags.
    for (InventoryElelmentUIBehaviour* row : gameObject().GetComponentsInChildren<InventoryElelmentUIBehaviour>(true)) {
        m_Subscriptions.push_back(row->DragAction.Subscribe(
            [self](const engine::PointerEventData& data, InventoryElelmentUIBehaviour& element) {
                if (InventoryUIBehaviour* w = self.Get()) {
                    w->DragAction(data, element);
                }
            }));
    }
    if (engine::Text* title = nameText.Get()) {
        title->SetText(LocalizationManager::GetText("INVENTORY_WINDOW_TITLE_TEXT"));
    }
    // The saved count is put on the badge before the subscriptions below can add to it.
    LoadData();
    UpdateInventoryButton();
    if (MainManager* main = MainManager::Singleton()) {
        m_Subscriptions.push_back(main->OnInventoryAdded.Subscribe([self](const std::string& name, int count) {
            if (InventoryUIBehaviour* w = self.Get()) {
                w->OnInventoryAdded(name, count);
            }
        }));
        m_Subscriptions.push_back(main->OnInventoryTaken.Subscribe([self](const std::string& name, int count) {
            if (InventoryUIBehaviour* w = self.Get()) {
                w->OnInventoryTaken(name, count);
            }
        }));
    }
}

void InventoryUIBehaviour::OnDestroy() { m_Subscriptions.clear(); }

// --- dragging a row out -----------------------------------------------------------------------------

InventoryUIBehaviour::DragDecision InventoryUIBehaviour::Decide(const DragFacts& f) {
    if (!f.deciding) {
        return {true, f.inDrop};
    }
    bool side = false;
    if (f.startOnIcon) {
        // The sideways limit is 70% of half the icon's width. An icon 200 wide gives about 70, so
        // in a window that moves in from the left a dx of 75 counts as pulling out, while -75 does
        // not.
        const float w = f.iconWidth * 0.5f * 0.7f;
        side = (f.dx > w && f.side == BaseUIBehaviour::Effect::Side::Left) ||
               (f.dx < -w && f.side == BaseUIBehaviour::Effect::Side::Right);
    }
    // Leaving the icon, or never having started on it, settles the drag as well, as does covering
    // the threshold distance in any direction.
    const bool decided = (f.inDrop && !f.startInDrop) || side || !(f.startOnIcon && f.onIcon) ||
                         f.distance >= f.threshold;
    if (!decided) {
        return {false, false};
    }
    // Distance alone never takes: a drag of 80 straight up with a threshold of 80 is decided, yet
    // not a take unless it ends in the drop area. Having started in the drop area or scrolled the
    // list also rules a take out.
    return {true, f.startOnIcon && !f.startInDrop && !f.scrolledByDrag && (side || f.inDrop)};
}

InventoryUIBehaviour::DragFacts InventoryUIBehaviour::FactsOf(const engine::PointerEventData& data,
                                                             const InventoryElelmentUIBehaviour& row) const {
    DragFacts f;
    const ScrollRectUIBehaviour* list = mainScrollRect.Get();
    const engine::Vector2 start = list != nullptr ? list->dragStartPosition : data.pressPosition;
    // Deciding lasts only while the list holds drags back and no earlier event of the gesture has
    // been settled; without a list it is false.
    f.deciding = list != nullptr && list->isWaitBeforeDrag && !list->isDragActionInvoked;
    if (const engine::RectTransform* area = dropArea.Get()) {
        f.inDrop = engine::RectTransformUtility::RectangleContainsScreenPoint(*area, data.position);
        f.startInDrop = engine::RectTransformUtility::RectangleContainsScreenPoint(*area, start);
    }
    const engine::Image* icon = row.itemImage.Get();
    const engine::RectTransform* iconRect =
        icon != nullptr ? engine::RectTransform::Of(const_cast<engine::GameObject&>(icon->gameObject())) : nullptr;
    if (iconRect != nullptr) {
        f.startOnIcon = engine::RectTransformUtility::RectangleContainsScreenPoint(*iconRect, start);
        f.onIcon = engine::RectTransformUtility::RectangleContainsScreenPoint(*iconRect, data.position);
        f.iconWidth = iconRect->rect().width;
    }
    UIManager* ui = UIManager::Singleton();
    const float sf = ui != nullptr && ui->canvas ? ui->canvas->scaleFactor() : 1.0f;
    // Positions are in screen pixels but the icon's width and the threshold are in canvas units,
    // hence the division. At a scale factor of 2, 160 pixels count as 80. A factor of 0 or less
    // falls back to 1 to keep the division valid.
    const float scale = sf > 0.0f ? sf : 1.0f;
    f.dx = (data.position.x - start.x) / scale;
    const float ddx = data.position.x - start.x;
    const float ddy = data.position.y - start.y;
    f.distance = std::sqrt(ddx * ddx + ddy * ddy) / scale;
    // 80 stands in while no settings are loaded.
    f.threshold = MainManager::settings ? MainManager::settings->shop_window_scroll_drag_treshold : 80.0f;
    if (const BaseUIBehaviour* base = baseUI.Get()) {
        f.side = base->showEffect.movement;
    }
    f.scrolledByDrag = list != nullptr && list->isScrolledByDrag;
    return f;
}

void InventoryUIBehaviour::DragAction(const engine::PointerEventData& data, InventoryElelmentUIBehaviour& row) {
    ScrollRectUIBehaviour* list = mainScrollRect.Get();
    BaseUIBehaviour* base = baseUI.Get();
    if (list == nullptr || base == nullptr) {
        return;
    }
    // The facts are taken before isDragActionInvoked changes, since `deciding` depends on that
    // flag.
    const DragFacts facts = FactsOf(data, row);
    const DragDecision decision = Decide(facts);
    if (facts.deciding && decision.decided) {
        // Set even when the object is not taken, so later events of this drag skip the first
        // judgement and go by the drop area.
        list->isDragActionInvoked = true;
    }
    // Drags that still arrive while the window is hiding must not take the object again. A list in
    // transition holds back only the deciding event.
    if (!decision.take || base->isHiding() || (facts.deciding && list->isInTransition())) {
        return;
    }
    base->Hide();
    row.Take();
}

