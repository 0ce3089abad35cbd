#pragma once

#include <vector>

#include "engine/core/Ref.h"
#include "engine/core/Subscription.h"
#include "engine/data/JSONNode.h"
#include "src/ui/BaseWindowPrefabUIBehaviour.h"

namespace engine {
class Button;
class GameObject;
class Text;
}  // namespace engine
class CaptainsClubElementUIBehaviour;
class CaptainsClubHelpInfoPanelUIBehaviour;
class ScrollRectUIBehaviour;

// The body of the captains club window (template "CaptainsClubWindowUI"
// of the bundle "captains_club"): the title, the player's co-op points, the
// list of club items and the help panel. Made from a template, it finds
// its parts by name: "Header", "Points", the list "ItemList" (its rows are
// made from the template block's "row"), "HelpButton" and "HelpPanel".
class CaptainsClubPrefabUIBehaviour : public BaseWindowPrefabUIBehaviour {
public:
    static constexpr const char* kTemplateBlock = "captainsClubWindow";
    static constexpr const char* kHeaderName = "Header";
    static constexpr const char* kPointsName = "Points";
    static constexpr const char* kListName = "ItemList";
    static constexpr const char* kHelpButtonName = "HelpButton";
    static constexpr const char* kHelpPanelName = "HelpPanel";

    void Initialize(const InitData& data) override;
    // The rows under the list.
    void AfterInitialize() override;
    void OnStartShow() override;
    void OnEndShow() override;
    void OnStartHide() override;
    void OnEndHide() override;
    void Update() override;

    // Every row's picture in or out of the transition look.
    void UpdateScrollRectElements(bool isInTransition);
    void ToggleHintPanel();
    // The points and every shown row again (after an answer).
    void Refresh();

    engine::Ref<engine::Text> headerText;
    engine::Ref<engine::Text> pointsText;
    engine::Ref<ScrollRectUIBehaviour> itemScrollRect;
    std::vector<engine::Ref<CaptainsClubElementUIBehaviour>> scrollRectElements;
    engine::Ref<engine::Button> helpButton;
    engine::Ref<engine::GameObject> panelHint;
    // The row's template, from the body's template block.
    engine::JSONNode rowTemplate;
    // Rows shown at once along the list (columns, lines).
    int rowsShown = 3;

private:
    CaptainsClubHelpInfoPanelUIBehaviour* HelpPanel() const;

    // What the points text and the rows show, so that an idle frame writes nothing.
    int m_ShownPoints = -1;
    std::vector<bool> m_ShownBought;
    engine::Subscription m_HelpClick;
};
