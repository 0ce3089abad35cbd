/*
 * Builds and drives the window that shows what the silo or the barn holds and starts the upgrade
 * of its building. BuildLook creates the widgets once and Initialize wires the clicks and the show
 * and hide events. Each tab change ends in TabUpdate, which refills the list and rechecks the
 * upgrade button. ShowFor only notes the wanted tab, and the show event applies it. OnUpgradeClick
 * passes control to the upgrade window with two callbacks, one to come back and one to buy.
 * Callbacks look their targets up through a Ref when they run and skip those that are gone.
 */
#include "src/farm/storage/StorageUIBehaviour.h"

#include <limits>
#include <utility>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Wait.h"
#include "engine/scene/Animation.h"
#include "engine/scene/Transform.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectMask2D.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "src/core/MainManager.h"
#include "src/farm/map/CameraManager.h"
#include "src/farm/storage/CapacityIndicatorUIBehaviour.h"
#include "src/farm/storage/StorageBehaviour.h"
#include "src/farm/storage/StorageElementUIBehaviour.h"
#include "src/farm/storage/StorageEntity.h"
#include "src/farm/storage/StorageUpgradeCompleteUIBehaviour.h"
#include "src/farm/storage/StorageUpgradeUIBehaviour.h"
#include "src/farm/storage/StorageWindowLook.h"
#include "src/farm/storage/StoragesManager.h"
#include "src/farm/storage/UpgradableBehaviour.h"
#include "src/features/tutorial/TutorialArrowUIBehaviour.h"
#include "src/net/ProfileManager.h"
#include "src/services/LocalizationManager.h"
#include "src/services/TextUtil.h"
#include "src/ui/BuiltInLook.h"
#include "src/ui/ItemCountElementUIBehaviour.h"
#include "src/ui/ScrollRectUIBehaviour.h"
#include "src/ui/TargetUIBehaviour.h"
#include "src/ui/UIManager.h"
#include "src/ui/UIWindowTable.h"
#include "src/ui/hud/HudUIBehaviour.h"

namespace {

using engine::Vector2;

constexpr Vector2 kPanelSize{1300.0f, 860.0f};
constexpr Vector2 kListView{1100.0f, 420.0f};
constexpr Vector2 kRowSize{200.0f, 200.0f};
// Five cells across and two down, at 200 x 200 each, take 1000 x 400 and so fit inside the 1100 x
// 420 view.
constexpr engine::Vector2Int kListCells{5, 2};
// The wait between the apply callback and the building's Upgrade call.
constexpr float kApplyDelay = 0.3f;
constexpr float kPointDelay = 0.5f;
constexpr const char* kSiloUpgrade = "silo_upgrade";

// Makes one tab and hands its button out through `button`, and its caption through `caption`
// unless that is null. The caption gets no text here; the caller sets it.
TargetUIBehaviour& AddTab(engine::GameObject& parent, const std::string& name, Vector2 position,
                          engine::Ref<engine::Button>& button, engine::Ref<engine::Text>* caption) {
    engine::GameObject* tab = parent.CreateChild(name);
    BuiltInLook::Place(*tab, position, {260.0f, 90.0f});
    // White under the state tint, which gives the tab its colour.
    engine::Image* background = StorageWindowLook::Image(*tab, "Background", {0.0f, 0.0f}, {260.0f, 90.0f}, {1, 1, 1, 1});
    auto* target = tab->AddComponent<TargetUIBehaviour>();
    TargetUIBehaviour::Target look;
    look.hasColor = true;
    look.graphic = background;
    // Two colours serve five states: pressed shares the selected colour, so a tab under the finger
    // already looks chosen, while highlighted and disabled look like normal.
    look.normalEffect.color = StorageWindowLook::kTab;
    look.selectedEffect.color = StorageWindowLook::kTabSelected;
    look.highlightedEffect.color = StorageWindowLook::kTab;
    look.pressedEffect.color = StorageWindowLook::kTabSelected;
    look.disabledEffect.color = StorageWindowLook::kTab;
    for (TargetUIBehaviour::Effect* effect : {&look.normalEffect, &look.selectedEffect, &look.highlightedEffect,
                                              &look.pressedEffect, &look.disabledEffect}) {
        effect->mute = false;
    }
    target->targets.push_back(look);
    auto* control = tab->AddComponent<engine::Button>();
    target->selectable = control;
    button = control;
    engine::Text* text = BuiltInLook::AddText(*tab, "Caption", {0.0f, 0.0f}, {240.0f, 80.0f}, 38, StorageWindowLook::kInk);
    if (caption != nullptr) {
        *caption = text;
    }
    target->SetState(TargetUIBehaviour::State::Normal);
    return *target;
}

// Windows are shown through the UIManager under their object's name. Without a manager or a
// window, nothing happens.
void ShowByName(const engine::Ref<BaseUIBehaviour>& window) {
    UIManager* ui = UIManager::Singleton();
    if (ui != nullptr && window) {
        ui->Show(window->gameObject().name());
    }
}

// The registry holds windows as BaseUIBehaviour, and the feature is a component on the same
// object. Null when the window is missing or carries no such component.
template <typename Feature>
Feature* FeatureOf(const engine::Ref<BaseUIBehaviour>& window) {
    BaseUIBehaviour* w = window.Get();
    return w != nullptr ? w->gameObject().GetComponent<Feature>() : nullptr;
}

// Null as soon as one link of the chain is missing. PointAtUpgrade calls this again after its
// waits rather than keeping the pointer across frames.
TutorialArrowUIBehaviour* Arrow() {
    UIManager* ui = UIManager::Singleton();
    HudUIBehaviour* hud = ui != nullptr ? ui->hudUI.Get() : nullptr;
    return hud != nullptr ? hud->tutorialArrowUI.Get() : nullptr;
}

}  // namespace

StorageUIBehaviour* StorageUIBehaviour::Current() {
    UIManager* ui = UIManager::Singleton();
    return ui != nullptr ? FeatureOf<StorageUIBehaviour>(ui->storageUI) : nullptr;
}

void StorageUIBehaviour::Show(StorageBehaviour* storage) {
    if (StorageUIBehaviour* window = Current()) {
        window->ShowFor(storage);
    } else {
        engine::Log::Warning("no storage window to open");
    }
}

void StorageUIBehaviour::ShowFor(StorageBehaviour* storage) {
    // Anything but the barn, a null storage included, opens on the silo. The tab must be noted
    // before the window is shown, because the ShowAction handler reads it from here.
    m_SelectedTabDelayed =
        storage != nullptr && storage->name_id == "storage_barn" ? SelectedTab::Barn : SelectedTab::Silo;
    ShowByName(baseUI);
    if (search_name_id == kSiloUpgrade) {
        // Run by the UIManager and not by this window: the routine carries on into the upgrade
        // window after OnUpgradeClick has hidden this one.
        if (UIManager* ui = UIManager::Singleton()) {
            ui->StartRoutine(PointAtUpgrade(engine::Ref<StorageUIBehaviour>(this)));
        }
    }
}

// This, PrepareToInitialize and Initialize all call BuildLook, so the widgets exist after
// whichever comes first, and the later calls return at once.
void StorageUIBehaviour::PreInitialize(BaseUIBehaviour& window) {
    baseUI = &window;
    BuildLook(window);
}

void StorageUIBehaviour::PrepareToInitialize(BaseUIBehaviour& window) {
    baseUI = &window;
    BuildLook(window);
}

void StorageUIBehaviour::BuildLook(BaseUIBehaviour& window) {
    // A list that is already set counts as a finished body: nothing is added to it, and the window
    // is only marked as built.
    if (m_Built || mainScrollRect) {
        m_Built = true;
        return;
    }
    m_Built = true;
    // Without a body child, the panel goes directly under the window's own object.
    engine::GameObject* body = window.gameObject().FindChild(UIWindowTable::kWindowBody);
    engine::GameObject& parent = body != nullptr ? *body : window.gameObject();
    engine::GameObject& panel = StorageWindowLook::Panel(parent, "Panel", {0.0f, 0.0f}, kPanelSize);
    windowTitle = BuiltInLook::AddText(panel, "Title", {0.0f, 370.0f}, {800.0f, 80.0f}, 60, StorageWindowLook::kTitleInk);
    engine::Ref<engine::Text> siloCaption;
    engine::Ref<engine::Text> barnCaption;
    AddTab(panel, "SiloTab", {-480.0f, 370.0f}, siloButton, &siloCaption);
    AddTab(panel, "BarnTab", {480.0f, 370.0f}, barnButton, &barnCaption);
    // The tab captions are looked up just this once; TabUpdate sets only the title and the upgrade
    // button's text again.
    StorageWindowLook::SetText(siloCaption.Get(), LocalizationManager::GetText("storage_silo"));
    StorageWindowLook::SetText(barnCaption.Get(), LocalizationManager::GetText("storage_barn"));
    capacityIndicator = &CapacityIndicatorUIBehaviour::Create(panel, {-200.0f, 250.0f}, {640.0f, 110.0f});

    // The list: a grid of items, scrolled up and down. The pool keeps a line
    // beyond each edge of the view ready to scroll in, so the view cuts what
    // lies outside it, for the picture and for the taps alike.
    engine::Image* listImage =
        StorageWindowLook::Image(panel, "Items", {0.0f, -30.0f}, kListView, StorageWindowLook::kParchment, true);
    engine::GameObject& listObject = listImage->gameObject();
    listObject.AddComponent<engine::RectMask2D>();
    engine::GameObject* content = listObject.CreateChild("Content");
    BuiltInLook::Place(*content, {0.0f, 0.0f}, kListView);
    auto* list = listObject.AddComponent<ScrollRectUIBehaviour>();
    list->fill = ScrollRectUIBehaviour::Fill::Vertical;
    list->elementsCount = kListCells;
    list->contentRectTransform = engine::RectTransform::Of(*content);
    list->scrollRectTransform = engine::RectTransform::Of(listObject);
    list->sensitivity = {0.0f, 1.0f};
    list->inertia = 0.1f;
    list->elasticityTime = 0.2f;
    const engine::Ref<StorageUIBehaviour> self(this);
    // The list calls this to make a row inside the holder it passes. The row comes out with its
    // widgets and a Ref to this window, but with no item chosen yet.
    list->elementPrefab = [self](engine::GameObject& holder) {
        engine::GameObject* root = holder.CreateChild("Row");
        BuiltInLook::Place(*root, {0.0f, 1.0f}, {0.0f, 0.0f}, kRowSize);
        auto* row = root->AddComponent<StorageElementUIBehaviour>();
        row->window = self;
        // Drawn 16 smaller than the cell each way, 184 x 184 in 200 x 200, which leaves a gap of
        // 16 between neighbouring rows' backgrounds.
        StorageWindowLook::Image(*root, "Background", {0.0f, 0.0f}, {kRowSize.x - 16.0f, kRowSize.y - 16.0f},
                                 StorageWindowLook::kPanel);
        engine::GameObject* widgetObject = root->CreateChild("Item");
        BuiltInLook::Place(*widgetObject, {0.0f, 0.0f}, kRowSize);
        auto* widget = widgetObject->AddComponent<ItemCountElementUIBehaviour>();
        widget->itemImage = StorageWindowLook::Image(*widgetObject, "Icon", {0.0f, 20.0f}, {130.0f, 130.0f}, {1, 1, 1, 1});
        // A finger on an item names it in the tooltip at once, a tap as
        // well as a hold, and the name stays a moment after the lift to be
        // read: the game's hint delay is longer than a tap. A tap here is
        // for the name, so it never leaves the window.
        widget->itemTargetUIBehaviour = BuiltInLook::HoldableIcon(*widget->itemImage);
        widget->itemTargetUIBehaviour->hintDelay = 0.0f;
        widget->itemTargetUIBehaviour->hintLinger = 1.5f;
        widget->itemButton = widget->itemTargetUIBehaviour->gameObject().GetComponent<engine::Button>();
        widget->show = false;
        widget->countText =
            BuiltInLook::AddText(*widgetObject, "Count", {0.0f, -70.0f}, {180.0f, 44.0f}, 36, StorageWindowLook::kInk);
        row->itemCountUI = widget;
        return root;
    };
    mainScrollRect = list;

    engine::Button* upgrade =
        StorageWindowLook::Button(panel, "UpgradeButton", {430.0f, 250.0f}, {340.0f, 100.0f}, StorageWindowLook::kGreen);
    upgradeButton = upgrade;
    buttonText = BuiltInLook::AddText(upgrade->gameObject(), "Caption", {0.0f, 0.0f}, {320.0f, 90.0f}, 36,
                                      {1.0f, 1.0f, 1.0f, 1.0f});
    upgradeButtonAnimation = upgrade->gameObject().AddComponent<engine::Animation>();
    // A looping clip has no end of its own, so the button keeps moving until
    // SetUpgradeAnimated(false) stops it.
    upgradeButtonAnimation->AddClip(kUpgradeAnimation, 1.0f, engine::Animation::WrapMode::Loop);
    // Comes last, when all the widgets above exist.
    window.UpdateVisuals();
}

void StorageUIBehaviour::Initialize(BaseUIBehaviour& window) {
    baseUI = &window;
    BuildLook(window);
    // Kept apart from m_Built, since the look may have been built by an earlier hook with nothing
    // wired yet. Without this check a second call would subscribe everything again, and one tap on
    // the upgrade button would run OnUpgradeClick twice.
    if (m_Wired) {
        return;
    }
    m_Wired = true;
    const engine::Ref<StorageUIBehaviour> self(this);
    // Makes the click handler for one tab. A tap on the tab already selected does nothing, so the
    // list is not refilled.
    const auto onTab = [self](SelectedTab tab) {
        return [self, tab] {
            if (StorageUIBehaviour* w = self.Get(); w != nullptr && w->m_SelectedTab != tab) {
                w->selectedTab(tab);
            }
        };
    };
    if (engine::Button* silo = siloButton.Get()) {
        m_Subscriptions.push_back(silo->onClick().Subscribe(onTab(SelectedTab::Silo)));
    }
    if (engine::Button* barn = barnButton.Get()) {
        m_Subscriptions.push_back(barn->onClick().Subscribe(onTab(SelectedTab::Barn)));
    }
    // Applies the tab that ShowFor noted. Coming from None, either tab is a change and gets
    // loaded; if the noted tab is already the selected one, nothing is reloaded.
    m_Subscriptions.push_back(window.ShowAction.Subscribe([self] {
        if (StorageUIBehaviour* w = self.Get(); w != nullptr && w->m_SelectedTab != w->m_SelectedTabDelayed) {
            w->selectedTab(w->m_SelectedTabDelayed);
        }
    }));
    // Hiding sets the tab back to None, which empties the list. From None the ShowAction handler
    // sees even the same building's tab as a change.
    m_Subscriptions.push_back(window.HideCallback.Subscribe([self] {
        if (StorageUIBehaviour* w = self.Get()) {
            if (w->m_SelectedTab != SelectedTab::None) {
                w->selectedTab(SelectedTab::None);
            }
            // TabUpdate(None) already stops the animation through CheckUpgradeButtonState; this
            // call covers a window hidden while its tab was None.
            w->SetUpgradeAnimated(false);
        }
    }));
    if (engine::Button* upgrade = upgradeButton.Get()) {
        m_Subscriptions.push_back(upgrade->onClick().Subscribe([self] {
            if (StorageUIBehaviour* w = self.Get()) {
                w->OnUpgradeClick();
            }
        }));
    }
}

// The check for an unchanged tab lives here and not in TabUpdate, so a direct TabUpdate call can
// redraw the tab that is already selected, as the upgrade callback may need after items were
// taken.
void StorageUIBehaviour::selectedTab(SelectedTab value) {
    if (value != m_SelectedTab) {
        TabUpdate(value);
    }
}

TargetUIBehaviour* StorageUIBehaviour::TabTarget(SelectedTab tab) const {
    const engine::Button* button = tab == SelectedTab::Silo ? siloButton.Get()
                                   : tab == SelectedTab::Barn ? barnButton.Get()
                                                              : nullptr;
    return button != nullptr ? button->gameObject().GetComponent<TargetUIBehaviour>() : nullptr;
}

// Until m_SelectedTab is set near the end, it still names the tab being left. That tab's target
// goes back to Normal before the new one is set to Selected; when the same tab is redrawn both are
// one target, and this order leaves it Selected.
void StorageUIBehaviour::TabUpdate(SelectedTab tab) {
    if (m_SelectedTab != SelectedTab::None) {
        if (TargetUIBehaviour* target = m_SelectedTabTargetUI.Get()) {
            target->SetState(TargetUIBehaviour::State::Normal);
        }
    }
    // Emptied first, so that None, or a storage that does not exist yet, ends with an empty list
    // instead of the previous tab's names.
    mainScrollRectNameIds.clear();
    if (tab != SelectedTab::None) {
        const bool silo = tab == SelectedTab::Silo;
        m_SelectedTabTargetUI = TabTarget(tab);
        StorageWindowLook::SetText(windowTitle.Get(), LocalizationManager::GetText(silo ? "storage_silo" : "storage_barn"));
        if (TargetUIBehaviour* target = m_SelectedTabTargetUI.Get()) {
            target->SetState(TargetUIBehaviour::State::Selected);
        }
        const int number = silo ? StoragesManager::SILO_STORAGE_NUMBER : StoragesManager::BARN_STORAGE_NUMBER;
        if (CapacityIndicatorUIBehaviour* indicator = capacityIndicator.Get()) {
            indicator->storageNumber(number);
        }
        if (const std::shared_ptr<StorageEntity>& storage = StoragesManager::storages[static_cast<std::size_t>(number)]) {
            // A copy of the storage's cached names. Items added or removed later reach this list
            // only with the next TabUpdate.
            mainScrollRectNameIds = storage->sortedNameIds();
        }
        StorageWindowLook::SetText(buttonText.Get(), LocalizationManager::GetText("INVENTORY_UPGRADE_WINDOW_UPGRADE_BUTTON"));
    }
    // Must be set before CheckUpgradeButtonState, because building() picks the storage by it.
    m_SelectedTab = tab;
    if (ScrollRectUIBehaviour* list = mainScrollRect.Get()) {
        // The list is initialized on first use, before it is given a count; for None that count is
        // 0.
        if (!list->isInited()) {
            list->Initialize();
        }
        list->realElementsCount(static_cast<int>(mainScrollRectNameIds.size()));
    }
    CheckUpgradeButtonState();
}

// Looked up anew on each call, from the selected tab to its storage to that storage's building.
// Null when one of these is missing.
StorageBehaviour* StorageUIBehaviour::building() const {
    if (m_SelectedTab == SelectedTab::None) {
        return nullptr;
    }
    const int number =
        m_SelectedTab == SelectedTab::Silo ? StoragesManager::SILO_STORAGE_NUMBER : StoragesManager::BARN_STORAGE_NUMBER;
    const std::shared_ptr<StorageEntity>& storage = StoragesManager::storages[static_cast<std::size_t>(number)];
    return storage ? storage->storageBehaviour().Get() : nullptr;
}

void StorageUIBehaviour::CheckUpgradeButtonState() {
    engine::Button* button = upgradeButton.Get();
    const StorageBehaviour* b = building();
    const UpgradableBehaviour* upgradable = b != nullptr ? b->upgradableBehaviour.Get() : nullptr;
    // No building, no upgradable part and no cost items all end as an absent or empty list here,
    // and share the branch that turns the button and its animation off.
    const std::optional<std::vector<MainManager::Item>> items =
        upgradable != nullptr ? upgradable->upgradeItems() : std::nullopt;
    if (!items || items->empty()) {
        // The last level: nothing to upgrade to.
        if (button != nullptr) {
            button->SetInteractable(false);
        }
        SetUpgradeAnimated(false);
        return;
    }
    if (button != nullptr) {
        // The button can be tapped even when items are short; only the animation depends on
        // holding them all.
        button->SetInteractable(true);
    }
    bool held = true;
    for (const MainManager::Item& item : *items) {
        // Each cost item has to be covered in full: for a cost of 5 and 3, holding 5 and 2 keeps
        // the button still. An entry without a name is not counted against the player.
        if (!item.name_id.empty() && ProfileManager::ItemCount(item.name_id) < item.amount()) {
            held = false;
        }
    }
    SetUpgradeAnimated(held);
}

bool StorageUIBehaviour::isUpgradeAnimated() const {
    const engine::Animation* animation = upgradeButtonAnimation.Get();
    return animation != nullptr && animation->isPlaying();
}

void StorageUIBehaviour::SetUpgradeAnimated(bool animated) {
    engine::Animation* animation = upgradeButtonAnimation.Get();
    if (animation == nullptr) {
        return;
    }
    if (animated) {
        // Play is called only when the clip is not running, so repeated checks do not start the
        // animation over.
        if (!animation->IsPlaying(kUpgradeAnimation)) {
            animation->Play(kUpgradeAnimation);
        }
        return;
    }
    animation->Stop();
    // Stopping partway could leave the button at the scale the clip had reached, so it is put back
    // to full size.
    engine::Transform::Of(animation->gameObject())->SetLocalScale({1.0f, 1.0f, 1.0f});
}

// Opens the upgrade window for the selected tab's building. With no building, no upgrade window or
// no cost items it returns early and this window stays open.
void StorageUIBehaviour::OnUpgradeClick() {
    StorageBehaviour* b = building();
    UIManager* ui = UIManager::Singleton();
    StorageUpgradeUIBehaviour* upgradeWindow = ui != nullptr ? FeatureOf<StorageUpgradeUIBehaviour>(ui->storageUpgradeUIBehaviour) : nullptr;
    if (b == nullptr || upgradeWindow == nullptr) {
        return;
    }
    const bool isBarn = m_SelectedTab == SelectedTab::Barn;
    const std::string storageNameId = isBarn ? "storage_barn" : "storage_silo";
    const UpgradableBehaviour* upgradable = b->upgradableBehaviour.Get();
    const std::vector<MainManager::Item> items =
        upgradable != nullptr ? upgradable->upgradeItems().value_or(std::vector<MainManager::Item>{})
                              : std::vector<MainManager::Item>{};
    if (items.empty()) {
        return;
    }
    // From here on the name `building` means this Ref and no longer the method. The callbacks keep
    // the Ref because they run after this call has returned, and ask it for the building each
    // time.
    const engine::Ref<StorageBehaviour> building(b);
    const engine::Ref<StorageUIBehaviour> self(this);
    // Copied now, because hiding this window at the end sets m_SelectedTab to None before the
    // player can buy.
    const SelectedTab tab = m_SelectedTab;
    const auto onBack = [self, building] {
        MainManager::block_curtain_hide = true;
        if (StorageUIBehaviour* w = self.Get()) {
            w->ShowFor(building.Get());
        }
    };
    const auto onUpgrade = [self, building, items, storageNameId, tab](bool bought) {
        MainManager::block_curtain_hide = true;
        StorageBehaviour* target = building.Get();
        // Leaves before TakeItems, so no cost is taken for a building that is gone.
        if (target == nullptr) {
            return;
        }
        const std::shared_ptr<StorageEntity> storage = target->storage();
        // Both capacities are read before MakeUpgrade, so the complete window gets the numbers
        // from before the purchase whatever that call changes. Without a storage entity, the
        // building's own capacity stands in.
        const int oldCapacity = storage ? storage->capacity : target->capacity();
        const int newCapacity = target->nextCapacity;
        // Taken and sent before the complete window shows: however that
        // window closes, the level the server now has is the one applied.
        ProfileManager::TakeItems(items);
        target->MakeUpgrade(bought);
        if (StorageUIBehaviour* w = self.Get()) {
            w->TabUpdate(tab);
        }
        // The building is checked twice, when the callback runs and again after the delay, since
        // it may disappear in between. The routine runs on the building itself, so it does not
        // need this window to be open.
        const auto apply = [building] {
            if (StorageBehaviour* b = building.Get()) {
                b->StartRoutine(MainManager::DelayedInvoke(
                    [building] {
                        if (StorageBehaviour* upgraded = building.Get()) {
                            upgraded->Upgrade();
                        }
                    },
                    kApplyDelay));
            }
        };
        UIManager* registry = UIManager::Singleton();
        StorageUpgradeCompleteUIBehaviour* complete =
            registry != nullptr ? FeatureOf<StorageUpgradeCompleteUIBehaviour>(registry->storageUpgradeCompleteUIBehaviour)
                                : nullptr;
        if (complete == nullptr) {
            // No window to confirm it: the building rises at once.
            apply();
            return;
        }
        // Set before the window is shown, so it opens with its numbers and its callback in place.
        complete->Set(storageNameId, oldCapacity, newCapacity, apply);
        ShowByName(registry->storageUpgradeCompleteUIBehaviour);
    };
    upgradeWindow->Set(storageNameId, LocalizationManager::GetText("INVENTORY_UPGRADE_WINDOW_DESC"), items,
                       b->nextCapacity, onUpgrade, onBack);
    ShowByName(ui->storageUpgradeUIBehaviour);
    // The upgrade window is already being shown, and the flag is raised before Hide so that it is
    // in force while this window goes away.
    MainManager::block_curtain_hide = true;
    if (BaseUIBehaviour* window = baseUI.Get()) {
        window->Hide();
    }
}

// Guides the player in two steps, first to this window's upgrade button and then to the button in
// the upgrade window. The Ref is taken by value, so the routine owns its copy across the waits,
// and it is asked for the window again after them.
engine::Routine StorageUIBehaviour::PointAtUpgrade(engine::Ref<StorageUIBehaviour> window) {
    co_await engine::WaitForSeconds(kPointDelay);
    StorageUIBehaviour* storage = window.Get();
    // Tested again after the wait: if the window was opened twice in quick succession, two
    // routines are running, and the first to get here clears the id so that the second ends.
    if (storage == nullptr || storage->search_name_id != kSiloUpgrade) {
        co_return;
    }
    // Used up here, so opening the window again does not point at the button until the id is set
    // once more.
    storage->search_name_id.clear();
    constexpr int kEndless = std::numeric_limits<int>::max();
    // If the arrow or the button is missing, the pointing is skipped but the routine still waits
    // for the tap.
    if (TutorialArrowUIBehaviour* arrow = Arrow(); arrow != nullptr && storage->upgradeButton) {
        arrow->ShowUI(&storage->upgradeButton->gameObject(), TutorialArrowUIBehaviour::Side::Right,
                      kEndless, TutorialArrowUIBehaviour::Pointer::Arrow, 0.0f);
    }
    // Until the finger lifts: the tap that opens the upgrade window.
    for (;;) {
        CameraManager* camera = CameraManager::Singleton();
        // A lift anywhere on the screen ends the wait, not just one on the button; losing the
        // camera or the window ends it too.
        if (camera == nullptr || camera->isPointerUpFrame || window.Get() == nullptr) {
            break;
        }
        co_await engine::NextFrame();
    }
    if (TutorialArrowUIBehaviour* arrow = Arrow()) {
        arrow->Hide();
    }
    // Gives the button's click handler the rest of the frame to open the upgrade window before
    // isActive is tested below.
    co_await engine::EndOfFrame();
    UIManager* ui = UIManager::Singleton();
    const engine::Ref<StorageUpgradeUIBehaviour> upgrade(
        ui != nullptr ? FeatureOf<StorageUpgradeUIBehaviour>(ui->storageUpgradeUIBehaviour) : nullptr);
    // The tap landed somewhere else, so there is no second button to point at and the guidance
    // ends.
    if (!upgrade || !upgrade->isActive) {
        co_return;
    }
    // Waits until this window and then the upgrade window have finished their transitions, so the
    // arrow is placed on a button at rest. The Refs are tested on every pass because either window
    // may go away between frames.
    while (window && window->baseUI && window->baseUI->isInTransition()) {
        co_await engine::NextFrame();
    }
    while (upgrade && upgrade->baseUI && upgrade->baseUI->isInTransition()) {
        co_await engine::NextFrame();
    }
    if (TutorialArrowUIBehaviour* arrow = Arrow(); arrow != nullptr && upgrade && upgrade->button) {
        arrow->ShowUI(&upgrade->button->gameObject(), TutorialArrowUIBehaviour::Side::Right,
                      kEndless, TutorialArrowUIBehaviour::Pointer::Arrow, 0.0f);
    }
    // This step ends when a finger goes down, where the first one waited for the lift, so the
    // arrow is hidden at the next touch wherever it lands.
    for (;;) {
        CameraManager* camera = CameraManager::Singleton();
        if (camera == nullptr || camera->isPointerDownFrame) {
            break;
        }
        co_await engine::NextFrame();
    }
    if (TutorialArrowUIBehaviour* arrow = Arrow()) {
        arrow->Hide();
    }
}
