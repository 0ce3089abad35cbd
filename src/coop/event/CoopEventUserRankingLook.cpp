/*
 * Builds the member ranking's objects in code and stores the parts that change later in the
 * window's and rows' references. The panel is laid out from the top down: title and close button,
 * column heads, scrolling list, the player's own row, then a line of text at the bottom. List rows
 * and the own row come from the same builder, so they share columns and differ in paper colour.
 * Entries are not filled in here.
 */
#include "src/coop/event/CoopEventUserRankingLook.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "src/coop/event/CoopEventUserRankingElementUIBehaviour.h"
#include "src/coop/event/CoopEventUserRankingUIBehaviour.h"
#include "src/services/LocalizationManager.h"
#include "src/ui/BaseUIBehaviour.h"
#include "src/ui/ScrollRectUIBehaviour.h"
#include "src/ui/UIWindowTable.h"

namespace {

using engine::Vector2;
using RankingLook = CoopEventUserRankingLook;
using engine::kWhite;

// The columns, from the row's left edge.
constexpr float kAvatarX = 80.0f;
// These are column centres, not left edges: the name box is 520 wide around 420, so it runs from
// 160 to 680, clear of the avatar, which ends at 124, and of the tasks box, which starts at 740.
constexpr float kNameX = 420.0f;
constexpr float kTasksX = 820.0f;
constexpr float kPointsX = 1010.0f;

// A member's row on `paper`: avatar, name, completed tasks, points.
CoopEventUserRankingElementUIBehaviour* MemberRow(engine::GameObject& root, engine::Color paper) {
    const Vector2 size = RankingLook::kRowSize;
    auto* row = root.AddComponent<CoopEventUserRankingElementUIBehaviour>();
    // The paper is smaller than the row by 16 and 12, which leaves 8 free at each side and 6 above
    // and below, so stacked rows don't touch.
    BuiltInLook::Image(root, "Paper", {0.0f, 0.0f}, {size.x - 16.0f, size.y - 12.0f}, paper);
    // Positions count from the parent's centre, so the left edge is minus half the width.
    const float left = -size.x * 0.5f;
    engine::GameObject* avatar = root.CreateChild("Avatar");
    BuiltInLook::Place(*avatar, {left + kAvatarX, 0.0f}, {88.0f, 88.0f});
    row->userAvatar = avatar->AddComponent<engine::RawImage>();
    row->userNameText = BuiltInLook::AddText(root, "Name", {left + kNameX, 0.0f}, {520.0f, 60.0f}, 40,
                                             BuiltInLook::kTitleInk);
    row->taskCountText = BuiltInLook::AddText(root, "Tasks", {left + kTasksX, 0.0f}, {160.0f, 60.0f}, 40,
                                              BuiltInLook::kInk);
    row->pointsText = BuiltInLook::AddText(root, "Points", {left + kPointsX, 0.0f}, {180.0f, 60.0f}, 40,
                                           BuiltInLook::kInk);
    return row;
}

// The list calls this to make its rows. It returns the root object, on which MemberRow has already
// put the row component.
engine::GameObject* MemberListRow(engine::GameObject& holder) {
    engine::GameObject* root = holder.CreateChild("Member");
    BuiltInLook::Place(*root, {0.0f, 1.0f}, {0.0f, 0.0f}, RankingLook::kRowSize);
    MemberRow(*root, BuiltInLook::kPaper);
    return root;
}

void Head(engine::GameObject& panel, const char* name, float x, float y, Vector2 size, const char* key) {
    BuiltInLook::SetText(BuiltInLook::AddText(panel, name, {x, y}, size, 32, BuiltInLook::kTitleInk),
                         LocalizationManager::GetText(key));
}

}  // namespace

void CoopEventUserRankingLook::Build(BaseUIBehaviour& window, CoopEventUserRankingUIBehaviour& ranking) {
    // Without a body object the panel hangs directly on the window's own object.
    engine::GameObject* body = window.gameObject().FindChild(UIWindowTable::kWindowBody);
    const Vector2 size = kPanelSize;
    engine::GameObject& panel = Panel(body != nullptr ? *body : window.gameObject(), "WindowPanel", {0.0f, 0.0f}, size);
    ranking.windowPanel = engine::RectTransform::Of(panel);
    const float top = size.y * 0.5f;
    SetText(AddText(panel, "Title", {0.0f, top - 70.0f}, {900.0f, 80.0f}, 52, kTitleInk),
            LocalizationManager::GetText("COOP_EVENT_WINDOW_USER_RANKING_SUBWINDOW_TITLE"));
    engine::Button* close = TintedButton(panel, "BackButton", {size.x * 0.5f - 60.0f, top - 60.0f}, {84.0f, 84.0f},
                                         kClose)
                                .button;
    SetText(AddText(close->gameObject(), "Cross", {0.0f, 0.0f}, {70.0f, 70.0f}, 50, kWhite), "X");
    ranking.backButton = close;

    // Heads measure from the list's left edge while rows measure from their own, so heads stand
    // over their columns only as long as kRowSize and kListView agree in width.
    const float left = -kListView.x * 0.5f;
    const float headY = top - 150.0f;
    Head(panel, "NameHead", left + kNameX, headY, {520.0f, 50.0f}, "COOP_EVENT_WINDOW_USER_RANKING_SUBWINDOW_NAME");
    Head(panel, "TasksHead", left + kTasksX, headY, {200.0f, 50.0f}, "COOP_EVENT_WINDOW_USER_RANKING_SUBWINDOW_TASKS");
    Head(panel, "PointsHead", left + kPointsX, headY, {200.0f, 50.0f},
         "COOP_EVENT_WINDOW_USER_RANKING_SUBWINDOW_POINTS");
    // The list's top edge lies 40 below the centre of the heads; they are 50 high, so 15 stays
    // free between them. Half the list's height is added because positions are centres.
    const float listY = headY - 40.0f - kListView.y * 0.5f;
    // Adding 0.5 before the cast rounds the row count to the nearest whole number: a view 5.6 rows
    // high gives 6, one 5.4 rows high gives 5.
    ranking.tasksScrollRect = &ScrollList(panel, "Members", {0.0f, listY}, kListView, false,
                                          {1, static_cast<int>(kListView.y / kRowSize.y + 0.5f)}, MemberListRow);

    engine::GameObject* own = panel.CreateChild("MyUserRanking");
    // The own row's top edge sits 20 below the list's bottom edge, so it moves along when the
    // list's height changes.
    Place(*own, {0.0f, listY - kListView.y * 0.5f - 20.0f - kRowSize.y * 0.5f}, kRowSize);
    ranking.myUserRankingPanel = MemberRow(*own, kOwnRow);
    // Placed from the panel's bottom edge, unlike the parts above, so a taller list or row can run
    // into it unless the panel grows too.
    ranking.removedTaskCountText = AddText(panel, "RemovedTaskCount", {0.0f, -top + 60.0f}, {1000.0f, 56.0f}, 36,
                                           kInk);
}
