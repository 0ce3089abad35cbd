// The menu's element slots: building them, binding an opening's items, and
// what a drop onto the object does.

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "src/farm/map/CameraManager.h"
#include "src/farm/map/MapObjectsManager.h"
#include "src/farm/objects/BaseMapObjectBehaviour.h"
#include "src/farm/objects/DragDropElementUIBehaviour.h"
#include "src/farm/objects/FarmObjectHelpers.h"
#include "src/farm/objects/RadialLayoutsUIBehaviour.h"
#include "src/farm/objects/RadialStoneAnimalElementUIBehaviour.h"
#include "src/farm/objects/RadialUIBehaviour.h"
#include "src/farm/production/BaseAnimalBehaviour.h"
#include "src/features/trade/IslandContainerBehaviour.h"
#include "src/features/tutorial/TutorialManager.h"
#include "src/net/ProfileManager.h"
#include "src/net/api/WWWManager.h"
#include "src/outmap/fishing/FishingSpotBehaviour.h"
#include "src/outmap/mine/OutmapMineBehaviour.h"
#include "src/services/LocalizationManager.h"
#include "src/ui/BuiltInLook.h"
#include "src/ui/HintUIBehaviour.h"
#include "src/ui/ItemProgressElementUIBehaviour.h"
#include "src/ui/MessageDialogUIBehaviour.h"
#include "src/ui/UIManager.h"
#include "src/ui/hud/HudUIBehaviour.h"

namespace {

// The item widget and drag element of one slot, as every slot of the menu has them.
template <typename Widget>
Widget* AddElement(RadialUIBehaviour& menu, engine::RectTransform& slot) {
    engine::GameObject* object = slot.gameObject().CreateChild("Element");
    engine::RectTransform* rect = engine::RectTransform::Of(*object);
    rect->SetSizeDelta(slot.sizeDelta());
    // The image has to be on the object before the next lines, which look it up again to give the
    // widget its itemImage.
    object->AddComponent<engine::Image>();
    auto* widget = object->AddComponent<Widget>();
    widget->itemImage = object->GetComponent<engine::Image>();
    // The count reads under the icon, on the arc's parchment, in dark ink.
    engine::GameObject* count = object->CreateChild("Count");
    engine::RectTransform* countRect = engine::RectTransform::Of(*count);
    // The label is 40 wider than the slot and sits below its middle by half the slot's height plus
    // 10. For a slot of 100 by 100 that is a box of 140 by 40 at y = -60.
    countRect->SetSizeDelta({slot.sizeDelta().x + 40.0f, 40.0f});
    countRect->SetAnchoredPosition({0.0f, -slot.sizeDelta().y * 0.5f - 10.0f});
    engine::Text* countText = count->AddComponent<engine::Text>();
    countText->SetFontSize(28);
    countText->SetColor(BuiltInLook::kInk);
    countText->SetAlignment(engine::TextAnchor::MiddleCenter);
    // The label must not catch the pointer, or a press on the number would miss the element that
    // is dragged.
    countText->SetRaycastTarget(false);
    widget->countText = countText;
    auto* drag = object->AddComponent<DragDropElementUIBehaviour>();
    // This link is how ItemOf later gets from a dragged element to its item; without it the
    // element counts as empty.
    drag->itemProgressElementUIBehaviour = widget;
    // Takes the menu's drop area as it stands now, so `dropArea` has to be set before the slots
    // are built.
    drag->dropArea = menu.dropArea;
    return widget;
}

// Gives a reference, so an element without a widget needs an empty value that outlives the call:
// the static `none`. A caller that goes on to rebind or close the menu should copy the result.
const std::optional<MainManager::Item>& ItemOf(const DragDropElementUIBehaviour& element) {
    static const std::optional<MainManager::Item> none;
    const ItemProgressElementUIBehaviour* widget = element.itemProgressElementUIBehaviour.Get();
    return widget != nullptr ? widget->item() : none;
}

using FarmObjectHelpers::Hud;

}  // namespace

// The new element is not entered in m_Elements here; Initialize finds it later by walking the
// menu's children.
void RadialUIBehaviour::AddElementSlot(RadialUIBehaviour& menu, engine::RectTransform& slot) {
    AddElement<ItemProgressElementUIBehaviour>(menu, slot);
}

// Built just like an ordinary slot. What sets it apart is its place: Initialize takes the drag
// element it finds under `helpButton` as the help one.
void RadialUIBehaviour::AddHelpElement(RadialUIBehaviour& menu, engine::RectTransform& slot) {
    AddElement<ItemProgressElementUIBehaviour>(menu, slot);
}

// Uses its own widget type, which carries a second item and icon. The second icon hangs on the
// slot, beside the element and not inside it. Storing the widget in the menu is what lets
// Initialize keep it out of the numbered slots. The slot starts hidden, as BindElements also
// leaves it.
void RadialUIBehaviour::AddStoneAnimalElement(RadialUIBehaviour& menu, engine::RectTransform& slot) {
    auto* element = AddElement<RadialStoneAnimalElementUIBehaviour>(menu, slot);
    engine::GameObject* second = slot.gameObject().CreateChild("Icon2");
    engine::RectTransform::Of(*second)->SetSizeDelta({48.0f, 48.0f});
    element->itemImage2 = second->AddComponent<engine::Image>();
    menu.stoneAnimalElementUI = element;
    slot.gameObject().SetActive(false);
}

// Run it once the slots are built, since elements are collected from the hierarchy as it stands;
// one added later would have no number and no drag callback.
void RadialUIBehaviour::Initialize() {
    // The callbacks hold this reference and resolve it at each call, so one that fires after the
    // menu is gone does nothing.
    engine::Ref<RadialUIBehaviour> self(this);
    if (engine::Button* help = helpButton.Get()) {
        // Has to be found before the slots are collected below, because the loop leaves out the
        // help element by comparing with this field.
        helpButtonDragDropElement = help->gameObject().GetComponentInChildren<DragDropElementUIBehaviour>(true);
        subscriptions_.push_back(help->onClick().Subscribe([self] {
            if (RadialUIBehaviour* menu = self.Get()) {
                menu->HelpHandler();
            }
        }));
    }
    const auto dragHandler = [self](DragDropElementUIBehaviour& element) {
        if (RadialUIBehaviour* menu = self.Get()) {
            menu->DragHandler(element);
        }
    };
    if (DragDropElementUIBehaviour* help = helpButtonDragDropElement.Get()) {
        // The help and stone elements both get number 0, as the first slot does. Numbers are
        // unique only within m_Elements, so GetElementByNumber(0) means the first slot.
        help->Initialize(0);
        help->DragCallback = dragHandler;
        engine::Ref<DragDropElementUIBehaviour> helpRef(help);
        subscriptions_.push_back(help->OnHintShow.Subscribe([self, helpRef] {
            RadialUIBehaviour* menu = self.Get();
            DragDropElementUIBehaviour* element = helpRef.Get();
            if (menu != nullptr && element != nullptr) {
                menu->OnHelpHintShowHandler(engine::RectTransform::Of(element->gameObject()));
            }
        }));
    }
    // The slots in scene order; the help button's and the stone animal's
    // elements are not slots.
    const DragDropElementUIBehaviour* stone =
        stoneAnimalElementUI ? stoneAnimalElementUI->gameObject().GetComponent<DragDropElementUIBehaviour>() : nullptr;
    m_Elements.clear();
    for (DragDropElementUIBehaviour* element : gameObject().GetComponentsInChildren<DragDropElementUIBehaviour>(true)) {
        if (element == helpButtonDragDropElement.Get() || element == stone) {
            continue;
        }
        // The size before the append is the element's own index. If the walk finds a slot, the
        // help element and another slot, the two slots become 0 and 1 with no gap.
        element->Initialize(static_cast<int>(m_Elements.size()));
        element->DragCallback = dragHandler;
        m_Elements.emplace_back(element);
    }
    if (RadialStoneAnimalElementUIBehaviour* stoneWidget = stoneAnimalElementUI.Get()) {
        if (auto* drag = stoneWidget->gameObject().GetComponent<DragDropElementUIBehaviour>()) {
            drag->Initialize(0);
            // The stone element has its own handler, so a drop of it goes straight to the exchange
            // and skips the choices in DragHandler.
            drag->DragCallback = [self](DragDropElementUIBehaviour& element) {
                if (RadialUIBehaviour* menu = self.Get()) {
                    menu->StoneAnimalHandler(element);
                }
            };
        }
        stoneWidget->specialItemHintText = " ";
    }
    if (RadialLayoutsUIBehaviour* layouts = radialLayoutsUIBehaviour.Get()) {
        layouts->Initialize();
    }
    // A help item that is already set is kept; this default, with amount 0, only fills the gap.
    if (!actionTreeHelpItem) {
        actionTreeHelpItem = MainManager::Item("action_request_chop_tree", 0);
    }
}

// Looks at the numbered slots alone: a drag of the help or the stone element does not count.
bool RadialUIBehaviour::IsDragingElements() const {
    return std::any_of(m_Elements.begin(), m_Elements.end(),
                       [](const engine::Ref<DragDropElementUIBehaviour>& e) { return e && e->isDraging(); });
}

// Null comes back for a number out of range and also for a slot whose element no longer exists.
DragDropElementUIBehaviour* RadialUIBehaviour::GetElementByNumber(int number) const {
    if (number < 0 || number >= static_cast<int>(m_Elements.size())) {
        return nullptr;
    }
    return m_Elements[static_cast<std::size_t>(number)].Get();
}

DragDropElementUIBehaviour* RadialUIBehaviour::GetElementByNameId(std::string_view name_id) const {
    // The help element is named by its action and not by its bound item, so it is found even while
    // its button is hidden or before BindElements has filled it.
    if (name_id == "action_request_chop_tree") {
        return helpButtonDragDropElement.Get();
    }
    // If two slots carry the same item, the first in scene order is returned.
    for (const engine::Ref<DragDropElementUIBehaviour>& element : m_Elements) {
        if (element && ItemOf(*element) && ItemOf(*element)->name_id == name_id) {
            return element.Get();
        }
    }
    return nullptr;
}

// Covers the numbered slots only; BindElements resets the help element itself.
void RadialUIBehaviour::ResetElements() {
    for (const engine::Ref<DragDropElementUIBehaviour>& element : m_Elements) {
        if (element) {
            element->TryReset();
        }
    }
}

// Slot i takes item i. Slots past the end of the list are emptied and hidden, so nothing stays
// from the last opening: two items in five slots leave 2, 3 and 4 off. Items beyond the last slot
// are not shown.
void RadialUIBehaviour::BindElements(const Opening& opening) {
    bool axe = false;
    const bool isTreasure = opening.base != nullptr && opening.base->name_id() == "outmap_island_treasure";
    for (std::size_t i = 0; i < m_Elements.size(); ++i) {
        DragDropElementUIBehaviour* element = m_Elements[i].Get();
        ItemProgressElementUIBehaviour* widget =
            element != nullptr ? element->itemProgressElementUIBehaviour.Get() : nullptr;
        if (widget == nullptr) {
            continue;
        }
        std::optional<MainManager::Item> item;
        if (i < opening.items.size()) {
            item = opening.items[i];
        }
        // The hint text is written on each path, cleared where no special text applies; otherwise
        // a slot would keep the one from the object opened before.
        if (!item) {
            widget->specialItemHintText.clear();
        } else if (isTreasure && IslandContainerBehaviour::currentIslandData) {
            widget->specialItemHintText = IslandContainerBehaviour::currentIslandData->treasureKeyLocaleName;
        } else if (MainManager::StringEquals(item->name_id, {"action_request_chop_tree", "action_change_stone_animal",
                                                             "action_collect_from_animal", "harvest"})) {
            widget->specialItemHintText = " ";
        } else {
            widget->specialItemHintText.clear();
        }
        widget->SetItem(item);
        // The count is the visited player's, not the visitor's.
        if (opening.visiting) {
            if (engine::Text* count = widget->countText.Get()) {
                count->gameObject().SetActive(false);
            }
        }
        // The slot counts on the arc only while it carries an item.
        if (engine::GameObject* slot = element->gameObject().parent()) {
            slot->SetActive(item.has_value());
        }
        axe = axe || (item && item->name_id == "recipe_axe");
    }
    // The arrow goes with the axe: one bound slot with "recipe_axe" is enough, and an opening
    // without it hides the arrow again.
    if (engine::RectTransform* arrow = dropArrow.Get()) {
        arrow->gameObject().SetActive(axe);
    }
    // `isHelpButtonShown` is read here, not worked out, so it must be settled before the elements
    // are bound.
    if (engine::Button* help = helpButton.Get()) {
        help->gameObject().SetActive(isHelpButtonShown);
    }
    if (isHelpButtonShown) {
        if (DragDropElementUIBehaviour* help = helpButtonDragDropElement.Get()) {
            if (ItemProgressElementUIBehaviour* widget = help->itemProgressElementUIBehaviour.Get()) {
                widget->SetItem(actionTreeHelpItem);
            }
            help->TryReset();
        }
    }
    // Binding empties and hides the stone slot each time, so whatever is to be put there has to
    // come after this call.
    if (RadialStoneAnimalElementUIBehaviour* stone = stoneAnimalElementUI.Get()) {
        stone->SetItem(std::nullopt);
        stone->SetItem2(std::nullopt);
        if (engine::GameObject* slot = stone->gameObject().parent()) {
            slot->SetActive(false);
        }
    }
}

// Cases are tried from the most special to the general one, and a case that applies ends the
// handler. While the element can't be dropped the menu stays open and the drag goes on.
void RadialUIBehaviour::DragHandler(DragDropElementUIBehaviour& element) {
    if (!element.canDrop()) {
        return;
    }
    // A copy, not a reference: the calls below may change what the widget holds while the item is
    // still needed.
    const std::optional<MainManager::Item> item = ItemOf(element);
    std::optional<std::string> n;
    if (item) {
        n = item->name_id;
    }
    engine::GameObject* p = m_Press.Get();
    // An empty optional equals no text, so an element without an item passes by the comparisons
    // with `n`.
    if (n == "action_request_chop_tree") {
        HelpRequest();
        click(nullptr);
        return;
    }
    if (pressNameId == "outmap_mine") {
        const MapObjectsManager* manager = MapObjectsManager::Singleton();
        OutmapMineBehaviour* mine = p != nullptr ? p->GetComponentInChildren<OutmapMineBehaviour>(true) : nullptr;
        // The pressed object need not hold the mine itself; MineRow falls back to the manager's
        // mine in the same way.
        if (mine == nullptr && manager != nullptr) {
            mine = manager->mine.Get();
        }
        if (mine != nullptr && item) {
            mine->StartMine(*item);
        }
        click(nullptr);
        return;
    }
    if (pressNameId == "outmap_island_treasure") {
        // With a key amount of 1, a player who holds none gets the offer to buy and one who holds
        // a key digs. The menu closes after both.
        if (item && ProfileManager::ItemCount(item->name_id) < item->amount()) {
            ShowBuyTreasureKey();
        } else {
            IslandContainerBehaviour::FindTreasure();
        }
        click(nullptr);
        return;
    }
    if (n == "action_change_stone_animal") {
        // The same exchange as in StoneAnimalHandler, for when the action lies in an ordinary
        // slot.
        if (auto* animal = p != nullptr ? p->GetComponentInChildren<BaseAnimalBehaviour>(true) : nullptr) {
            animal->Exchange();
        }
        click(nullptr);
        return;
    }
    if (const MapObjectsManager* manager = MapObjectsManager::Singleton(); manager != nullptr && pressNameId) {
        const auto spot = manager->fishingSpotBehaviours.find(MapObjectsManager::GetMapId(*pressNameId));
        if (spot != manager->fishingSpotBehaviours.end() && spot->second) {
            FishingSpotBehaviour& fishing = *spot->second;
            // The order matters: room for one fillet is checked first, and && stops there if there
            // is none, so a lure is not taken from a player who couldn't store the catch.
            if (item && ProfileManager::HasPlaces(MainManager::Item("material_fish_fillet", 1), true) &&
                ProfileManager::TryTakeItem(*item, true)) {
                if (fishing.isUnlocked) {
                    fishing.Place(*n);
                } else {
                    MapObjectsManager::Unlock(spot->first, false, false);
                }
            }
            // The drop is used up even if the room or the lure was lacking; it must not reach the
            // cursor code below.
            click(nullptr);
            return;
        }
    }
    // Everything else is the tap router's: the item goes on the cursor and
    // is applied to the object.
    HudUIBehaviour* hud = Hud();
    if (hud == nullptr) {
        return;
    }
    if (n == "harvest" || n == "action_collect_from_animal") {
        CameraManager* camera = CameraManager::Singleton();
        // Collecting needs the camera to be pointing at the object that was clicked, so that
        // passing over a neighbour doesn't collect from it. The tutorial waives this. Other items
        // skip the test and go to `m_Press`.
        if (TutorialManager::m_IsTutorial() ||
            (camera != nullptr && m_ClickPress && camera->hitGameObject() == m_ClickPress.Get())) {
            if (camera != nullptr) {
                camera->slice(HudUIBehaviour::Slice::Collect);
            }
            p = m_ClickPress.Get();
        } else {
            n.reset();
            p = nullptr;
        }
    }
    // The name is selected before the click, because the click applies what is selected. Off the
    // object both are empty, which clears the selection.
    hud->selectedNameId(n);
    hud->clickSelected(p);
    if (p == nullptr) {
        // Away from the object: the next movement tries again.
        return;
    }
    // For animals the selection is dropped after the one use; for other objects the item stays on
    // the cursor when the menu closes.
    if (p->CompareTag("Animal") || p->CompareTag("RareAnimal")) {
        hud->selectedNameId(std::nullopt);
    }
    click(nullptr);
}

// Closes the menu even when the pressed object holds no animal, so a valid drop doesn't leave it
// hanging open.
void RadialUIBehaviour::StoneAnimalHandler(DragDropElementUIBehaviour& element) {
    if (!element.canDrop()) {
        return;
    }
    engine::GameObject* press = m_Press.Get();
    if (auto* animal = press != nullptr ? press->GetComponentInChildren<BaseAnimalBehaviour>(true) : nullptr) {
        animal->Exchange();
    }
    click(nullptr);
}

// A long press sets m_IsHelpTreeHint through OnHelpHintShowHandler; the click at its end only
// clears it, and the next tap sends the request.
void RadialUIBehaviour::HelpHandler() {
    if (m_IsHelpTreeHint) {
        // That tap ended the long press that showed the hint.
        m_IsHelpTreeHint = false;
        return;
    }
    HelpRequest();
    click(nullptr);
}

void RadialUIBehaviour::OnHelpHintShowHandler(engine::RectTransform* rect) {
    // Set before the hint is looked up, so the click that follows is swallowed even if no hint
    // could be shown.
    m_IsHelpTreeHint = true;
    const UIManager* ui = UIManager::Singleton();
    if (HintUIBehaviour* hint = ui != nullptr ? ui->hintUI.Get() : nullptr) {
        hint->Activate("action_request_chop_tree", rect, false, false);
    }
}

void RadialUIBehaviour::ShowBuyTreasureKey() {
    UIManager* ui = UIManager::Singleton();
    MessageDialogUIBehaviour* dialog = ui != nullptr ? ui->messageDialogUI.Get() : nullptr;
    const TreasureIslandBehaviour::Data* island = IslandContainerBehaviour::currentIslandData;
    // Without the dialog or the island's data the drop ends in a log line; DragHandler still
    // closes the menu afterwards.
    if (dialog == nullptr || !island) {
        engine::Log::Warning("radial menu: no dialog to offer the treasure key; nothing dug");
        return;
    }
    // The key's name is translated first and then put into the description. The dialog gets its
    // content and its button's action before Show opens it.
    dialog->SetBase("",
                    LocalizationManager::GetText("BUY_ISLAND_TREASURE_KEY_WINDOW_DESC",
                                                 LocalizationManager::GetText(island->treasureKeyLocaleName)),
                    LocalizationManager::GetText("NOTIFICATION_WINDOW_BUTTON_SHOW"), "", "",
                    [] { IslandContainerBehaviour::ReturnToFarm(true); }, {}, {}, {}, false, {}, "", true, 44, false,
                    nullptr);
    ui->Show("default_message_dialog");
}
