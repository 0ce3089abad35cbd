/*
 * Runs the production window for one bound building: its recipe list, its queue slots and the
 * ingredient train dragged onto them. Binding fills the list and slots, and SetProduct redraws the
 * details of the recipe in m_Product. A drop goes from EndHandler through MoveHandler to
 * PlaceBase, which sends the request and starts the icon's flight, and PlaceBaseCallback puts the
 * product in the queue. BuyMissing pays and enters at PlaceBase. m_Placement holds the step
 * reached, m_Placing locks the controls, and Update finishes flights that miss their deadline.
 * Initialize must run before a building is bound.
 */
#include "src/farm/production/ProductionUIBehaviour.h"

#include <algorithm>
#include <utility>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/scene/Animation.h"
#include "engine/scene/SpriteRenderer.h"
#include "engine/scene/Transform.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/RectTransformUtility.h"
#include "engine/ui/Text.h"
#include "src/bank/RubyApproveBehaviour.h"
#include "src/core/MainManager.h"
#include "src/core/MainManagerVocabulary.h"
#include "src/farm/map/CameraManager.h"
#include "src/farm/objects/BaseMapObjectBehaviour.h"
#include "src/farm/objects/DragDropElementUIBehaviour.h"
#include "src/farm/production/BaseProductionBehaviour.h"
#include "src/farm/production/BaseProductionBehaviourUpgradeInfo.h"
#include "src/farm/production/ProductionElementUIBehaviour.h"
#include "src/farm/production/ProductionElementUIBehaviour2.h"
#include "src/farm/production/ProductionHelpers.h"
#include "src/farm/production/ProductionUpgradeUIBehaviour.h"
#include "src/features/orders/DirigibleBehaviour.h"
#include "src/features/tutorial/TutorialManager.h"
#include "src/net/ProfileManager.h"
#include "src/net/api/WWWManager.h"
#include "src/outmap/storybook/OutmapStorybookBehaviour.h"
#include "src/outmap/storybook/StorybookListUIBehaviour.h"
#include "src/services/AudioManager.h"
#include "src/services/LocalizationManager.h"
#include "src/services/MainManagerFormatters.h"
#include "src/ui/ItemProgressElementUIBehaviour.h"
#include "src/ui/ScrollRectUIBehaviour.h"
#include "src/ui/UIManager.h"
#include "src/ui/hud/FlyingTextBehaviour.h"
#include "src/ui/hud/HudUIBehaviour.h"

namespace {

// Every visible slot beyond three moves the ingredients and the arrow this
// far to the left, so the train stays over the slots.
constexpr float kSlotShift = 50.0f;
// The full and level texts' outline.
constexpr engine::Color kFlyingOutline{178.0f / 255.0f, 78.0f / 255.0f, 12.0f / 255.0f, 1.0f};

using ProductionHelpers::Format;
using ProductionHelpers::Shown;

void Write(engine::Text* text, const std::string& value) {
    if (text != nullptr) {
        text->SetText(value);
    }
}

void Play(const char* sound) {
    // Sounds are dropped while the audio manager is absent or not yet initialized.
    if (AudioManager* audio = AudioManager::Singleton(); audio != nullptr && audio->isInitialized()) {
        audio->Play(sound);
    }
}

}  // namespace

// --- the registered window ------------------------------------------------------------

ProductionUIBehaviour* ProductionUIBehaviour::Registered() {
    // Each link may be missing: no UI manager, no window set there, or a window without this
    // component. All of them give null, so callers have one case to test.
    UIManager* ui = UIManager::Singleton();
    BaseUIBehaviour* window = ui != nullptr ? ui->productionUI.Get() : nullptr;
    return window != nullptr ? window->gameObject().GetComponent<ProductionUIBehaviour>() : nullptr;
}

void ProductionUIBehaviour::ClearBaseProductionBehaviour() {
    if (ProductionUIBehaviour* window = Registered()) {
        window->baseProductionBehaviour(nullptr);
    }
}

int ProductionUIBehaviour::ProductionTime(int time, const BaseProductionBehaviour::UpgradeInfo* upgrades) {
    // The queue's own rule, so the window never shows another time than the queue counts.
    return BaseProductionBehaviour::UpgradedTime(time, upgrades);
}

// --- start-up ---------------------------------------------------------------------------

void ProductionUIBehaviour::PreInitialize(BaseUIBehaviour& window) {
    baseUI = &window;
    if (!mainScrollRect || !dropArea) {
        BuildLook(window);
    }
}

void ProductionUIBehaviour::Initialize(BaseUIBehaviour& window) {
    baseUI = &window;
    // A second call would subscribe every handler again, and one tap would then act twice.
    if (m_Wired) {
        return;
    }
    m_Wired = true;
    if (!mainScrollRect || !dropArea) {
        BuildLook(window);
    }
    const engine::Ref<ProductionUIBehaviour> self(this);
    m_Subscriptions.push_back(window.HideAction.Subscribe([self] {
        if (ProductionUIBehaviour* production = self.Get()) {
            production->OnHide();
        }
    }));
    if (ScrollRectUIBehaviour* list = mainScrollRect.Get()) {
        // The list is dragged only while the train stands at home.
        list->IsInteractableCheckMethod = [self] {
            const ProductionUIBehaviour* production = self.Get();
            if (production == nullptr || production->m_Placing) {
                return false;
            }
            // The first train element stands for the whole train. Without a train the list stays
            // draggable.
            const DragDropElementUIBehaviour* first = production->GetElementByNumber(0);
            return first == nullptr || first->isIdle();
        };
        if (!list->isInited()) {
            list->Initialize();
        }
    }
    m_ItemsElements.clear();
    std::vector<DragDropElementUIBehaviour*> train =
        window.gameObject().GetComponentsInChildren<DragDropElementUIBehaviour>(true);
    for (int j = 0; j < static_cast<int>(train.size()); ++j) {
        DragDropElementUIBehaviour* element = train[static_cast<std::size_t>(j)];
        // The index given here is also the position in m_ItemsElements, and SetProduct uses it to
        // pick the ingredient: element 1 shows consume[1]. Keep the two in step if the collecting
        // order changes.
        element->Initialize(j, train);
        element->flyTime = 0.55f;
        // The areas are filled in only where the element has none of its own, so a value set in
        // the element's body wins.
        if (!element->dropArea) {
            element->dropArea = dropArea;
        }
        if (!element->moveArea) {
            element->moveArea = dropArea;
        }
        element->IsInteractableCheckMethod = [self] {
            const ProductionUIBehaviour* production = self.Get();
            return production != nullptr && production->CheckHandler();
        };
        element->BeginCallback = [self](DragDropElementUIBehaviour& e) {
            if (ProductionUIBehaviour* production = self.Get()) {
                production->BeginHandler(e);
            }
        };
        element->DragCallback = [self](DragDropElementUIBehaviour& e) {
            if (ProductionUIBehaviour* production = self.Get()) {
                production->DragHandler(e);
            }
        };
        element->EndActionCheckMethod = [self](DragDropElementUIBehaviour& e) {
            ProductionUIBehaviour* production = self.Get();
            return production != nullptr && production->EndHandler(e);
        };
        // Every element of the train reports its landing here, so one drop can call MoveHandler
        // several times; the sent mark lets just one of them start the production.
        element->MoveCallback = [self] {
            if (ProductionUIBehaviour* production = self.Get()) {
                production->MoveHandler();
            }
        };
        m_ItemsElements.emplace_back(element);
    }
    m_SlotElements.clear();
    int number = 0;
    for (ProductionElementUIBehaviour2* slot :
         window.gameObject().GetComponentsInChildren<ProductionElementUIBehaviour2>(true)) {
        slot->window = this;
        // Numbers follow the order in which the slots are found and equal their index in
        // m_SlotElements. BeginHandler and SlotImageRect rely on that when they use the building's
        // free slot number as an index.
        slot->Initialize(number++);
        m_SlotElements.emplace_back(slot);
    }
    if (MainManager* root = MainManager::Singleton()) {
        m_Subscriptions.push_back(root->OnLeveledUp.Subscribe([self](int) {
            ProductionUIBehaviour* production = self.Get();
            BaseUIBehaviour* shown = production != nullptr ? production->baseUI.Get() : nullptr;
            // A hidden window needs no refresh here, because binding a building reads the recipe
            // list again.
            if (shown != nullptr && shown->isActive()) {
                production->RefreshRecipes();
            }
        }));
    }
    if (engine::Button* upgrade = upgradeButton.Get()) {
        m_Subscriptions.push_back(upgrade->onClick().Subscribe([self] {
            if (ProductionUIBehaviour* production = self.Get()) {
                production->OnUpgradeClick();
            }
        }));
    }
    if (engine::Button* storybook = gotoStorybookButton.Get()) {
        m_Subscriptions.push_back(storybook->onClick().Subscribe([self] {
            if (ProductionUIBehaviour* production = self.Get()) {
                production->OnStorybookClick();
            }
        }));
    }
    if (RubyApproveBehaviour* approve = rubyApproveBehaviour.Get()) {
        approve->Initialize([self] {
            if (ProductionUIBehaviour* production = self.Get()) {
                production->BuyMissing();
            }
        });
    }
    Write(missingText.Get(), LocalizationManager::GetText("PRODUCTION_WINDOW_MISSING_TEXT"));
    if (DragDropElementUIBehaviour* first = GetElementByNumber(0)) {
        // The panel that shifts is two levels above the first element. Its position is recorded
        // once, before SetProduct first moves it, so that each later shift is measured from the
        // same place.
        engine::GameObject* home = first->gameObject().parent();
        engine::GameObject* panel = home != nullptr ? home->parent() : nullptr;
        if (panel != nullptr) {
            m_ProductsPanel = engine::RectTransform::Of(*panel);
            m_ProductsPanelDefaultPosition = m_ProductsPanel->anchoredPosition();
        }
    }
    if (engine::RectTransform* panel = animatedArrowPanel.Get()) {
        m_AnimatedArrowPanelDefaultPosition = panel->anchoredPosition();
    }
    if (engine::GameObject* pointer = arrow.Get()) {
        m_ArrowAnimation = pointer->GetComponentInChildren<engine::Animation>(true);
    }
}

// --- binding --------------------------------------------------------------------------------

void ProductionUIBehaviour::Unbind() {
    // The subscription goes first, so changes of the old building no longer redraw a window that
    // is letting go of it.
    m_OnChanged = {};
    BaseProductionBehaviour* bound = m_BaseProductionBehaviour.Get();
    const ScrollRectUIBehaviour* list = mainScrollRect.Get();
    // Stores the shown recipe's index in the building, so the next opening can return to it: the
    // third name is stored as 2. While the list moves, m_Product may lag behind the list, so the
    // number already stored is kept.
    if (bound != nullptr && m_Product && (list == nullptr || !list->isMoving())) {
        const auto at = std::find(m_MainScrollRectNameIds.begin(), m_MainScrollRectNameIds.end(), m_Product->name_id);
        if (at != m_MainScrollRectNameIds.end()) {
            bound->uiProductNumber = static_cast<int>(at - m_MainScrollRectNameIds.begin());
        }
    }
    m_BaseProductionBehaviour = nullptr;
    ResetRubyButtons();
}

// Resets the approve state of the missing-ingredients button and of the slots' ruby buttons, so
// that it does not carry over to the next building. Slots without such a button are skipped.
void ProductionUIBehaviour::ResetRubyButtons() {
    if (RubyApproveBehaviour* approve = rubyApproveBehaviour.Get()) {
        approve->ResetState();
    }
    for (const auto& ref : m_SlotElements) {
        ProductionElementUIBehaviour2* slot = ref.Get();
        if (RubyApproveBehaviour* approve = slot != nullptr ? slot->rubyApproveBehaviour.Get() : nullptr) {
            approve->ResetState();
        }
    }
}

void ProductionUIBehaviour::baseProductionBehaviour(BaseProductionBehaviour* building) {
    // Initialization must be complete before anything is bound, because the refreshes below walk
    // the train and slot lists that Initialize fills.
    if (BaseUIBehaviour* window = baseUI.Get()) {
        window->CheckIsInitialized();
    }
    // Must run before the new building is stored: it writes the shown recipe's position into the
    // old one. With a null building this is all the method does, and the window itself is not
    // closed.
    Unbind();
    if (building == nullptr) {
        return;
    }
    m_BaseProductionBehaviour = building;
    const engine::Ref<ProductionUIBehaviour> self(this);
    m_OnChanged = building->OnChanged.Subscribe([self](bool speedUp, bool isAuto) {
        if (ProductionUIBehaviour* production = self.Get()) {
            production->OnChange(speedUp, isAuto);
        }
    });
    // Cleared so that the previous building's recipe is not kept. RefreshSlots then draws the
    // details empty until ChooseRecipe or the list supplies a recipe.
    m_Product.reset();
    RefreshRecipes();
    RefreshSlots();
    CameraManager* camera = CameraManager::Singleton();
    BaseUIBehaviour* window = baseUI.Get();
    if (window != nullptr && !window->isActive()) {
        if (UIManager* ui = UIManager::Singleton()) {
            ui->Show(window->gameObject().name());
        }
        if (camera != nullptr) {
            // The zoom is recorded only when the window opens and before the camera moves below.
            // Rebinding an open window would otherwise record the close-up, and OnHide would
            // restore that instead of the player's zoom.
            m_TempOrthographicSize = camera->orthographicSize();
        }
    }
    const BaseMapObjectBehaviour* base = building->baseMapObjectBehaviour.Get();
    Write(titleText.Get(), base != nullptr ? LocalizationManager::GetTextByNameId(base->name_id(), false) : std::string());
    if (camera != nullptr && base != nullptr && base->spriteRenderer) {
        camera->StartMoveAfterProductionWindow(base->spriteRenderer->bounds().center, {},
                                               CameraManager::minOrthographicSize(), 0.0f, 1.0f, false, -1.0f, 1.0f);
    }
    Shown(upgradePanel.Get(), DirigibleBehaviour::m_IsUnlocked());
    ChooseRecipe(*building);
    const BaseProductionBehaviour::UpgradeInfo* upgrades = building->upgradeInfo().get();
    // The Coins entry decides whether flags can show at all. Without it all three stay off,
    // whatever the other entries say; with it each flag follows its own isUpgraded.
    const bool hasFlags = upgrades != nullptr && upgrades->Find(BaseProductionBehaviour::UpgradeInfoType::Coins) != nullptr;
    const auto bought = [upgrades](BaseProductionBehaviour::UpgradeInfoType type) {
        const BaseProductionBehaviour::UpgradeInfoItem* item = upgrades != nullptr ? upgrades->Find(type) : nullptr;
        return item != nullptr && item->isUpgraded;
    };
    Shown(flagYellow.Get(), hasFlags && bought(BaseProductionBehaviour::UpgradeInfoType::Coins));
    Shown(flagViolet.Get(), hasFlags && bought(BaseProductionBehaviour::UpgradeInfoType::Experience));
    Shown(flagBlue.Get(), hasFlags && bought(BaseProductionBehaviour::UpgradeInfoType::Time));
}

// Picks the recipe to open with: the searched name if this building makes it, else the number the
// building remembers, else the first position. With 6 recipes, a search found at index 4 gives 4,
// and a remembered 8 with no search gives 0.
void ProductionUIBehaviour::ChooseRecipe(BaseProductionBehaviour& building) {
    const auto& names = m_MainScrollRectNameIds;
    const int count = static_cast<int>(names.size());
    const auto searched = std::find(names.begin(), names.end(), search_name_id);
    const bool useSearch = !search_name_id.empty() && searched != names.end();
    std::optional<std::string> chosen;
    if (useSearch) {
        chosen = *searched;
    } else if (building.uiProductNumber >= 0 && building.uiProductNumber < count) {
        chosen = names[static_cast<std::size_t>(building.uiProductNumber)];
    }
    if (chosen) {
        if (const auto record = MainManager::products_info.find(*chosen); record != MainManager::products_info.end()) {
            // Comes before the list is moved below, because product() ignores calls while the list
            // is moving.
            product(record->second);
        }
    }
    int position = useSearch ? static_cast<int>(searched - names.begin()) : building.uiProductNumber;
    if (position < 0 || position >= count) {
        position = 0;
    }
    if (ScrollRectUIBehaviour* list = mainScrollRect.Get()) {
        // The list is first put at -2, before its first element, and then sent to the chosen
        // position, so it scrolls in from the front even if it already stood there.
        list->InstantSetItemPosition(-2);
        list->MoveToElement(position);
    }
    building.uiProductNumber = position;
    // A search counts for one opening. Left set, it would override the remembered recipe at later
    // bindings too.
    search_name_id.clear();
}

void ProductionUIBehaviour::RefreshRecipes() {
    const BaseProductionBehaviour* building = m_BaseProductionBehaviour.Get();
    const BaseMapObjectBehaviour* base = building != nullptr ? building->baseMapObjectBehaviour.Get() : nullptr;
    // The names are replaced before the count is passed on, since list elements look up their
    // recipe in the window's names by number. Without a building the list becomes empty.
    m_MainScrollRectNameIds =
        base != nullptr ? MainManager::GetRecipeListForProduction(base->name_id()) : std::vector<std::string>{};
    if (ScrollRectUIBehaviour* list = mainScrollRect.Get()) {
        list->realElementsCount(static_cast<int>(m_MainScrollRectNameIds.size()));
    }
}

// Rebinds each slot to the current building, which hides them all when there is none. SetProduct
// follows even for the same recipe, because stock, upgrades and the number of slots may have
// changed since it was drawn.
void ProductionUIBehaviour::RefreshSlots() {
    BaseProductionBehaviour* building = m_BaseProductionBehaviour.Get();
    for (const auto& ref : m_SlotElements) {
        if (ProductionElementUIBehaviour2* slot = ref.Get()) {
            slot->baseProductionBehaviour(building);
        }
    }
    SetProduct(m_Product);
}

void ProductionUIBehaviour::OnChange(bool /*speedUp*/, bool /*isAuto*/) { RefreshSlots(); }

// --- the shown recipe -------------------------------------------------------------------

void ProductionUIBehaviour::product(const std::optional<ProductBehaviour::Info>& recipe) {
    // Elements passing the selection point during a scroll would each become the shown recipe in
    // turn, so calls are ignored until the list rests; Update then offers the selected one again.
    const ScrollRectUIBehaviour* list = mainScrollRect.Get();
    if (list != nullptr && list->isMoving()) {
        return;
    }
    // Recipes are compared by name_id alone. Selected elements call this repeatedly, so an equal
    // recipe must return before the full redraw.
    const bool same = recipe.has_value() == m_Product.has_value() && (!recipe || recipe->name_id == m_Product->name_id);
    if (same) {
        return;
    }
    SetProduct(recipe);
}

// Redraws everything that depends on the recipe, without the checks of product(). The slot and
// placement code passes m_Product itself to refresh the same recipe, so changed has to be worked
// out before the assignment.
void ProductionUIBehaviour::SetProduct(const std::optional<ProductBehaviour::Info>& recipe) {
    const bool changed = recipe.has_value() != m_Product.has_value() || (recipe && recipe->name_id != m_Product->name_id);
    m_Product = recipe;
    m_Rubies = 0;
    m_HasLvl = recipe.has_value() && ProfileManager::level() >= recipe->lvl;
    m_IsNotBlockByStorybook = recipe.has_value() && OutmapStorybookBehaviour::Info::IsRecipeUnlockedByStory(recipe->name_id);
    // Level is judged before story: a recipe failing both shows the level text, and the storybook
    // button appears only once the level is reached.
    const bool blockedByStory = recipe.has_value() && !m_IsNotBlockByStorybook;
    Write(nameText.Get(), recipe ? LocalizationManager::GetTextByNameId(recipe->name_id, false) : std::string());
    Write(ownText.Get(),
          recipe ? Format("PRODUCTION_WINDOW_OWN_TEXT", std::to_string(ProfileManager::ItemCount(recipe->name_id)))
                 : std::string());
    Shown(clockImage.Get(), m_HasLvl && !blockedByStory);
    Shown(gotoStorybookButton.Get(), m_HasLvl && blockedByStory);
    if (!recipe) {
        Shown(descDefaultText.Get(), false);
        Shown(descLockedText.Get(), false);
    } else if (!m_HasLvl) {
        Write(descLockedText.Get(), Format("PRODUCTION_WINDOW_LEVEL_TEXT", std::to_string(recipe->lvl)));
        Shown(descLockedText.Get(), true);
        Shown(descDefaultText.Get(), false);
    } else if (!blockedByStory) {
        const BaseProductionBehaviour* building = m_BaseProductionBehaviour.Get();
        // Uses the bound building's upgrades, so the same recipe can show different times in two
        // buildings.
        const int time = ProductionTime(recipe->time, building != nullptr ? building->upgradeInfo().get() : nullptr);
        Write(descDefaultText.Get(), MainManager::SecondsAuto2MaxNoLeadingZeroes(time));
        Shown(descDefaultText.Get(), true);
        Shown(descLockedText.Get(), false);
    } else {
        Write(descLockedText.Get(),
              Format("STORYBOOK_RECIPE_UNLOCK_DESC", LocalizationManager::GetTextByNameId(recipe->name_id, false)));
        Shown(descLockedText.Get(), true);
        Shown(descDefaultText.Get(), false);
    }
    for (std::size_t j = 0; j < m_ItemsElements.size(); ++j) {
        DragDropElementUIBehaviour* element = m_ItemsElements[j].Get();
        ItemProgressElementUIBehaviour* widget =
            element != nullptr ? element->itemProgressElementUIBehaviour.Get() : nullptr;
        if (widget == nullptr) {
            continue;
        }
        std::optional<MainManager::Item> ingredient;
        // Elements beyond the ingredient list are given no item. With 2 ingredients and 4
        // elements, elements 0 and 1 are filled, while 2 and 3 are emptied and so keep nothing of
        // the former recipe.
        if (recipe && j < recipe->consume.size()) {
            ingredient = recipe->consume[j];
        }
        // While a dropped train is being placed the widget is told the ingredient's full amount
        // through hasDec; otherwise it gets 0. It is set before SetItem, together with which it
        // describes the new state.
        widget->hasDec = ingredient && m_ProductDec ? ingredient->amount() : 0;
        widget->SetItem(ingredient);
        if (changed) {
            // Only a new recipe sends the train home. A refresh of the same recipe, such as
            // EndHandler's or one after a building change, would otherwise pull the elements out
            // of their flight.
            element->ResetDefaultPosition(true);
        }
        // Adds up what the missing ingredients cost: parts of 0, 3 and 2 rubies give 5. A sum
        // above 0 shows the missing panel and makes EndHandler refuse the drop.
        m_Rubies += widget->needRubies();
    }
    const bool open = m_HasLvl && !blockedByStory;
    Shown(missingPanel.Get(), m_Rubies > 0 && open);
    // During the tutorial the arrow is left as it is, so nothing here switches it on or off.
    if (!TutorialManager::m_IsTutorial()) {
        const bool ready = m_Rubies == 0 && open;
        Shown(arrow.Get(), ready);
        if (engine::Animation* animation = m_ArrowAnimation.Get(); animation != nullptr && ready) {
            animation->Play();
        }
    }
    Write(buyText.Get(), std::to_string(m_Rubies));
    if (!recipe) {
        return;
    }
    const BaseProductionBehaviour* building = m_BaseProductionBehaviour.Get();
    int visible = 0;
    if (building != nullptr && building->info()) {
        const int maxSlots = building->info()->maxSlots();
        // Counts the slots on screen: the open ones plus the locked next one, up to the maximum.
        // With 3 of 6 open, 4 are visible and the shift is 50; with 6 of 6 it is 150; with 2 open,
        // 3 are visible and nothing moves.
        visible = building->slots() < maxSlots ? building->slots() + 1 : maxSlots;
    }
    const float shift = static_cast<float>(visible < 4 ? 0 : visible - 3) * kSlotShift;
    if (engine::RectTransform* panel = m_ProductsPanel.Get()) {
        // Set from the recorded default, not from the current position, so repeated redraws do not
        // push the panel further left.
        panel->SetAnchoredPosition({m_ProductsPanelDefaultPosition.x - shift, m_ProductsPanelDefaultPosition.y});
    }
    if (engine::RectTransform* panel = animatedArrowPanel.Get()) {
        panel->SetAnchoredPosition(
            {m_AnimatedArrowPanelDefaultPosition.x - shift, m_AnimatedArrowPanelDefaultPosition.y});
    }
}

// --- refusals ----------------------------------------------------------------------------

void ProductionUIBehaviour::ShowFlyingText(const std::string& text, int fontSize) {
    UIManager* ui = UIManager::Singleton();
    if (HudUIBehaviour* hud = ui != nullptr ? ui->hudUI.Get() : nullptr) {
        hud->InstateFlying(text, &gameObject(), {}, FlyingTextBehaviour::defaultTextColor(), kFlyingOutline,
                           {1.0f, -1.0f}, fontSize, 0.0f, 0.0f, std::string());
    }
}

// Tells whether a product can be queued and, if not, shows the full text itself. Because of that
// side effect callers ask it last, when nothing else stands in the way. A missing building counts
// as full.
bool ProductionUIBehaviour::hasEmptySlot() {
    const BaseProductionBehaviour* building = m_BaseProductionBehaviour.Get();
    if (building != nullptr && building->hasFreeSlots()) {
        return true;
    }
    ShowFlyingText(LocalizationManager::GetText("MAP_OBJECT_FLYUP_TEXT_PRODUCTION_IS_FULL"),
                   LocalizationManager::isCJKLang() ? 40 : 50);
    return false;
}

// Returns true when the player's level is high enough for the shown recipe. False comes with the
// flying level text, which names level 0 when no recipe is shown.
bool ProductionUIBehaviour::IsBlockByLevel() {
    if (m_Product && ProfileManager::level() >= m_Product->lvl) {
        return true;
    }
    ShowFlyingText(Format("PRODUCTION_WINDOW_LEVEL_TEXT", std::to_string(m_Product ? m_Product->lvl : 0)), 60);
    return false;
}

// --- the ingredient train ---------------------------------------------------------------------

bool ProductionUIBehaviour::CheckHandler() const {
    const ScrollRectUIBehaviour* list = mainScrollRect.Get();
    // A list that is idle or moving passes; in any other state, such as under the player's finger,
    // the train cannot be picked up.
    const bool listStill = list == nullptr || list->isIdle() || list->isMoving();
    return listStill && !m_Placing && m_BaseProductionBehaviour;
}

// Remembers the slot that will receive the product and its scale for the length of the drag.
// m_EmptySlot becomes -1 when the queue is full or the free slot has no element here, and
// DragHandler and EndHandler then leave the slots alone.
void ProductionUIBehaviour::BeginHandler(DragDropElementUIBehaviour& /*element*/) {
    const BaseProductionBehaviour* building = m_BaseProductionBehaviour.Get();
    m_EmptySlot = building != nullptr && building->hasFreeSlots() ? building->freeSlot() : -1;
    if (m_EmptySlot >= 0 && m_EmptySlot < static_cast<int>(m_SlotElements.size())) {
        if (ProductionElementUIBehaviour2* slot = m_SlotElements[static_cast<std::size_t>(m_EmptySlot)].Get()) {
            m_EmptySlotDefaultScale = engine::Transform::Of(slot->gameObject())->localScale();
            return;
        }
    }
    m_EmptySlot = -1;
}

void ProductionUIBehaviour::DragHandler(DragDropElementUIBehaviour& element) {
    if (m_EmptySlot < 0 || m_EmptySlot >= static_cast<int>(m_SlotElements.size())) {
        return;
    }
    if (ProductionElementUIBehaviour2* slot = m_SlotElements[static_cast<std::size_t>(m_EmptySlot)].Get()) {
        // The growth is added to the scale saved at the start of the drag. Adding it to the
        // current scale would enlarge the slot with every drag event.
        const float grow = element.canDrop() ? dropIncrease : 0.0f;
        engine::Transform::Of(slot->gameObject())
            ->SetLocalScale(m_EmptySlotDefaultScale + engine::Vector3{grow, grow, grow});
    }
}

bool ProductionUIBehaviour::EndHandler(DragDropElementUIBehaviour& element) {
    if (m_EmptySlot >= 0 && m_EmptySlot < static_cast<int>(m_SlotElements.size())) {
        if (ProductionElementUIBehaviour2* slot = m_SlotElements[static_cast<std::size_t>(m_EmptySlot)].Get()) {
            // The scale is restored before any refusal below, so a rejected drop does not leave
            // the slot enlarged.
            engine::Transform::Of(slot->gameObject())->SetLocalScale(m_EmptySlotDefaultScale);
        }
    }
    BaseProductionBehaviour* building = m_BaseProductionBehaviour.Get();
    if (!element.canDrop() || building == nullptr || m_Placing || !m_Product) {
        return false;
    }
    // The order matters for the messages: a level refusal shows its own text and stops there,
    // story and missing ingredients refuse silently, and the full text appears only if the queue
    // is the one obstacle left.
    if (!IsBlockByLevel() || !m_IsNotBlockByStorybook || m_Rubies >= 1 || !hasEmptySlot()) {
        return false;
    }
    // Set before the redraw, which reads it to tell the widgets how much the placement uses up.
    m_ProductDec = true;
    SetProduct(m_Product);
    SetPlacing(true);
    DragDropElementUIBehaviour* first = GetElementByNumber(0);
    const double flight = first != nullptr ? static_cast<double>(first->flyTime) : 0.0;
    // The deadline covers the train's flight plus a grace, measured in unscaled time so that a
    // changed time scale does not stretch it. The new id tells this placement's callbacks from
    // earlier ones.
    m_Placement = Placement{++m_LastPlacement, engine::Ref<BaseProductionBehaviour>(building), m_Product->name_id,
                            false, false, engine::Time::unscaledTime() + flight + kFlightGrace};
    return true;
}

void ProductionUIBehaviour::MoveHandler() {
    // Only the placement's own first landing starts it.
    if (m_Placement && !m_Placement->sent) {
        PlaceBase(false);
    }
}

// Sends the request for the pending placement and starts the recipe icon's flight to its slot. The
// product joins the building's queue only in PlaceBaseCallback, after the landing or the deadline.
void ProductionUIBehaviour::PlaceBase(bool bought) {
    if (!m_Placement) {
        return;
    }
    BaseProductionBehaviour* building = m_Placement->building.Get();
    const BaseMapObjectBehaviour* base = building != nullptr ? building->baseMapObjectBehaviour.Get() : nullptr;
    if (base == nullptr) {
        // The building went before anything was sent: nothing to start.
        EndPlacement();
        return;
    }
    // Read before the product is queued, while it still names the slot the product will take; it
    // serves as the flight's target.
    const int slot = building->freeSlot();
    WWWManager::Singleton().Start_Production(base->map_id, m_Placement->recipe, bought);
    // From here on MoveHandler ignores further landings, so the request goes out once, and OnHide
    // finishes the placement instead of dropping it.
    m_Placement->sent = true;
    m_Placement->bought = bought;
    // Replaces the first deadline with one for the second flight. It is set before the HUD is
    // looked up, so it also holds when there is no icon to fly.
    m_Placement->deadline = engine::Time::unscaledTime() + static_cast<double>(flyRecipeTime) + kFlightGrace;
    Play("production_fly");
    UIManager* ui = UIManager::Singleton();
    HudUIBehaviour* hud = ui != nullptr ? ui->hudUI.Get() : nullptr;
    if (hud == nullptr) {
        return;  // the deadline places it
    }
    MovingUIBehaviour::Data data;
    data.name_id = m_Placement->recipe;
    data.startRectTransform = placeStartArea;
    data.endRectTransform = SlotImageRect(slot);
    data.withSize = true;
    data.mute = true;
    // The icon is only for show here: the product goes into the building's queue, not into the
    // inventory.
    data.needAddToInventory = false;
    data.flyTime = flyRecipeTime;
    const engine::Ref<ProductionUIBehaviour> self(this);
    // The callback keeps the id rather than the placement, so a landing that comes after the
    // placement was finished or replaced does nothing.
    const std::uint64_t id = m_Placement->id;
    data.callback = [self, id] {
        if (ProductionUIBehaviour* production = self.Get()) {
            production->PlaceBaseCallback(id);
        }
    };
    hud->InstateMovingBaseWithCallback(std::move(data));
}

void ProductionUIBehaviour::PlaceBaseCallback(std::uint64_t placement) {
    if (!m_Placement || m_Placement->id != placement || !m_Placement->sent) {
        return;  // an earlier placement's late landing, or one already done
    }
    // The placement is copied and cleared before the building is touched, so code that calls back
    // into the window during PlaceProduct finds none pending and cannot finish it twice.
    // m_ProductDec is cleared too, before the redraw below reads it.
    const Placement done = *m_Placement;
    m_Placement.reset();
    m_ProductDec = false;
    BaseProductionBehaviour* building = done.building.Get();
    if (building != nullptr) {
        building->PlaceProduct(done.recipe, done.bought);
    }
    // RefreshSlots already ends with SetProduct. If another building is bound by now, its slots
    // are unaffected and only the recipe details need redrawing.
    if (building != nullptr && building == m_BaseProductionBehaviour.Get()) {
        RefreshSlots();
    } else {
        SetProduct(m_Product);
    }
    Play("production_add");
    SetPlacing(false);
}

// Abandons a placement for which no request was sent. The flags are cleared before the redraw, so
// the ingredients show their full amounts again and the controls are released.
void ProductionUIBehaviour::EndPlacement() {
    m_Placement.reset();
    m_ProductDec = false;
    SetPlacing(false);
    SetProduct(m_Product);
}

void ProductionUIBehaviour::BuyMissing() {
    if (m_Placing || !m_Product) {
        return;
    }
    BaseProductionBehaviour* building = m_BaseProductionBehaviour.Get();
    // The free slot is checked before any rubies are taken, so a full queue costs the player
    // nothing.
    if (building == nullptr || !hasEmptySlot()) {
        return;
    }
    if (!ProfileManager::TryTakeItem("ruby", m_Rubies, true)) {
        Hide();
        return;
    }
    // The bought ingredients are added to the player's items before the production starts, since
    // the recipe consumes them like gathered ones. NeedItems is given the whole consume list.
    ProfileManager::AddItems(ProfileManager::NeedItems(m_Product->consume), 0);
    SetPlacing(true);
    m_Placement = Placement{++m_LastPlacement, engine::Ref<BaseProductionBehaviour>(building), m_Product->name_id,
                            true, false, engine::Time::unscaledTime() + kFlightGrace};
    // There is no ingredient flight to wait for, so PlaceBase is called directly; the deadline set
    // above lasts only until it sets its own.
    PlaceBase(true);
}

// Gives the icon's target rectangle, or null when the slot number is out of range or the slot has
// no image.
engine::RectTransform* ProductionUIBehaviour::SlotImageRect(int slot) const {
    if (slot < 0 || slot >= static_cast<int>(m_SlotElements.size())) {
        return nullptr;
    }
    const ProductionElementUIBehaviour2* element = m_SlotElements[static_cast<std::size_t>(slot)].Get();
    engine::Image* image = element != nullptr ? element->itemImage.Get() : nullptr;
    return image != nullptr ? &image->rectTransform() : nullptr;
}

void ProductionUIBehaviour::Update() {
    // The list's last placement of a scripted move comes while it still
    // moves, when the shown recipe is not taken; once it rests, the element
    // at the selection point is the shown recipe.
    if (const ScrollRectUIBehaviour* list = mainScrollRect.Get(); list != nullptr && list->isIdle()) {
        for (int i = 0; i < list->poolSize(); ++i) {
            const auto* element = dynamic_cast<const ProductionElementUIBehaviour*>(list->GetElement(i));
            // An element without a recipe is passed over, so this loop does not clear the shown
            // recipe. Once the right one is shown, product() returns early, and running this on
            // each update costs little.
            if (element != nullptr && element->isSelected() && element->product()) {
                product(element->product());
                break;
            }
        }
    }
    // A flight that never lands does not hold the window: past its time
    // and a grace the placement goes on as if it had landed.
    if (!m_Placement || engine::Time::unscaledTime() < m_Placement->deadline) {
        return;
    }
    // The sent mark tells which flight is overdue. Before sending, MoveHandler sends the request
    // and sets a new deadline; after it, PlaceBaseCallback queues the product. A placement that
    // loses both flights therefore passes through here twice.
    if (!m_Placement->sent) {
        engine::Log::Warning("production window: the ingredients' flight never landed; placing without it");
        MoveHandler();
    } else {
        engine::Log::Warning("production window: the recipe's flight never landed; placing without it");
        PlaceBaseCallback(m_Placement->id);
    }
}

// --- other buttons -----------------------------------------------------------------------------

void ProductionUIBehaviour::OnUpgradeClick() {
    BaseProductionBehaviour* building = m_BaseProductionBehaviour.Get();
    const BaseMapObjectBehaviour* base = building != nullptr ? building->baseMapObjectBehaviour.Get() : nullptr;
    UIManager* ui = UIManager::Singleton();
    BaseUIBehaviour* upgradeWindow = ui != nullptr ? ui->productionUpgradeUI.Get() : nullptr;
    ProductionUpgradeUIBehaviour* upgrade =
        upgradeWindow != nullptr ? upgradeWindow->gameObject().GetComponent<ProductionUpgradeUIBehaviour>() : nullptr;
    if (base == nullptr || upgrade == nullptr || m_Placing) {
        return;
    }
    // The upgrade window gets its data before this one closes, because closing unbinds the
    // building. block_curtain_hide is likewise set before Hide, so that it is already in force
    // while the windows change.
    upgrade->Set(base->name_id(), building->upgradeInfo());
    MainManager::block_curtain_hide = true;
    Hide();
    ui->Show(upgradeWindow->gameObject().name());
}

void ProductionUIBehaviour::OnStorybookClick() {
    if (!m_Product || m_Placing) {
        return;
    }
    // A copy, so the name does not depend on what closing the window does to m_Product. The search
    // name is set before the storybook help is opened, which lets the list find it there.
    const std::string recipe = m_Product->name_id;
    Hide();
    StorybookListUIBehaviour::searchStoryName = recipe;
    TutorialManager::ShowHelp(std::string(MainManager::NAME_ID_STORYBOOK));
}

// m_Placing is the shared lock: while it is set, the recipe list and the train refuse input, and
// the upgrade, storybook and ruby handlers return early. Each path that sets it must reach
// PlaceBaseCallback or EndPlacement, which clear it.
void ProductionUIBehaviour::SetPlacing(bool placing) {
    m_Placing = placing;
    // The window's back button closes it; not while a recipe is placed.
    if (BaseUIBehaviour* window = baseUI.Get()) {
        if (engine::Button* back = window->backButton.Get()) {
            back->SetInteractable(!placing);
        }
    }
}

void ProductionUIBehaviour::Hide() {
    // An inactive window is left alone, so calling this twice does not run the hide handling
    // again.
    if (BaseUIBehaviour* window = baseUI.Get(); window != nullptr && window->isActive()) {
        window->Hide();
    }
}

void ProductionUIBehaviour::OnHide() {
    // A placement whose request went out is finished now, so the building
    // holds what the server holds; one not yet sent is dropped.
    if (m_Placement) {
        if (m_Placement->sent) {
            PlaceBaseCallback(m_Placement->id);
        } else {
            EndPlacement();
        }
    }
    BaseProductionBehaviour* building = m_BaseProductionBehaviour.Get();
    const BaseMapObjectBehaviour* base = building != nullptr ? building->baseMapObjectBehaviour.Get() : nullptr;
    CameraManager* camera = CameraManager::Singleton();
    // Returns the camera to the zoom recorded at opening; a size of 0 or less means none was
    // recorded. This needs the bound building for its centre, so it has to come before Unbind.
    if (camera != nullptr && base != nullptr && base->spriteRenderer && m_TempOrthographicSize > 0.0f) {
        camera->StartMoveAfterProductionWindow(base->spriteRenderer->bounds().center, {}, m_TempOrthographicSize, 0.0f,
                                               1.0f, false, -1.0f, 1.0f);
    }
    Unbind();
}

// Drops the building's subscription and the window's own, so neither calls into a destroyed
// component.
void ProductionUIBehaviour::OnDestroy() {
    m_OnChanged = {};
    m_Subscriptions.clear();
}

// --- read by others ---------------------------------------------------------------------------------

ProductionElementUIBehaviour2* ProductionUIBehaviour::firstSlot() const {
    return m_SlotElements.empty() ? nullptr : m_SlotElements.front().Get();
}

// Returns null for a number outside the train, so callers can ask for element 0 without first
// checking that a train exists.
DragDropElementUIBehaviour* ProductionUIBehaviour::GetElementByNumber(int j) const {
    if (j < 0 || j >= static_cast<int>(m_ItemsElements.size())) {
        return nullptr;
    }
    return m_ItemsElements[static_cast<std::size_t>(j)].Get();
}
