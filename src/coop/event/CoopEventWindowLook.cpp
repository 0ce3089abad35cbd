/*
 * Builds the event window's object tree in code and stores the parts in the CoopEventUIBehaviour
 * that drives them. Build makes the window panel first, then the league backgrounds, the event
 * strip, the help button and the tab row, and last the content panels, most of which are filled by
 * their own look builders. The helpers above it each make one kind of part and return what the
 * caller stores. League backgrounds, badges and tab panels are created inactive, and nothing here
 * selects a tab or shows a league.
 */
#include "src/coop/event/CoopEventWindowLook.h"

#include <string>

#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/HorizontalLayoutGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "src/coop/event/CoopEventDerbyPanelLook.h"
#include "src/coop/event/CoopEventDerbyPanelUIBehaviour.h"
#include "src/coop/event/CoopEventHelpInfoPanelUIBehaviour.h"
#include "src/coop/event/CoopEventHelpPanelsLook.h"
#include "src/coop/event/CoopEventHelpers.h"
#include "src/coop/event/CoopEventLadderRewardPanelUIBehaviour.h"
#include "src/coop/event/CoopEventLeaderboardPanelLook.h"
#include "src/coop/event/CoopEventLeaderboardPanelUIBehaviour.h"
#include "src/coop/event/CoopEventLeaguePanelsLook.h"
#include "src/coop/event/CoopEventLeagueStatusPanelUIBehaviour.h"
#include "src/coop/event/CoopEventLoadingUIBehaviour.h"
#include "src/coop/event/CoopEventMilestonesPanelLook.h"
#include "src/coop/event/CoopEventMilestonesPanelUIBehaviour.h"
#include "src/coop/event/CoopEventNoEventPanelUIBehaviour.h"
#include "src/coop/event/CoopEventTaskListPanelLook.h"
#include "src/coop/event/CoopEventTaskListPanelUIBehaviour.h"
#include "src/coop/event/CoopEventUIBehaviour.h"
#include "src/ui/BaseUIBehaviour.h"
#include "src/ui/TargetUIBehaviour.h"
#include "src/ui/UIWindowTable.h"

namespace {

using coop_event::kLeftMiddle;
using engine::Vector2;
using Look = CoopEventWindowLook;
using engine::kWhite;
// Fits the room under the tabs, with y measured from the panel's centre. The tab row is centred at
// 520 - 186 = 334 and 84 high, so it ends at 292; the race spans 266 down to -494, which leaves 26
// above it and 26 to the panel's edge at -520.
constexpr Vector2 kDerbySize{1520.0f, 760.0f};
constexpr float kDerbyY = -114.0f;

engine::RectTransform* PlaceLeft(engine::GameObject& object, Vector2 position, Vector2 size) {
    return BuiltInLook::Place(object, kLeftMiddle, kLeftMiddle, position, size);
}

// A tab button: its state graphic shows the selected tab in a brighter face
// and a tab the event does not offer greyed.
engine::Button* TabButton(engine::GameObject& row, const std::string& name) {
    engine::GameObject* object = row.CreateChild(name);
    BuiltInLook::Place(*object, {0.0f, 0.0f}, Look::kTabSize);
    engine::Image* face = BuiltInLook::Image(*object, "Face", {0.0f, 0.0f}, Look::kTabSize, kWhite);
    TargetUIBehaviour* target = BuiltInLook::ColourStates(*object, *face, Look::kTab, Look::kTabSelected,
                                                          Look::kTabDisabled);
    auto* button = object->AddComponent<engine::Button>();
    // The link goes both ways: the button drives the target as its graphic, and the target knows
    // the button it belongs to. Setting just one of them leaves the pair half joined.
    button->SetTargetGraphic(target);
    target->selectable = button;
    BuiltInLook::AddText(*object, "Caption", {0.0f, 0.0f}, {Look::kTabSize.x - 20.0f, Look::kTabSize.y - 12.0f}, 34,
                         kWhite);
    return button;
}

// Hangs over the tab's top right corner: the centre is at x 130 - 12 = 118 and y 36, so the 50
// wide badge reaches 143, 13 past the tab's edge. It is a child of the button, so it moves with
// the tab, and it starts hidden.
engine::RectTransform* Badge(engine::Button& button) {
    engine::Image* badge = BuiltInLook::Image(button.gameObject(), "Indicator",
                                              {Look::kTabSize.x * 0.5f - 12.0f, 36.0f}, {50.0f, 50.0f},
                                              BuiltInLook::kBadge);
    BuiltInLook::AddText(badge->gameObject(), "Count", {0.0f, 0.0f}, {46.0f, 42.0f}, 30, kWhite);
    badge->gameObject().SetActive(false);
    return &badge->rectTransform();
}

// A panel under the tab row, hidden until its tab is selected.
engine::GameObject& TabPanel(engine::GameObject& parent, const std::string& name) {
    // As large as the window panel and centred on it, so a builder that fills it can measure from
    // the same centre as this file does.
    engine::GameObject* object = parent.CreateChild(name);
    BuiltInLook::Place(*object, {0.0f, 0.0f}, Look::kPanelSize);
    object->SetActive(false);
    return *object;
}

// The league's background: the window's face washed in the league's colour,
// its pennant in the top left corner.
engine::Image* LeagueBackground(engine::GameObject& panel, int league) {
    // Leagues count from 1 and the colour list from 0, so league 1 reads entry 0. The league must
    // lie between 1 and the list's size, as nothing checks it here.
    engine::Color wash = CoopEventUIBehaviour::buttonLeagueColorList()[static_cast<std::size_t>(league - 1)];
    // The low alpha keeps the window's face visible through the wash.
    wash.a = 0.28f;
    engine::Image* background = BuiltInLook::Image(panel, "BackgroundLeague" + std::to_string(league), {0.0f, 0.0f},
                                                   {Look::kPanelSize.x - 24.0f, Look::kPanelSize.y - 24.0f}, wash);
    // A child of the background, so showing or hiding a league takes its pennant along.
    engine::Image* pennant = BuiltInLook::Image(background->gameObject(), "Pennant", {0.0f, 1.0f}, {0.5f, 0.5f},
                                                {84.0f, -74.0f}, {120.0f, 120.0f}, kWhite);
    BuiltInLook::SetIcon(pennant, "ui_coop_event_league_" + std::to_string(league));
    background->gameObject().SetActive(false);
    return background;
}

// Lays out the strip beside the pennant: the time box, the ranking button and the points, in that
// order from the left. The time and the points sit in the left sub-panel, while the button hangs
// on the strip itself. The sub-panel starts at the strip's left end, so their x values can be
// compared directly.
void BuildEventPanel(engine::GameObject& panel, CoopEventUIBehaviour& event) {
    engine::GameObject* strip = panel.CreateChild("CurrentCoopEventPanel");
    BuiltInLook::Place(*strip, {0.0f, 1.0f}, kLeftMiddle, {170.0f, -74.0f}, {900.0f, 110.0f});
    event.currentCoopEventPanel = engine::RectTransform::Of(*strip);

    engine::Image* left = BuiltInLook::Image(*strip, "LeftSubPanel", kLeftMiddle, kLeftMiddle, {0.0f, 0.0f},
                                             {580.0f, 100.0f}, BuiltInLook::kPaper);
    event.currentCoopEventLeftSubPanel = &left->rectTransform();

    engine::Image* time = BuiltInLook::Image(left->gameObject(), "TimePanel", kLeftMiddle, kLeftMiddle, {10.0f, 0.0f},
                                             {235.0f, 64.0f}, Look::kTimeBox);
    event.timePanel = &time->rectTransform();
    engine::Image* clock = BuiltInLook::Image(time->gameObject(), "Clock", kLeftMiddle, {0.5f, 0.5f}, {30.0f, 0.0f},
                                              {48.0f, 48.0f}, kWhite);
    BuiltInLook::SetIcon(clock, "ui_clock");
    // The time text spans the box but for the clock, so it follows the box's width.
    engine::Text* timeText = BuiltInLook::AddText(time->gameObject(), "EventTime", {0.0f, 0.0f}, {100.0f, 52.0f}, 34,
                                                  kWhite);
    engine::RectTransform& timeRect = timeText->rectTransform();
    // The anchors and offsets replace the size given to AddText. In a box 235 wide the text gets
    // 235 - 58 - 8 = 169, and it starts 4 to the right of the clock, which ends at 54.
    timeRect.SetAnchorMin({0.0f, 0.0f});
    timeRect.SetAnchorMax({1.0f, 1.0f});
    timeRect.SetOffsetMin({58.0f, 6.0f});
    timeRect.SetOffsetMax({-8.0f, -6.0f});
    event.eventTimeText = timeText;

    engine::GameObject* points = left->gameObject().CreateChild("PointsPanel");
    PlaceLeft(*points, {380.0f, 0.0f}, {190.0f, 64.0f});
    event.pointsPanel = engine::RectTransform::Of(*points);
    event.pointsImage = BuiltInLook::Image(*points, "PointsImage", kLeftMiddle, {0.5f, 0.5f}, {28.0f, 0.0f},
                                           {56.0f, 56.0f}, kWhite);
    BuiltInLook::SetIcon(event.pointsImage.Get(), "ui_coop_event_points");
    // The icon fills the first 56 of the panel's 190. The text is centred at 95 + 32 = 127 and 124
    // wide, so it runs from 65 to 189 and clears the icon.
    event.coopPointsText = BuiltInLook::AddText(*points, "CoopPoints", {32.0f, 0.0f}, {124.0f, 52.0f}, 38,
                                                BuiltInLook::kTitleInk);

    BuiltInLook::StateButton ranking = BuiltInLook::TintedButton(*strip, "CoopUsersRankingButton", {0.0f, 0.0f},
                                                                 {96.0f, 84.0f}, BuiltInLook::kGreen);
    // TintedButton takes no anchor here, so the button is moved to the left anchor afterwards. The
    // position comes last because it is measured from the anchors. Centred at 310 and 96 wide, it
    // spans 262 to 358, between the time box that ends at 245 and the points that start at 380.
    engine::RectTransform* rankingRect = engine::RectTransform::Of(ranking.button->gameObject());
    rankingRect->SetAnchorMin(kLeftMiddle);
    rankingRect->SetAnchorMax(kLeftMiddle);
    rankingRect->SetAnchoredPosition({310.0f, 0.0f});
    engine::Image* podium = BuiltInLook::Image(ranking.button->gameObject(), "Icon", {0.0f, 0.0f}, {68.0f, 68.0f},
                                               kWhite);
    BuiltInLook::SetIcon(podium, "ui_coop_event_ranking");
    event.coopUsersRankingButton = ranking.button;
}

}  // namespace

void CoopEventWindowLook::Build(BaseUIBehaviour& window, CoopEventUIBehaviour& event) {
    // A window without a body child takes the panel directly on its own object.
    engine::GameObject* body = window.gameObject().FindChild(UIWindowTable::kWindowBody);
    engine::GameObject& parent = body != nullptr ? *body : window.gameObject();
    const Vector2 size = kPanelSize;
    engine::GameObject& panel = Panel(parent, "WindowPanel", {0.0f, 0.0f}, size);
    event.windowPanel = engine::RectTransform::Of(panel);
    event.backgroundLeague1 = LeagueBackground(panel, 1);
    event.backgroundLeague2 = LeagueBackground(panel, 2);
    event.backgroundLeague3 = LeagueBackground(panel, 3);
    event.backgroundLeague4 = LeagueBackground(panel, 4);

    BuildEventPanel(panel, event);
    BuiltInLook::StateButton info = TintedButton(panel, "InfoButton", {size.x * 0.5f - 170.0f, size.y * 0.5f - 74.0f},
                                                 {88.0f, 88.0f}, kTimeBox);
    engine::Image* buoy = Image(info.button->gameObject(), "Icon", {0.0f, 0.0f}, {72.0f, 72.0f}, kWhite);
    SetIcon(buoy, "ui_coop_event_help");
    event.infoButton = info.button;

    engine::GameObject* tabs = panel.CreateChild("Tabs");
    // Five tabs of 260 with four gaps of 14 need 1356 of the row's 1520. A sixth would need 1630
    // and no longer fit.
    Place(*tabs, {0.0f, size.y * 0.5f - 186.0f}, {size.x - 80.0f, kTabSize.y});
    auto* row = tabs->AddComponent<engine::HorizontalLayoutGroup>();
    row->SetSpacing(14.0f);
    row->SetChildAlignment(engine::TextAnchor::MiddleLeft);
    // The group only places the tabs; with control and expansion off they keep the size TabButton
    // gave them.
    row->SetChildControlWidth(false);
    row->SetChildControlHeight(false);
    row->SetChildForceExpandWidth(false);
    row->SetChildForceExpandHeight(false);
    // The order of creation is the order of the tabs from left to right.
    event.tasksTabButton = TabButton(*tabs, "TasksTab");
    event.derbyTabButton = TabButton(*tabs, "DerbyTab");
    event.milestoneRewardsTabButton = TabButton(*tabs, "MilestonesTab");
    event.leagueStatusTabButton = TabButton(*tabs, "LeagueStatusTab");
    event.leaderboardTabButton = TabButton(*tabs, "LeaderboardTab");
    // Needs both buttons made already, since Badge hangs its image on them.
    event.derbyIndicator = Badge(*event.derbyTabButton);
    event.milestoneIndicator = Badge(*event.milestoneRewardsTabButton);

    // The race builds its own tab, as big as the room under the tab row.
    engine::GameObject* race = panel.CreateChild("DerbyHolder");
    Place(*race, {0.0f, kDerbyY}, kDerbySize);
    event.derbyPanel = CoopEventDerbyPanelLook::Build(*race);
    // The holder stays active, so the panel the race's builder returned is the one to hide and
    // show.
    SetShown(event.derbyPanel.Get(), false);
    event.taskListPanel = CoopEventTaskListPanelLook::Build(TabPanel(panel, "TaskListPanel"));
    event.eventRankingRewardPanel = CoopEventLeaguePanelsLook::BuildLadderReward(TabPanel(panel, "RankingRewardPanel"));
    event.milestonesPanel = CoopEventMilestonesPanelLook::Build(TabPanel(panel, "MilestonesPanel"));
    event.noEventPanel = CoopEventHelpPanelsLook::BuildNoEvent(TabPanel(panel, "NoEventPanel"));
    event.leagueStatusPanel = CoopEventLeaguePanelsLook::BuildLeagueStatus(TabPanel(panel, "LeagueStatusPanel"));
    event.infoPanel = CoopEventHelpPanelsLook::BuildHelp(TabPanel(panel, "InfoPanel"));
    // This builder gets the window panel itself, so no hidden wrapper is made for it here as for
    // the neighbouring tabs.
    event.leaderboardPanel = CoopEventLeaderboardPanelLook::Build(panel);
    event.loadingPanel = CoopEventHelpPanelsLook::BuildLoading(TabPanel(panel, "LoadingPanel"));
}
