/*
 * Drives the body of the avatar choice window: it wires the template's controls, builds the grid
 * in code and keeps panel and grid in step with the selection. An opening runs OnStartShow, which
 * reads the own player's holder, readies the cells and selects the current avatar. SelectAvatar
 * ends in UpdateList, so a new selection also renews the option list and the marks on the cells.
 * Using an option hands its id to the holder and closes the window. Initialize has to come before
 * the first opening, because the grid is made there.
 */
#include "src/features/social/ChooseAvatarWindowPrefabUIBehaviour.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/RectMask2D.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "src/core/UserData.h"
#include "src/core/UserInfo.h"
#include "src/features/social/ChooseAvatarElementUIBehaviour.h"
#include "src/features/tutorial/TutorialManager.h"
#include "src/services/LocalizationManager.h"
#include "src/ui/BuiltInLook.h"
#include "src/ui/ScrollRectUIBehaviour.h"

namespace {

void CaptionOf(engine::Button* button, std::string_view key) {
    if (button != nullptr) {
        BuiltInLook::SetText(button->gameObject().GetComponentInChildren<engine::Text>(true),
                             LocalizationManager::GetText(std::string(key)));
    }
}

// Gives null when there is no own user data; callers then work with no current avatar and an empty
// option list.
std::shared_ptr<ChoosenUserAvatarData> OwnHolder() {
    auto mine = MainManager::UserData::GetMyUserData();
    return mine ? mine->avatarData : nullptr;
}

}  // namespace

void ChooseAvatarWindowPrefabUIBehaviour::Initialize(const InitData& data) {
    engine::GameObject& root = gameObject();
    // A close button that is already set is kept, while the other parts are looked up by name on
    // each call.
    if (!closeWindowButton) {
        closeWindowButton = PartOf<engine::Button>(root, kCloseButtonName);
    }
    titleText = PartOf<engine::Text>(root, kTitleName);
    descriptionText = PartOf<engine::Text>(root, kDescriptionName);
    taskCompleteText = PartOf<engine::Text>(root, kTaskName);
    selectedImage = PartOf<engine::RawImage>(root, kSelectedImageName);
    chooseButton = PartOf<engine::Button>(root, kChooseButtonName);
    showButton = PartOf<engine::Button>(root, kShowButtonName);
    BaseWindowPrefabUIBehaviour::Initialize(data);
    BuiltInLook::SetText(titleText.Get(), LocalizationManager::GetText("AVATAR_CHOOSE_WINDOW_TITLE"));
    CaptionOf(chooseButton.Get(), "AVATAR_CHOOSE_WINDOW_BUTTON_USE");
    CaptionOf(showButton.Get(), "WINDOW_NODE_BUTTON_SHOW");
    // Clearing first keeps a repeated Initialize from piling up subscriptions here. The handlers
    // capture a Ref and test it on each click, so a click does nothing once the Ref yields null.
    m_Clicks.clear();
    const engine::Ref<ChooseAvatarWindowPrefabUIBehaviour> self(this);
    if (engine::Button* use = chooseButton.Get()) {
        m_Clicks.push_back(use->onClick().Subscribe([self] {
            if (ChooseAvatarWindowPrefabUIBehaviour* body = self.Get()) {
                body->UseAvatar();
            }
        }));
    }
    if (engine::Button* show = showButton.Get()) {
        m_Clicks.push_back(show->onClick().Subscribe([self] {
            if (ChooseAvatarWindowPrefabUIBehaviour* body = self.Get()) {
                body->ShowButtonClick();
            }
        }));
    }
    mainScrollRectAvatarList.clear();
    BuildGrid();
}

// Returns at once while a grid exists, so the components and the content child are not added
// twice. If the grid part or its RectTransform is not found, scrollRectAvatars stays empty and the
// other methods skip their grid work.
void ChooseAvatarWindowPrefabUIBehaviour::BuildGrid() {
    if (scrollRectAvatars) {
        return;
    }
    engine::GameObject* area = FindPart(gameObject(), kGridName);
    engine::RectTransform* areaRect = area != nullptr ? engine::RectTransform::Of(*area) : nullptr;
    if (areaRect == nullptr) {
        return;
    }
    const engine::Vector2 view = areaRect->sizeDelta();
    // Transparent, to take the drags between the cells; cells scrolled out
    // of the view are cut at its edges.
    if (area->GetComponent<engine::Image>() == nullptr) {
        area->AddComponent<engine::Image>()->SetColor({1.0f, 1.0f, 1.0f, 0.0f});
    }
    area->AddComponent<engine::RectMask2D>();
    engine::GameObject* content = area->CreateChild("Content");
    BuiltInLook::Place(*content, {0.0f, 0.0f}, view);
    auto* list = area->AddComponent<ScrollRectUIBehaviour>();
    list->fill = ScrollRectUIBehaviour::Fill::Vertical;
    list->contentRectTransform = engine::RectTransform::Of(*content);
    list->scrollRectTransform = areaRect;
    list->sensitivity = {0.0f, 1.0f};
    list->inertia = 0.1f;
    list->elasticityTime = 0.2f;
    // The width is split into kColumns square cells and the height is rounded to the nearest whole
    // row: a view of 400 by 650 gives cells of 100 and int(6.5 + 0.5) = 7 rows. The lower limits
    // keep the division by cell valid and leave one row even when the view has no size.
    const float cell = std::max(1.0f, view.x / kColumns);
    list->elementsCount = {kColumns, std::max(1, static_cast<int>(view.y / cell + 0.5f))};
    // The cell size is captured by value because the list keeps this function after BuildGrid has
    // returned.
    list->elementPrefab = [cell](engine::GameObject& parent) {
        return ChooseAvatarElementUIBehaviour::Build(parent, {cell, cell});
    };
    scrollRectAvatars = list;
}

// Also called from OnStartShow, so it must bear repeated calls: the list is initialised only once,
// and that happens before the loop because the loop walks the list's pool. Setting parentWindow
// again is harmless.
void ChooseAvatarWindowPrefabUIBehaviour::AfterInitialize() {
    ScrollRectUIBehaviour* list = scrollRectAvatars.Get();
    if (list == nullptr) {
        return;
    }
    if (!list->isInited()) {
        list->Initialize();
    }
    for (int i = 0; i < list->poolSize(); ++i) {
        if (auto* row = dynamic_cast<ChooseAvatarElementUIBehaviour*>(list->GetElement(i))) {
            row->parentWindow = this;
        }
    }
}

// The holder is read first because SelectAvatar compares the option with it to decide on the use
// button. SetTutorial comes last because it counts mainScrollRectAvatarList, which is filled by
// the UpdateList call at the end of SelectAvatar.
void ChooseAvatarWindowPrefabUIBehaviour::OnStartShow() {
    currentAvatarData = OwnHolder();
    AfterInitialize();
    SelectAvatar(currentAvatarData ? currentAvatarData->currentAvatar : nullptr, true);
    const TutorialManager* tutorial = TutorialManager::Singleton();
    if (tutorial != nullptr && TutorialManager::isTutorial()) {
        SetTutorial();
    }
}

void ChooseAvatarWindowPrefabUIBehaviour::SelectAvatar(std::shared_ptr<BaseAvatarData> option, bool scrollToStart) {
    // The old picture is unloaded only when the option really changes. Selecting the same option
    // again, as OnFacebookLogin does, skips this and just loads and refreshes.
    if (selectedAvatarData && selectedAvatarData != option) {
        selectedAvatarData->UnloadAvatarFromUI(selectedImage.Get(), nullptr);
    }
    selectedAvatarData = std::move(option);
    if (const auto& selected = selectedAvatarData) {
        BuiltInLook::SetShown(selectedImage.Get(), true);
        selected->LoadAvatarToUI(selectedImage.Get(), nullptr);
        if (selected->isAvailableFromStart) {
            BuiltInLook::SetText(descriptionText.Get(), "");
            BuiltInLook::SetText(taskCompleteText.Get(), "");
        } else {
            BuiltInLook::SetText(descriptionText.Get(), selected->GetDescription());
            BuiltInLook::SetText(taskCompleteText.Get(),
                                 LocalizationManager::GetText(selected->CanUse()
                                                                  ? "AVATAR_CHOOSE_WINDOW_TASK_COMPLETED_TEXT"
                                                                  : "AVATAR_CHOOSE_WINDOW_TASK_INCOMPLETED_TEXT"));
        }
        // Compares the objects, not their ids. This works because the holder's currentAvatar and
        // the entries of GetList share the same option objects; a copy of an option would not
        // count as current.
        const bool current = currentAvatarData && currentAvatarData->currentAvatar == selected;
        BuiltInLook::SetShown(chooseButton.Get(), !current && selected->CanUse());
        BuiltInLook::SetShown(showButton.Get(), selected->CanShow());
    } else {
        BuiltInLook::SetText(taskCompleteText.Get(), "");
        BuiltInLook::SetShown(selectedImage.Get(), false);
        BuiltInLook::SetText(descriptionText.Get(), LocalizationManager::GetText("AVATAR_CHOOSE_WINDOW_NO_SELECTED_DESC"));
        BuiltInLook::SetShown(chooseButton.Get(), false);
        BuiltInLook::SetShown(showButton.Get(), false);
    }
    UpdateList(scrollToStart);
}

void ChooseAvatarWindowPrefabUIBehaviour::UpdateList(bool scrollToStart) {
    // The holder and its options are stored before the grid is looked up, so both members are up
    // to date even when there is no grid.
    currentAvatarData = OwnHolder();
    mainScrollRectAvatarList = currentAvatarData ? currentAvatarData->GetList()
                                                 : std::vector<std::shared_ptr<BaseAvatarData>>{};
    ScrollRectUIBehaviour* list = scrollRectAvatars.Get();
    if (list == nullptr) {
        return;
    }
    list->dontScrollToStartOnReset = !scrollToStart;
    list->dontScrollToEndOnReset = true;
    list->realElementsCount(static_cast<int>(mainScrollRectAvatarList.size()));
    list->RefreshAll();
    // Walks the pooled cells, not the options, whose number can differ. The marks are checked here
    // because the selection can change while a cell keeps the same option.
    for (int i = 0; i < list->poolSize(); ++i) {
        if (auto* row = dynamic_cast<ChooseAvatarElementUIBehaviour*>(list->GetElement(i))) {
            row->CheckSelected();
            row->CheckUsing();
        }
    }
}

void ChooseAvatarWindowPrefabUIBehaviour::UseAvatar() {
    if (!selectedAvatarData || !currentAvatarData) {
        return;
    }
    // A choice the player cannot take yet (its button is hidden then) is
    // never sent.
    if (!selectedAvatarData->CanUse()) {
        return;
    }
    // AvatarChanged starts resolving the new picture without waiting for it, so the window may
    // close before the picture is there.
    currentAvatarData->AvatarChanged(selectedAvatarData->id);
    Close();
}

void ChooseAvatarWindowPrefabUIBehaviour::ShowButtonClick() {
    // The order of the tests matters: StartShow runs only for an option that can be shown, and the
    // window stays open when StartShow returns false.
    if (selectedAvatarData && selectedAvatarData->CanShow() && selectedAvatarData->StartShow()) {
        Close();
    }
}

void ChooseAvatarWindowPrefabUIBehaviour::OnFacebookLogin() {
    if (!currentAvatarData || !MainManager::myUserInfo) {
        return;
    }
    // The holder takes over the new user info before the refresh, so panel and grid are drawn from
    // the new values. Handing back the same selection keeps it, and false asks the list not to
    // jump to its start.
    currentAvatarData->InitParamsFromUserInfo(MainManager::myUserInfo.get());
    SelectAvatar(selectedAvatarData, false);
}

void ChooseAvatarWindowPrefabUIBehaviour::SetTutorial() {
    ScrollRectUIBehaviour* list = scrollRectAvatars.Get();
    if (list == nullptr) {
        return;
    }
    // Counts the options that are social, usable or current. GetList puts the social option first
    // and sorts usable ones ahead of the rest, so these mostly fill the top rows.
    const auto shown = std::count_if(mainScrollRectAvatarList.begin(), mainScrollRectAvatarList.end(),
                                     [this](const std::shared_ptr<BaseAvatarData>& option) {
                                         return option &&
                                                (option->GetAvatarType() == BaseAvatarData::AvatarType::Facebook ||
                                                 option->CanUse() ||
                                                 (currentAvatarData && currentAvatarData->currentAvatar == option));
                                     });
    const int columns = std::max(1, list->elementsCount.x);
    // Integer division counts full rows only: with 4 columns, 7 options give 1 row and the grid
    // stays put, while 11 give 2 rows and a target of 308 - 340 = -32.
    const int rows = static_cast<int>(shown) / columns;
    if (rows < 2) {
        return;
    }
    list->MoveToPosition(308.0f - 170.0f * static_cast<float>(rows), true, true, false, true);
    list->dontScrollToStartOnReset = true;
    list->dontScrollToEndOnReset = true;
    list->realElementsCount(static_cast<int>(mainScrollRectAvatarList.size()));
}
