/*
 * Builds the co-op info card from plain UI objects and stores the parts in the fields of a
 * CoopInfoCard. Both entry points take the same two steps: CardPanel makes the panel that receives
 * taps, then BuildCard lays the parts on it and gives the list InfoMemberRow as its row maker. The
 * row class is a template parameter, so one layout serves both windows while their rows differ.
 * Positions are offsets from the parent's centre, with y growing upwards.
 */
#include "src/coop/team/CoopInfoWindowLook.h"

#include <string>

#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "src/coop/team/CoopInfoCard.h"
#include "src/coop/team/CoopInfoNeighborElementUIBehaviour.h"
#include "src/coop/team/CoopInfoNeighborPrefabUIBehavior.h"
#include "src/coop/team/CoopInfoUIBehaviour.h"
#include "src/coop/team/CoopInfoUserElementUIBehaviour.h"
#include "src/coop/team/CoopTeamHelpers.h"
#include "src/coop/team/CoopTrophiesItemElementUIBehaviour.h"
#include "src/coop/team/CoopUnlockedWindowLook.h"
#include "src/ui/BaseUIBehaviour.h"
#include "src/ui/ScrollRectUIBehaviour.h"
#include "src/ui/UIWindowTable.h"

namespace {

using engine::Vector2;
using InfoLook = CoopInfoWindowLook;
using coop_team::kClose;
using engine::kWhite;

// Makes one list row and returns its root object. MemberRowStart creates the row component, and
// the parts added here are stored in its fields. With a width of 1280 the edges are at -640 and
// 640: the name covers -420 to 80, the role 120 to 400, the event mark 414 to 486 and the button
// 510 to 610. A wider text needs its neighbours moved too.
template <typename Row>
engine::GameObject* InfoMemberRow(engine::GameObject& holder) {
    const Vector2 size = InfoLook::kMemberRowSize;
    auto* row = &CoopUnlockedWindowLook::MemberRowStart<Row>(holder, size);
    engine::GameObject* root = &row->gameObject();
    const float left = -size.x * 0.5f;
    const float right = size.x * 0.5f;
    row->farmNameText = BuiltInLook::AddText(*root, "Name", {left + 470.0f, 0.0f}, {500.0f, 60.0f}, 40,
                                             BuiltInLook::kTitleInk);
    row->roleText = BuiltInLook::AddText(*root, "Role", {left + 900.0f, 0.0f}, {280.0f, 56.0f}, 34, BuiltInLook::kInk);
    engine::Image* mark = BuiltInLook::Image(*root, "InEvent", {right - 190.0f, 0.0f}, {72.0f, 72.0f}, kWhite);
    BuiltInLook::SetIcon(mark, "ui_coop_member_in_event");
    row->participatingGO = &mark->gameObject();
    engine::Button* actions = BuiltInLook::TintedButton(*root, "ActionsButton", {right - 80.0f, 0.0f}, {100.0f, 84.0f},
                                                        {0.24f, 0.52f, 0.84f, 1.0f})
                                  .button;
    BuiltInLook::SetText(BuiltInLook::AddText(actions->gameObject(), "Caption", {0.0f, 0.0f}, {80.0f, 72.0f}, 40, kWhite),
                         "...");
    row->userActionsButton = actions;
    return root;
}

// The card's parts on the panel; the member rows of type Row.
template <typename Row>
void BuildCard(engine::GameObject& panel, CoopInfoCard& card) {
    const Vector2 size = InfoLook::kPanelSize;
    // Half the panel height, 450, is the top edge, and the rows below are measured down from it.
    // The title is centred at 370, the description at 290 and the minimum level at 220, so their
    // boxes stack without overlapping.
    const float top = size.y * 0.5f;
    // The parts go under this child rather than on the panel itself, so the content can be hidden
    // as one while the panel stays.
    engine::GameObject* content = panel.CreateChild("MainPanel");
    card.mainPanel = BuiltInLook::Place(*content, {0.0f, 0.0f}, size);
    engine::Image* logoFrame = BuiltInLook::Image(*content, "LogoFrame", {-560.0f, top - 150.0f}, {196.0f, 196.0f},
                                                  BuiltInLook::kPaper);
    card.logoImage = BuiltInLook::Image(logoFrame->gameObject(), "Logo", {0.0f, 0.0f}, {176.0f, 176.0f}, kWhite);
    card.coopTitleText = BuiltInLook::AddText(*content, "Title", {-110.0f, top - 80.0f}, {640.0f, 70.0f}, 52,
                                              BuiltInLook::kTitleInk);
    card.coopDescriptionText = BuiltInLook::AddText(*content, "Description", {-110.0f, top - 160.0f},
                                                    {640.0f, 90.0f}, 32, BuiltInLook::kInk);
    card.minLevelText = BuiltInLook::AddText(*content, "MinLevel", {-110.0f, top - 230.0f}, {640.0f, 48.0f}, 32,
                                             BuiltInLook::kInk);
    // Pointers to the card's fields let one loop create a caption and a value for each entry.
    // Another pair needs one more line here and its two fields in CoopInfoCard.
    const struct {
        const char* name;
        float y;
        engine::Ref<engine::Text> CoopInfoCard::*title;
        engine::Ref<engine::Text> CoopInfoCard::*value;
    } labels[] = {
        {"Language", top - 80.0f, &CoopInfoCard::languageTitleText, &CoopInfoCard::languageValueText},
        {"Type", top - 145.0f, &CoopInfoCard::typeTitleText, &CoopInfoCard::typeValueText},
        {"MemberCount", top - 210.0f, &CoopInfoCard::memberCountTitleText, &CoopInfoCard::memberCountValueText},
    };
    for (const auto& label : labels) {
        card.*label.title = BuiltInLook::AddText(*content, std::string(label.name) + "Title", {370.0f, label.y},
                                                 {260.0f, 52.0f}, 32, BuiltInLook::kInk);
        card.*label.value = BuiltInLook::AddText(*content, std::string(label.name) + "Value", {570.0f, label.y},
                                                 {200.0f, 52.0f}, 34, BuiltInLook::kTitleInk);
    }
    // The cups won in every league together, gold to bronze.
    for (int place = 0; place < 3; ++place) {
        engine::GameObject* cell = content->CreateChild("Cup" + std::to_string(place + 1));
        // The cells are centred at x 270, 420 and 570; each is 140 wide, which leaves a gap of 10.
        // Their lower edge is at y 115.
        BuiltInLook::Place(*cell, {270.0f + 150.0f * static_cast<float>(place), top - 290.0f}, {140.0f, 90.0f});
        // The card gets no reference to the cells: each one carries its own component, which holds
        // the image and the count.
        auto* item = cell->AddComponent<CoopTrophiesItemElementUIBehaviour>();
        item->trophyImage = BuiltInLook::Image(*cell, "Cup", {-34.0f, 0.0f}, {76.0f, 76.0f}, kWhite);
        item->countText = BuiltInLook::AddText(*cell, "Count", {40.0f, 0.0f}, {68.0f, 52.0f}, 38, BuiltInLook::kInk);
    }
    // The list's centre: 450 - 360 - 224 = -134. The view then reaches from 90, just under the
    // cups, down to -358, inside the panel's lower edge at -450.
    const float listY = top - 360.0f - InfoLook::kMemberListView.y * 0.5f;
    ScrollRectUIBehaviour& list =
        BuiltInLook::ScrollList(*content, "Members", {0.0f, listY}, InfoLook::kMemberListView, false,
                                {1, static_cast<int>(InfoLook::kMemberListView.y / InfoLook::kMemberRowSize.y + 0.5f)},
                                InfoMemberRow<Row>);
    card.membersScrollRect = &list;
}

// The panel that is the window body: its face takes the taps between the controls.
engine::GameObject& CardPanel(engine::GameObject& parent, CoopInfoCard& card) {
    engine::GameObject& panel = BuiltInLook::Panel(parent, "WindowPanel", {0.0f, 0.0f}, InfoLook::kPanelSize);
    card.windowPanel = engine::RectTransform::Of(panel);
    // The button is added only together with a face image to receive the taps; a panel without one
    // leaves card.backgroundButton as it was.
    if (engine::Image* face = panel.GetComponent<engine::Image>()) {
        face->SetRaycastTarget(true);
        card.backgroundButton = panel.AddComponent<engine::Button>();
    }
    return panel;
}

}  // namespace

void CoopInfoWindowLook::Build(BaseUIBehaviour& window, CoopInfoUIBehaviour& info) {
    // A window without a body child gets the card directly on its own object.
    engine::GameObject* body = window.gameObject().FindChild(UIWindowTable::kWindowBody);
    engine::GameObject& panel = CardPanel(body != nullptr ? *body : window.gameObject(), info);
    BuildCard<CoopInfoUserElementUIBehaviour>(panel, info);
}

void CoopInfoWindowLook::BuildBody(CoopInfoNeighborPrefabUIBehavior& body) {
    // Here the card is a member of the body, while CoopInfoUIBehaviour is itself a card; the
    // shared helpers need just the CoopInfoCard reference.
    engine::GameObject& panel = CardPanel(body.gameObject(), body.card);
    BuildCard<CoopInfoNeighborElementUIBehaviour>(panel, body.card);
    const Vector2 size = kPanelSize;
    // A child of the panel and not of MainPanel, so it stays on screen while the card's content is
    // hidden. Its centre is 8 units inside the corner at (700, 450), and with a half width of 42
    // it sticks out by 34.
    engine::Button* close = BuiltInLook::TintedButton(panel, BaseWindowPrefabUIBehaviour::kCloseButtonName,
                                                      {size.x * 0.5f - 8.0f, size.y * 0.5f - 8.0f}, {84.0f, 84.0f},
                                                      kClose)
                                .button;
    // On the panel's corner, clear of the labels below it.
    BuiltInLook::SetText(BuiltInLook::AddText(close->gameObject(), "Cross", {0.0f, 0.0f}, {70.0f, 70.0f}, 50, kWhite),
                         "X");
    body.closeWindowButton = close;
    // The body and its card refer to the same object, so this has to follow BuildCard, which
    // creates it.
    body.mainPanel = body.card.mainPanel;
}
