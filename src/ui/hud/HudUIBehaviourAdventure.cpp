// The HUD's adventure buttons, made at run time from the adventure bundles'
// templates: the adventure button the first time it should show, the icon of
// a running adventure event (a second event replaces the first icon) and the
// adventure competition's icon (an island without a template of its own
// takes the generic one).
#include <string>

#include "engine/assets/ObjectTemplateBuilder.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "src/adventure/competition/AdventureCompetitionEventIconUI.h"
#include "src/adventure/competition/AdventureEventIconUIBehaviour.h"
#include "src/adventure/story/AdventureRepairManager.h"
#include "src/adventure/travel/AdventureBundleManager.h"
#include "src/adventure/travel/AdventureMainManager.h"
#include "src/core/MainManager.h"
#include "src/net/ProfileManager.h"
#include "src/services/MainManagerAssetLoaders.h"
#include "src/services/MainManagerAssets.h"
#include "src/ui/BuiltInLook.h"
#include "src/ui/UIManager.h"
#include "src/ui/hud/HudHelpers.h"
#include "src/ui/hud/HudUIBehaviour.h"
#include "src/ui/hud/MainSceneEnergyBar.h"

namespace {

using engine::Vector2;
using Template = std::shared_ptr<const engine::ObjectTemplate>;

// The origins lie on the bottom edge at the right corner, so a position in
// the bottom-right row is the distance from that corner.
constexpr Vector2 kIconSize{140.0f, 140.0f};

// Our flat look for what a template builds: the picture in the icon colour,
// anchored at the right corner, `pivotX` of its width on `x` (the row
// layout moves the event icons later). A size the template gave is kept.
void Dress(engine::GameObject& root, engine::Color colour, float pivotX, float x) {
    // The size is read before anything is changed, because it decides below whether the template's
    // own size or the fallback is used.
    engine::RectTransform& rect = *engine::RectTransform::Of(root);
    const Vector2 size = rect.sizeDelta();
    rect.SetAnchorMin(Vector2{1.0f, 0.0f});
    rect.SetAnchorMax(Vector2{1.0f, 0.0f});
    // pivotX sets which part of the width lands on x. With pivot 1 and x -222 a 140 wide button
    // spans -362 to -222 from the corner; with pivot 0.5 and x 0 it spans -70 to 70.
    rect.SetPivot(Vector2{pivotX, 0.0f});
    // Both sides must be positive for the template's size to count. A size of 200 by 0 is replaced
    // as a whole by 140 by 140, not just in its missing side.
    rect.SetSizeDelta(size.x > 0.0f && size.y > 0.0f ? size : kIconSize);
    rect.SetAnchoredPosition(Vector2{x, 0.0f});
    // The colour goes to an image on the root itself; a template whose picture sits on a child
    // keeps its own colour.
    if (engine::Image* image = root.GetComponent<engine::Image>()) {
        image->SetColor(colour);
    }
}

engine::GameObject* Build(const Template& made, engine::GameObject* parent) {
    // A template that could not be loaded and a missing origin both end as a null root, so callers
    // have one failure to test for.
    if (!made || parent == nullptr) {
        return nullptr;
    }
    return engine::ObjectTemplateBuilder::Build(*made, parent).root;
}

// Walks down one name per step and takes the first child that matches. For "Time/Text" the first
// pass cuts out "Time" and moves start to 5, the second finds no further slash, looks up "Text"
// and stops. A name that isn't found gives null.
engine::GameObject* ChildAtPath(engine::GameObject& root, const std::string& path) {
    engine::GameObject* at = &root;
    std::size_t start = 0;
    while (at != nullptr && start <= path.size()) {
        const std::size_t end = path.find('/', start);
        const std::string name = path.substr(start, end == std::string::npos ? std::string::npos : end - start);
        engine::GameObject* next = nullptr;
        for (engine::GameObject* child : at->children()) {
            if (child->name() == name) {
                next = child;
                break;
            }
        }
        // A missed name sets the position to null, which ends the loop and becomes the result, so
        // a half-matched path doesn't return its parent.
        at = next;
        if (end == std::string::npos) {
            break;
        }
        start = end + 1;
    }
    return at;
}

// The icon's parts from what its template built.
void BindIcon(BaseEventIconUIBehaviour& icon) {
    engine::GameObject& root = icon.gameObject();
    // The references are filled before Initialize() is called at the end, so that it runs on an
    // icon whose parts are already known. Keep new parts above that call.
    icon.rectTransform = engine::RectTransform::Of(root);
    icon.button = root.GetComponent<engine::Button>();
    icon.iconImage = root.GetComponent<engine::Image>();
    // The time label is optional: without it the icon's timeText is left as it was.
    if (engine::GameObject* time = ChildAtPath(root, "Time/Text")) {
        icon.timeText = time->GetComponent<engine::Text>();
    }
    icon.Initialize();
}

constexpr engine::Color kAdventureColour{0.36f, 0.55f, 0.92f, 1.0f};
constexpr engine::Color kEventColour{0.62f, 0.36f, 0.86f, 1.0f};
constexpr engine::Color kCompetitionColour{0.95f, 0.55f, 0.2f, 1.0f};

}  // namespace

void HudUIBehaviour::UpdateAdventureButton() {
    // Every condition must hold at the same time, and the button is also not built until they do.
    // A player below the adventure level therefore has no button object at all, rather than a
    // hidden one.
    const bool shown =
        m_ButtonsHideType == ButtonsHideType::None && hudActiveBase() && !HudHelpers::Visiting() &&
        ProfileManager::level() >= Adventures::AdventureMainManager::AdventureAvailableLevel() &&
        MainManagerAssets::IsAllBundlesLoaded();
    // A button that was not made yet counts as hidden, so the first time it should show is seen as
    // a change and leads to the building below.
    const bool current = adventureButton && adventureButton->gameObject().activeSelf();
    if (shown != current) {
        // If the template or the origin is missing, nothing is stored. The states then still
        // differ at the next refresh, which tries the build again.
        if (!adventureButton && shown) {
            if (engine::GameObject* root =
                    Build(Adventures::AdventureBundleManager::GetPrefab("HUDAdventureButton"), adventureButtonOrigin.Get())) {
                // The adventure button ends where the row starts without it.
                Dress(*root, kAdventureColour, 1.0f, -222.0f);
                BuiltInLook::SetIcon(root->GetComponent<engine::Image>(), "hud_adventure");
                // The button may sit below the root, so it is searched for in the children too.
                // The visibility code switches the object that carries the button, which need not
                // be the root.
                adventureButton = root->GetComponentInChildren<engine::Button>(true);
                adventureButtonArrow = ChildAtPath(*root, "AdventureArrow");
                adventureIndicator = ChildAtPath(*root, "Background/Indicator");
                // A template without the badge leaves the text null as well;
                // UpdateAdventureIndicator() then does nothing.
                adventureIndicatorText =
                    adventureIndicator ? adventureIndicator->GetComponentInChildren<engine::Text>(true) : nullptr;
                if (engine::Button* button = adventureButton.Get()) {
                    // The click handler holds a Ref instead of the bare pointer and asks it at
                    // each click, so a click that comes after the HUD is gone finds null and does
                    // nothing.
                    const engine::Ref<HudUIBehaviour> self(this);
                    m_HudSubscriptions.push_back(button->onClick().Subscribe([self] {
                        if (HudUIBehaviour* hud = self.Get()) {
                            hud->AdventureButtonClick();
                        }
                    }));
                }
                if (MainSceneEnergyBar* bar = mainSceneEnergyBar.Get()) {
                    bar->SyncData();
                }
                // The badge gets its number here because its two references were set just above;
                // before that the call would return at once.
                UpdateAdventureIndicator();
            }
        }
        // This stands outside the building branch, so a button made a moment ago and one made long
        // ago get their state by the same path. It is skipped when the build failed.
        if (engine::Button* button = adventureButton.Get()) {
            button->gameObject().SetActive(shown);
            if (MainSceneEnergyBar* bar = mainSceneEnergyBar.Get()) {
                bar->TryAnimate();
            }
        }
    }
    // This runs at every refresh, whether or not the button's visibility changed.
    Adventures::AdventureRepairManager::CheckCollected();
    if (engine::Button* button = adventureButton.Get()) {
        // Being shown and being usable are separate: until the adventure list is loaded the button
        // can be on screen but takes no clicks. The energy panel follows the usable state, not the
        // visible one.
        const bool interactable = Adventures::AdventureMainManager::isListLoaded &&
                                  ProfileManager::level() >= Adventures::AdventureMainManager::AdventureAvailableLevel();
        button->SetInteractable(interactable);
        if (MainSceneEnergyBar* bar = mainSceneEnergyBar.Get(); bar != nullptr && bar->energyPanel) {
            bar->energyPanel->SetActive(interactable);
        }
    }
    // The row is laid out after the button's state is settled, so that its positions can take the
    // button into account.
    if (HudUIBehaviour* hud = Current()) {
        hud->UpdateBottomSideRightCornerIconsPositions();
    }
}

void HudUIBehaviour::UpdateAdventureIndicator() {
    engine::GameObject* badge = adventureIndicator.Get();
    engine::Text* text = adventureIndicatorText.Get();
    // The badge and its text are needed together, so a template that has just one of them gets no
    // indicator update.
    if (badge == nullptr || text == nullptr) {
        return;
    }
    const int count = Adventures::AdventureMainManager::GetNewAvailableAdventuresCount();
    text->SetText(std::to_string(count));
    // A count of 0 is still written into the text, but the badge around it is hidden; from 1
    // upwards it shows.
    badge->SetActive(count > 0);
}

void HudUIBehaviour::UpdateAdventureEventButtonVisibility() {
    // The icon is made by TryCreateAdventureEventButton(); until that has run there is nothing to
    // switch.
    if (!adventureEventButton) {
        return;
    }
    const auto event = Adventures::AdventureMainManager::GetActiveEvent();
    // The null test on the event must stay ahead of the calls on it, as the chain stops at the
    // first false. An event that runs but still waits for its data keeps the icon hidden.
    const bool shown =
        m_ButtonsHideType == ButtonsHideType::None && hudActiveBase() && !HudHelpers::Visiting() &&
        ProfileManager::level() >= Adventures::AdventureMainManager::AdventureAvailableLevel() &&
        MainManagerAssets::IsAllBundlesLoaded() && event != nullptr && event->StillActive() &&
        !event->IsWaitData();
    if (adventureEventButton->gameObject().activeSelf() != shown) {
        adventureEventButton->gameObject().SetActive(shown);
    }
}

void HudUIBehaviour::UpdateAdventureCompetitionEventButtonVisibility() {
    if (!adventureCompetitionEventButton) {
        return;
    }
    using Manager = Adventures::AdventureCompetitionEventManager;
    const auto event = Manager::GetCurrentEvent();
    // The needed level comes from the competition's own info, not from the general adventure
    // level, so info is tested for null before minLevel is read. A player exactly at minLevel sees
    // the icon.
    const bool shown = m_ButtonsHideType == ButtonsHideType::None && hudActiveBase() &&
                       !HudHelpers::Visiting() && Manager::info != nullptr &&
                       ProfileManager::level() >= Manager::info->minLevel && event != nullptr &&
                       event->IsActive();
    if (adventureCompetitionEventButton->gameObject().activeSelf() != shown) {
        adventureCompetitionEventButton->gameObject().SetActive(shown);
    }
}

engine::Routine HudUIBehaviour::TryCreateAdventureEventButton(std::shared_ptr<Adventures::AdventureInfo> info) {
    // The info is taken by value, so this routine holds its own share of it while it waits for the
    // template.
    if (!info) {
        co_return;
    }
    // Another adventure's icon goes first.
    if (AdventureEventIconUIBehaviour* icon = adventureEventIcon.Get();
        icon != nullptr && (!icon->adventureInfo || icon->adventureInfo->id != info->id)) {
        // An icon without any adventure info is treated like one of another adventure. Both
        // references are cleared by hand, so the test below sees no icon and builds the new one in
        // the same call.
        engine::Object::Destroy(&icon->gameObject());
        adventureEventIcon = nullptr;
        adventureEventButton = nullptr;
    }
    if (!adventureEventIcon) {
        // The id is part of the template's name: id "7" asks for "HUDAdventureEventButton_7".
        const std::string name = "HUDAdventureEventButton_" + info->id;
        // A template the bundles already hold is used without waiting; the routine is suspended
        // just for one that has to be loaded.
        Template made = Adventures::AdventureBundleManager::GetPrefab(name);
        if (!made) {
            auto load = MainManagerAssetLoaders::LoadPrefabAsync(name, nullptr, std::string());
            made = co_await std::move(load);
        }
        // Another call may have built the icon while this one waited for its
        // blueprint: one icon per island, never two on the HUD.
        if (AdventureEventIconUIBehaviour* icon = adventureEventIcon.Get()) {
            if (icon->adventureInfo && icon->adventureInfo->id == info->id) {
                // The icon of the other call is kept, but its visibility and place are still
                // refreshed before leaving.
                UpdateAdventureEventButton();
                co_return;
            }
            engine::Object::Destroy(&icon->gameObject());
            adventureEventIcon = nullptr;
            adventureEventButton = nullptr;
        }
        // A failed load leaves the template empty and the root null, so no icon is stored and a
        // later call can try again.
        engine::GameObject* root = Build(made, adventureButtonOrigin.Get());
        if (AdventureEventIconUIBehaviour* icon =
                root != nullptr ? root->GetComponentInChildren<AdventureEventIconUIBehaviour>(true) : nullptr) {
            Dress(*root, kEventColour, 0.5f, 0.0f);
            BindIcon(*icon);
            adventureEventIcon = icon;
            adventureEventButton = icon->button.Get();
            // Set() comes last, when the parts are bound and the HUD's references already point at
            // this icon.
            icon->Set(info);
        } else if (root != nullptr) {
            // A template that lacks the icon component is taken down again, since no reference
            // would be left to hide or remove it.
            engine::Object::Destroy(root);
        }
    }
    UpdateAdventureEventButton();
}

engine::Routine HudUIBehaviour::TryCreateAdventureCompetitionEventButton(
    Adventures::AdventureCompetitionEventManager::EventData info) {
    using Icon = Adventures::AdventureCompetitionEventIconUI;
    if (Icon* icon = adventureCompetitionEventIcon.Get();
        icon != nullptr && (!icon->eventInfo || icon->eventInfo->eid != info.eid ||
                            icon->eventInfo->islandId != info.islandId)) {
        // The event id and the island must both match for the icon to stay. The same eid on
        // another island means a new icon, because the template depends on the island.
        engine::Object::Destroy(&icon->gameObject());
        adventureCompetitionEventIcon = nullptr;
        adventureCompetitionEventButton = nullptr;
    }
    if (!adventureCompetitionEventIcon) {
        const std::string name = "HUDAdventureCompetitionEventButton_" + info.islandId;
        Template made = Adventures::AdventureBundleManager::GetPrefab(name);
        if (!made) {
            auto load = MainManagerAssetLoaders::LoadPrefabAsync(name, nullptr, std::string());
            // The event data was passed by value, so it is still valid when the routine resumes
            // after this wait.
            made = co_await std::move(load);
        }
        if (!made) {
            // An island without a look of its own shows the generic icon.
            auto generic = MainManagerAssetLoaders::LoadPrefabAsync("HUDAdventureCompetitionEventButton", nullptr,
                                                                    std::string());
            made = co_await std::move(generic);
        }
        // The competition icon hangs under its own origin, apart from the adventure button and the
        // adventure event icon, which share one.
        engine::GameObject* root = Build(made, adventureCompetitionButtonOrigin.Get());
        if (Icon* icon = root != nullptr ? root->GetComponentInChildren<Icon>(true) : nullptr) {
            Dress(*root, kCompetitionColour, 0.5f, 0.0f);
            BindIcon(*icon);
            adventureCompetitionEventIcon = icon;
            adventureCompetitionEventButton = icon->button.Get();
            icon->Set(info);
        } else if (root != nullptr) {
            engine::Object::Destroy(root);
        }
    }
    // The refresh is reached on the kept, the new and the failed icon alike, so the row is laid
    // out again in each case.
    UpdateAdventureCompetitionEventButton();
}
