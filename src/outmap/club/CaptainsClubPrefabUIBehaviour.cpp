/*
 * Binds the parts of the club window's body and keeps them in step with the class-wide state of
 * CaptainsClubManager. Initialize prepares the list, the first OnStartShow initializes it and has
 * AfterInitialize collect its rows, and Refresh writes the points and rows while noting what it
 * wrote. Update compares that note with the manager, so a changed model reaches the open window
 * without a notification. The show and hide hooks switch the rows' pictures into their transition
 * look and back.
 */
#include "src/outmap/club/CaptainsClubPrefabUIBehaviour.h"

#include <string>

#include "engine/assets/ObjectTemplateBuilder.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "src/outmap/club/CaptainsClubElementUIBehaviour.h"
#include "src/outmap/club/CaptainsClubHelpInfoPanelUIBehaviour.h"
#include "src/outmap/club/CaptainsClubManager.h"
#include "src/services/LocalizationManager.h"
#include "src/ui/BuiltInLook.h"
#include "src/ui/ScrollRectUIBehaviour.h"

void CaptainsClubPrefabUIBehaviour::Initialize(const InitData& data) {
    engine::GameObject& root = gameObject();
    BaseWindowPrefabUIBehaviour::Bind(headerText, root, kHeaderName);
    BaseWindowPrefabUIBehaviour::Bind(pointsText, root, kPointsName);
    BaseWindowPrefabUIBehaviour::Bind(helpButton, root, kHelpButtonName);
    // Looked up only while the reference is empty, so a panel set before this call is kept.
    if (!panelHint) {
        panelHint = FindPart(root, kHelpPanelName);
    }
    if (!itemScrollRect) {
        if (engine::GameObject* listObject = FindPart(root, kListName)) {
            ScrollRectUIBehaviour* list = listObject->GetComponent<ScrollRectUIBehaviour>();
            if (list == nullptr) {
                list = listObject->AddComponent<ScrollRectUIBehaviour>();
            }
            engine::GameObject* content = listObject->FindChild("Content");
            list->fill = ScrollRectUIBehaviour::Fill::Vertical;
            // One column, and at least one line: the default of 3 gives {1, 3}, while 0 or a
            // negative number gives {1, 1}.
            list->elementsCount = {1, rowsShown < 1 ? 1 : rowsShown};
            list->scrollRectTransform = engine::RectTransform::Of(*listObject);
            // A list without a "Content" child serves as its own content.
            list->contentRectTransform =
                engine::RectTransform::Of(content != nullptr ? *content : *listObject);
            list->sensitivity = {0.0f, 1.0f};
            list->inertia = 0.1f;
            list->elasticityTime = 0.2f;
            // Captured by value, so the factory does not reach back into this component when the
            // list calls it later.
            const engine::JSONNode row = rowTemplate;
            list->elementPrefab = [row](engine::GameObject& parent) -> engine::GameObject* {
                const auto built = engine::ObjectTemplateBuilder::BuildParsed(row, &parent);
                return built.root;
            };
            itemScrollRect = list;
        }
    }
    BaseWindowPrefabUIBehaviour::Initialize(data);
    BuiltInLook::SetText(headerText.Get(), LocalizationManager::GetText("CAPTAINS_CLUB_WINDOW_TITLE"));
    BuiltInLook::SetText(PartOf<engine::Text>(root, "PointsLabel"),
                         LocalizationManager::GetText("CAPTAINS_CLUB_POINTS"));
    if (engine::Button* button = helpButton.Get()) {
        // With no help chapters there is nothing to open, so the button is hidden. OnStartShow
        // asks again, because the chapter list may be filled after this point.
        BuiltInLook::SetShown(button, !CaptainsClubManager::chapterList.empty());
        m_HelpClick = button->onClick().Subscribe([this] { ToggleHintPanel(); });
    }
    if (CaptainsClubHelpInfoPanelUIBehaviour* help = HelpPanel()) {
        help->Initialize();
    }
}

CaptainsClubHelpInfoPanelUIBehaviour* CaptainsClubPrefabUIBehaviour::HelpPanel() const {
    engine::GameObject* panel = panelHint.Get();
    return panel != nullptr ? panel->GetComponent<CaptainsClubHelpInfoPanelUIBehaviour>() : nullptr;
}

// Clears first, so a repeated call does not list a row twice. The rows are held as references that
// read null once a row is gone, which is why the loops over them test each one.
void CaptainsClubPrefabUIBehaviour::AfterInitialize() {
    scrollRectElements.clear();
    if (ScrollRectUIBehaviour* list = itemScrollRect.Get()) {
        for (CaptainsClubElementUIBehaviour* row :
             list->gameObject().GetComponentsInChildren<CaptainsClubElementUIBehaviour>(true)) {
            scrollRectElements.emplace_back(row);
        }
    }
}

// The order matters: the list has to be initialized and its rows collected before Refresh, which
// reaches only the rows in scrollRectElements. The help panel is closed first, so a window left
// with help open comes back without it.
void CaptainsClubPrefabUIBehaviour::OnStartShow() {
    if (engine::GameObject* panel = panelHint.Get()) {
        panel->SetActive(false);
    }
    if (engine::Button* button = helpButton.Get()) {
        BuiltInLook::SetShown(button, !CaptainsClubManager::chapterList.empty());
    }
    if (ScrollRectUIBehaviour* list = itemScrollRect.Get()) {
        if (!list->isInited()) {
            list->Initialize();
            AfterInitialize();
        }
        // This is the number of items in the model, not the number of lines visible at once that
        // elementsCount holds. It is set on each show, since the model may have changed while the
        // window was closed.
        list->realElementsCount(static_cast<int>(CaptainsClubManager::itemList.size()));
    }
    Refresh();
    UpdateScrollRectElements(true);
}

void CaptainsClubPrefabUIBehaviour::OnEndShow() {
    UpdateScrollRectElements(false);
}

// The shell's Hide sets the same look beforehand; setting it here too covers a hide started
// directly on the window.
void CaptainsClubPrefabUIBehaviour::OnStartHide() {
    UpdateScrollRectElements(true);
}

void CaptainsClubPrefabUIBehaviour::OnEndHide() {
    UpdateScrollRectElements(false);
}

void CaptainsClubPrefabUIBehaviour::UpdateScrollRectElements(bool isInTransition) {
    for (const auto& ref : scrollRectElements) {
        if (CaptainsClubElementUIBehaviour* row = ref.Get()) {
            row->UpdateRewardImageDuringWindowTransition(isInTransition);
        }
    }
}

// The panel's own active flag is the only record of whether help is open. The help content is set
// on opening only, after the panel is active.
void CaptainsClubPrefabUIBehaviour::ToggleHintPanel() {
    engine::GameObject* panel = panelHint.Get();
    if (panel == nullptr) {
        return;
    }
    const bool shown = !panel->activeSelf();
    panel->SetActive(shown);
    if (shown) {
        if (CaptainsClubHelpInfoPanelUIBehaviour* help = HelpPanel()) {
            help->Set();
        }
    }
}

// Takes the snapshot that Update compares against: the points, and one bought flag per item in
// list order. Changing what the rows show from the manager means extending this snapshot too, or
// Update will not notice the change.
void CaptainsClubPrefabUIBehaviour::Refresh() {
    m_ShownPoints = CaptainsClubManager::pointsCount;
    BuiltInLook::SetText(pointsText.Get(), std::to_string(m_ShownPoints));
    m_ShownBought.clear();
    for (const auto& item : CaptainsClubManager::itemList) {
        m_ShownBought.push_back(item->isCollected);
    }
    for (const auto& ref : scrollRectElements) {
        if (CaptainsClubElementUIBehaviour* row = ref.Get()) {
            row->UpdateElement();
        }
    }
}

// The shown points start at -1, so even a balance of 0 counts as a change before the first
// Refresh.
void CaptainsClubPrefabUIBehaviour::Update() {
    // An answer's profile changes points and bought flags under the open
    // window: the rows follow it.
    bool changed = m_ShownPoints != CaptainsClubManager::pointsCount ||
                   m_ShownBought.size() != CaptainsClubManager::itemList.size();
    // Flags are compared only when the sizes match: with three flags noted and four items in the
    // model, changed is already true and the loop does not run, so no index passes the end of
    // either list.
    for (std::size_t i = 0; !changed && i < m_ShownBought.size(); ++i) {
        changed = m_ShownBought[i] != CaptainsClubManager::itemList[i]->isCollected;
    }
    if (!changed) {
        return;
    }
    ScrollRectUIBehaviour* list = itemScrollRect.Get();
    // A list not yet initialized is left alone here; OnStartShow gives it its count.
    if (list != nullptr && list->isInited() &&
        list->realElementsCount() != static_cast<int>(CaptainsClubManager::itemList.size())) {
        list->realElementsCount(static_cast<int>(CaptainsClubManager::itemList.size()));
    }
    // Renews the snapshot as well, so the next frame finds no difference and returns early.
    Refresh();
}
