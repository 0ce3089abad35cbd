/*
 * Builds the window body from code and stores a reference to each part in the body or chapter that
 * uses it. BuildBody makes the frame, the buttons and two identical chapters, whose rows come from
 * Line. Positions are offsets from the parent's centre with y growing upwards, hence the half
 * sizes. Apart from fixed captions such as the arrows, the texts stay empty until the body and its
 * chapters write them.
 */
#include "src/coop/event/CoopEventResultWindowLook.h"

#include <string>

#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "src/coop/event/CoopEventResultWindowElementUI.h"
#include "src/coop/event/CoopEventResultWindowPrefabUI.h"
#include "src/ui/BuiltInLook.h"

namespace {

using engine::Vector2;
// The chapter is 240 narrower than the panel, leaving 120 at each side for a paging button 96
// wide; a wider chapter would run into the buttons.
constexpr Vector2 kPanelSize{1240.0f, 860.0f};
constexpr Vector2 kChapterSize{1000.0f, 640.0f};
using engine::kWhite;
constexpr engine::Color kRow{0.96f, 0.88f, 0.70f, 1.0f};
constexpr engine::Color kTotalRow{0.88f, 0.95f, 0.78f, 1.0f};
constexpr engine::Color kPaging{0.24f, 0.52f, 0.84f, 1.0f};

// A row of a chapter: a title at the left, its figure at the right, on a band.
void Line(engine::GameObject& parent, const std::string& name, float y, engine::Color band,
          engine::Ref<engine::Text>* title, engine::Ref<engine::Text>* value) {
    // The band is 960 wide and 66 high, so rows placed 72 apart keep a gap of 6. Both texts are
    // children of the band and move with it.
    engine::Image* row = BuiltInLook::Image(parent, name, {0.0f, y}, {kChapterSize.x - 40.0f, 66.0f}, band);
    engine::GameObject& root = row->gameObject();
    // A null title gives a row with a figure only; value has no such check and must point to a
    // reference.
    if (title != nullptr) {
        *title = BuiltInLook::AddText(root, "Title", {-170.0f, 0.0f}, {560.0f, 56.0f}, 36, BuiltInLook::kInk);
    }
    *value = BuiltInLook::AddText(root, "Value", {330.0f, 0.0f}, {260.0f, 56.0f}, 40, BuiltInLook::kTitleInk);
}

// Makes a chapter with both panels in the same place, since SetWeek and SetTotal show one and hide
// the other. The component returned sits on a new child of the panel.
CoopEventResultWindowElementUI& Chapter(engine::GameObject& panel, const std::string& name) {
    engine::GameObject* object = panel.CreateChild(name);
    BuiltInLook::Place(*object, {0.0f, -40.0f}, kChapterSize);
    auto* chapter = object->AddComponent<CoopEventResultWindowElementUI>();
    const float top = kChapterSize.y * 0.5f;
    chapter->chapterTitleText =
        BuiltInLook::AddText(*object, "ChapterTitle", {0.0f, top - 40.0f}, {900.0f, 64.0f}, 44, BuiltInLook::kTitleInk);

    engine::GameObject* week = object->CreateChild("WeekStatPanel");
    BuiltInLook::Place(*week, {0.0f, 0.0f}, kChapterSize);
    chapter->weekStatPanel = week;
    const float step = 72.0f;
    // With top at 320 the rows sit at 200, 128, 56, -16 and -88; from the second on, y is lowered
    // within the call, before the row is made.
    float y = top - 120.0f;
    Line(*week, "CoopScore", y, kRow, &chapter->coopScoreTitleText, &chapter->coopScorePointsText);
    Line(*week, "PositionBonus", y -= step, kRow, &chapter->positionBonusTitleText,
         &chapter->positionBonusPointsText);
    Line(*week, "CoopSizeBonus", y -= step, kRow, &chapter->coopSizeBonusTitleText,
         &chapter->coopSizeBonusPointsText);
    Line(*week, "TasksRemoved", y -= step, kRow, &chapter->tasksRemovedTitleText, &chapter->tasksRemovedPointsText);
    Line(*week, "WeekTotal", y -= step, kTotalRow, &chapter->weekTotalText, &chapter->weekTotalPointsText);
    // The milestones and participants: an icon beside each figure.
    y -= step + 20.0f;
    // Each entry carries a member pointer to the chapter field that receives its text, so one loop
    // builds both badges. Here y is -180.
    const struct {
        const char* name;
        const char* icon;
        float x;
        engine::Ref<engine::Text> CoopEventResultWindowElementUI::*text;
    } badges[] = {
        {"MilestoneCount", "ui_coop_event_points", -200.0f, &CoopEventResultWindowElementUI::milestoneCountText},
        {"ParticipantCount", "ui_coop_member_in_event", 200.0f,
         &CoopEventResultWindowElementUI::participantCountText},
    };
    // Icon and figure sit on either side of x: for the milestones at -200 the icon goes to -260
    // and the figure to -160.
    for (const auto& badge : badges) {
        engine::Image* icon =
            BuiltInLook::Image(*week, std::string(badge.name) + "Icon", {badge.x - 60.0f, y}, {72.0f, 72.0f}, kWhite);
        BuiltInLook::SetIcon(icon, badge.icon);
        (*chapter).*badge.text = BuiltInLook::AddText(*week, badge.name, {badge.x + 40.0f, y}, {140.0f, 60.0f}, 44,
                                                      BuiltInLook::kTitleInk);
    }

    engine::GameObject* total = object->CreateChild("GlobalStatPanel");
    BuiltInLook::Place(*total, {0.0f, 0.0f}, kChapterSize);
    chapter->globalStatPanel = total;
    // Starts again at 200, because this panel overlays the week panel instead of continuing below
    // it.
    y = top - 120.0f;
    // The count must match the size of weekDateTexts and weekPointsTexts, which SetTotal fills by
    // the same index.
    for (int i = 0; i < 4; ++i) {
        Line(*total, "Week" + std::to_string(i + 1), y, kRow, &chapter->weekDateTexts[i], &chapter->weekPointsTexts[i]);
        y -= step;
    }
    // The loop leaves y at -88, so the grand total lands at -108, set apart from the weeks by 20
    // more than the usual step.
    Line(*total, "GlobalTotal", y - 20.0f, kTotalRow, &chapter->globalTotalTitleText, &chapter->globalTotalPointsText);
    return *chapter;
}

// The button has no click handler yet; the body's Initialize subscribes to it. The height of -40
// is the chapters' own, which keeps the arrows level with their middle.
engine::Button* Paging(engine::GameObject& panel, const char* name, float x, const char* arrow) {
    engine::Button* button =
        BuiltInLook::TintedButton(panel, name, {x, -40.0f}, {96.0f, 140.0f}, kPaging).button;
    BuiltInLook::SetText(BuiltInLook::AddText(button->gameObject(), "Caption", {0.0f, 0.0f}, {80.0f, 100.0f}, 64, kWhite),
                         arrow);
    return button;
}

}  // namespace

// Has to run before the chapters' Initialize, which gathers the parts and writes the titles
// through the references set here.
void CoopEventResultWindowLook::BuildBody(CoopEventResultWindowPrefabUI& body) {
    engine::GameObject& root = body.gameObject();
    engine::GameObject& panel = BuiltInLook::Panel(root, BaseWindowPrefabUIBehaviour::kMainPanelName, {0.0f, 0.0f},
                                                   kPanelSize);
    body.mainPanel = engine::RectTransform::Of(panel);
    const float top = kPanelSize.y * 0.5f;
    body.windowTitleText =
        BuiltInLook::AddText(panel, "Title", {0.0f, top - 60.0f}, {900.0f, 76.0f}, 56, BuiltInLook::kTitleInk);
    // Half the panel is 620 by 430, which puts the button at 560, 370: near the top right corner
    // and level with the title.
    engine::Button* close = BuiltInLook::TintedButton(panel, BaseWindowPrefabUIBehaviour::kCloseButtonName,
                                                      {kPanelSize.x * 0.5f - 60.0f, top - 60.0f}, {84.0f, 84.0f},
                                                      BuiltInLook::kBadge)
                                .button;
    BuiltInLook::SetText(BuiltInLook::AddText(close->gameObject(), "Caption", {0.0f, 0.0f}, {70.0f, 70.0f}, 48, kWhite),
                         "X");
    body.closeWindowButton = close;
    // The two chapters lie on top of each other so that one can fade out while the other fades in.
    // The body swaps these references on a chapter change, so the object names do not tell which
    // one is showing.
    body.currentElementUI = &Chapter(panel, "ChapterA");
    body.animatedElementUI = &Chapter(panel, "ChapterB");
    body.prevChapterButton = Paging(panel, "PrevChapterButton", -kPanelSize.x * 0.5f + 70.0f, "<");
    body.nextChapterButton = Paging(panel, "NextChapterButton", kPanelSize.x * 0.5f - 70.0f, ">");
    // Shares the chapters' position; CheckLoadingData hides both chapters while this text is up.
    engine::Text* loading =
        BuiltInLook::AddText(panel, "Loading", {0.0f, -40.0f}, {600.0f, 80.0f}, 44, BuiltInLook::kInk);
    BuiltInLook::SetText(loading, "...");
    body.loadingGO = &loading->gameObject();
}
