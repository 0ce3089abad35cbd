/*
 * Assembles the world leaderboard tab in code: it creates the objects, adds the panel component
 * and fills that component's public references, so that the panel's Initialize and Set have
 * something to write into. One row builder serves both the scrolling list, which is handed ListRow
 * as its row factory, and the pinned row of the player's own co-op. Vertical placement is worked
 * out from the view and row sizes, so the own row, its caption and the stats button follow the
 * list when those sizes change.
 */
#include "src/coop/event/CoopEventLeaderboardPanelLook.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "src/coop/event/CoopEventHelpers.h"
#include "src/coop/event/CoopEventLeaderboardElementUIBehaviour.h"
#include "src/coop/event/CoopEventLeaderboardPanelUIBehaviour.h"
#include "src/services/LocalizationManager.h"
#include "src/ui/ScrollRectUIBehaviour.h"

namespace {

using coop_event::kAreaY;
using engine::Vector2;
using LeaderboardLook = CoopEventLeaderboardPanelLook;
using engine::kWhite;
constexpr engine::Color kMine{0.99f, 0.76f, 0.30f, 1.0f};

// A co-op's row on `paper`: place, logo, name, the point icon and points.
CoopEventLeaderboardElementUIBehaviour* Row(engine::GameObject& root, engine::Color paper) {
    const Vector2 size = LeaderboardLook::kRowSize;
    // Only the parts created below are assigned. The up and down backgrounds, the new, up and down
    // texts and the three transforms stay empty references, so code that uses them on such a row
    // must allow for null.
    auto* row = root.AddComponent<CoopEventLeaderboardElementUIBehaviour>();
    row->background = BuiltInLook::Image(root, "Background", {0.0f, 0.0f}, {size.x - 16.0f, size.y - 10.0f}, paper,
                                         true);
    engine::Image* mine = BuiltInLook::Image(root, "BackgroundMy", {0.0f, 0.0f}, {size.x - 16.0f, size.y - 10.0f},
                                             kMine);
    row->backgroundMy = &mine->gameObject();
    // Hidden in list rows and in the pinned row alike; the pinned row differs at first only by the
    // paper colour passed in.
    mine->gameObject().SetActive(false);
    row->coopButton = root.AddComponent<engine::Button>();
    row->coopButton->SetTargetGraphic(row->background.Get());
    // The x positions count from the row's middle, so left is -660 for a row 1320 wide. The name
    // at left + 600 is centred on -60 and spans -380 to 260, between the logo, which ends at -408,
    // and the point icon, which starts at 348. Widening one column means moving its neighbours.
    const float left = -size.x * 0.5f;
    row->positionText = BuiltInLook::AddText(root, "Position", {left + 80.0f, 0.0f}, {130.0f, 60.0f}, 42,
                                             BuiltInLook::kTitleInk);
    row->coopImage = BuiltInLook::Image(root, "Logo", {left + 210.0f, 0.0f}, {84.0f, 84.0f}, kWhite);
    row->coopNameText = BuiltInLook::AddText(root, "Name", {left + 600.0f, 0.0f}, {640.0f, 60.0f}, 40,
                                             BuiltInLook::kTitleInk);
    row->pointsImage = BuiltInLook::Image(root, "PointsImage", {left + 1040.0f, 0.0f}, {64.0f, 64.0f}, kWhite);
    BuiltInLook::SetIcon(row->pointsImage.Get(), "ui_coop_event_points");
    row->pointsText = BuiltInLook::AddText(root, "Points", {left + 1180.0f, 0.0f}, {200.0f, 60.0f}, 40,
                                           BuiltInLook::kInk);
    return row;
}

engine::GameObject* ListRow(engine::GameObject& holder) {
    engine::GameObject* root = holder.CreateChild("Coop");
    BuiltInLook::Place(*root, {0.0f, 1.0f}, {0.0f, 0.0f}, LeaderboardLook::kRowSize);
    Row(*root, BuiltInLook::kPaper);
    return root;
}

}  // namespace

// Fills references and fixed captions only: the clicks and the two status texts come from the
// panel's Initialize, the entries from its Set.
CoopEventLeaderboardPanelUIBehaviour* CoopEventLeaderboardPanelLook::Build(engine::GameObject& parent) {
    engine::GameObject* object = parent.CreateChild("LeaderboardPanel");
    Place(*object, {0.0f, 0.0f}, kPanelSize);
    object->SetActive(false);
    auto* panel = object->AddComponent<CoopEventLeaderboardPanelUIBehaviour>();

    const float listY = kAreaY + 110.0f;
    engine::GameObject* scroll = object->CreateChild("ScrollListPanel");
    Place(*scroll, {0.0f, listY}, kListView);
    panel->scrollListPanel = scroll;
    // 520 / 104 gives 5 rows. Adding 0.5 before the cast rounds to the nearest count, so a
    // quotient a hair under 5 does not drop to 4.
    panel->coopScrollRect = &ScrollList(*scroll, "Coops", {0.0f, 0.0f}, kListView, false,
                                        {1, static_cast<int>(kListView.y / kRowSize.y + 0.5f)}, ListRow);
    // A child of the list's holder, so it disappears with the list while the loading card is up.
    panel->noCoopsInLeaderboardText = AddText(*scroll, "NoCoopsText", {0.0f, 0.0f}, {1100.0f, 80.0f}, 44, kTitleInk);

    engine::GameObject* loading = object->CreateChild("LoadingPanel");
    // Same place and size as the list, because Set shows one of the two in the other's stead.
    Place(*loading, {0.0f, listY}, kListView);
    Image(*loading, "Card", {0.0f, 0.0f}, kListView, kPaper);
    panel->loadingPanel = loading;
    panel->loadingText = AddText(*loading, "LoadingText", {0.0f, 0.0f}, {1100.0f, 80.0f}, 44, kTitleInk);
    loading->SetActive(false);

    // The player's co-op under the list, its caption over it, the stats beside it.
    const float ownY = listY - kListView.y * 0.5f - 40.0f - kRowSize.y * 0.5f;
    // ownY works out as listY - 352: 260 down to the list's lower edge, 40 for the caption and 52
    // to the row's middle. The caption's centre at -460 puts its left edge at -660, flush with the
    // list.
    engine::GameObject* caption = object->CreateChild("MyCoopPointsPanel");
    Place(*caption, {-kListView.x * 0.5f + 200.0f, ownY + kRowSize.y * 0.5f + 22.0f}, {400.0f, 40.0f});
    SetText(AddText(*caption, "Caption", {0.0f, 0.0f}, {400.0f, 40.0f}, 30, kTitleInk),
            LocalizationManager::GetText("COOP_EVENT_WINDOW_LEADERBOARD_PANEL_MY_COOP_TEXT"));
    panel->myCoopPointsPanel = caption;
    engine::GameObject* own = object->CreateChild("MyCoop");
    // The shift of -60 makes room for the stats button: the row ends at 600 and the button, 100
    // wide and centred on 670, starts at 620. The same 60 stands in the button's x, so change both
    // together.
    Place(*own, {-60.0f, ownY}, kRowSize);
    panel->myCoopElement = Row(*own, kOwnRow);

    const Vector2 statsSize{100.0f, 96.0f};
    engine::Button* stats = TintedButton(*object, "LeaderboardStatsButton",
                                         {kRowSize.x * 0.5f - 60.0f + statsSize.x * 0.5f + 20.0f, ownY}, statsSize,
                                         kStats)
                                .button;
    engine::Image* chart = Image(stats->gameObject(), "Icon", {0.0f, 0.0f}, {72.0f, 72.0f}, kWhite);
    SetIcon(chart, "ui_coop_event_stats");
    panel->leaderboardStatsButton = stats;
    return panel;
}
