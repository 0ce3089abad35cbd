/*
 * Builds the co-op window's object tree in code and hands the finished controls to the behaviours
 * that run them. Build makes the frame, the title and the tab row, then the tab panels, and last
 * the loading picture; four panels are filled by look classes of their own, while the co-op and
 * trophy panels are filled by helpers here. The row functions are templates passed to the scroll
 * lists, which get their rows from them. Positions count from the centre of the parent, so a left
 * edge is minus half the width. Panels, badges and the loading picture start hidden, and showing
 * them is left to the behaviours.
 */
#include "src/coop/team/CoopUnlockedWindowLook.h"

#include <string>

#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/HorizontalLayoutGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/RectMask2D.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "src/coop/team/CoopSearchPanelLook.h"
#include "src/coop/team/CoopLoadingTurnUIBehaviour.h"
#include "src/coop/team/CoopSearchPanelUIBehaviour.h"
#include "src/coop/team/CoopTrophiesElementUIBehaviour.h"
#include "src/coop/team/CoopTrophiesItemElementUIBehaviour.h"
#include "src/coop/team/CoopTrophiesPanelUIBehaviour.h"
#include "src/coop/team/CoopUnlockedAddRequestLook.h"
#include "src/coop/team/CoopUnlockedAddRequestUIBehaviour.h"
#include "src/coop/team/CoopUnlockedEditCoopPanelLook.h"
#include "src/coop/team/CoopUnlockedEditCoopPanelUIBehaviour.h"
#include "src/coop/team/CoopUnlockedInboxPanelLook.h"
#include "src/coop/team/CoopUnlockedInboxPanelUIBehaviour.h"
#include "src/coop/team/CoopUnlockedMyCoopPanelUIBehaviour.h"
#include "src/coop/team/CoopUnlockedRequestsPanelLook.h"
#include "src/coop/team/CoopUnlockedRequestsPanelUIBehaviour.h"
#include "src/coop/team/CoopUnlockedUIBehaviour.h"
#include "src/coop/team/CoopUserElementUIBehaviour.h"
#include "src/ui/BaseUIBehaviour.h"
#include "src/ui/ScrollRectUIBehaviour.h"
#include "src/ui/TargetUIBehaviour.h"
#include "src/ui/UIWindowTable.h"

namespace {

using engine::Vector2;
using Look = CoopUnlockedWindowLook;
using engine::kWhite;

// A tab button: its state graphic shows the selected tab in a brighter face.
engine::Button* TabButton(engine::GameObject& row, const std::string& name) {
    // The position stays zero because the layout group of the row places the tabs; the size
    // matters, since the group is told not to change it.
    engine::GameObject* object = row.CreateChild(name);
    BuiltInLook::Place(*object, {0.0f, 0.0f}, Look::kTabSize);
    engine::Image* face = BuiltInLook::Image(*object, "Face", {0.0f, 0.0f}, Look::kTabSize, kWhite);
    TargetUIBehaviour* target = BuiltInLook::ColourStates(*object, *face, Look::kTab, Look::kTabSelected);
    auto* button = object->AddComponent<engine::Button>();
    // The button drives the state graphic instead of the plain face, and the graphic gets the
    // button back as its selectable. Both links are needed for the two to work as one tab with a
    // normal and a selected colour.
    button->SetTargetGraphic(target);
    target->selectable = button;
    BuiltInLook::AddText(*object, "Caption", {0.0f, 0.0f}, {Look::kTabSize.x - 20.0f, Look::kTabSize.y - 12.0f}, 32,
                         BuiltInLook::kInk);
    return button;
}

// Adds a hidden count badge to a tab button. Its centre is at x = 236 / 2 - 12 = 106 and y = 36,
// so the 50 unit square reaches 131 and 61 and sticks out past the tab's upper right corner at 118
// and 42. As a child of the button it moves along when the tabs are laid out again.
engine::RectTransform* Badge(engine::Button& button) {
    engine::Image* badge = BuiltInLook::Image(button.gameObject(), "Indicator", {Look::kTabSize.x * 0.5f - 12.0f, 36.0f},
                                              {50.0f, 50.0f}, BuiltInLook::kBadge);
    BuiltInLook::AddText(badge->gameObject(), "Count", {0.0f, 0.0f}, {46.0f, 42.0f}, 30, kWhite);
    badge->gameObject().SetActive(false);
    return &badge->rectTransform();
}

// Makes a hidden panel the size of the whole window panel. The tab panels lie on top of one
// another, so at most one should be active at a time. Callers add the behaviour and the content
// while the object is inactive.
engine::GameObject& TabPanel(engine::GameObject& panel, const std::string& name) {
    engine::GameObject* object = panel.CreateChild(name);
    BuiltInLook::Place(*object, {0.0f, 0.0f}, Look::kPanelSize);
    object->SetActive(false);
    return *object;
}

// Makes a one-column list whose visible row count follows from the heights. Adding 0.5 before the
// cast rounds to the nearest whole number, so a small float error can't drop a row: members give
// 336 / 112 = 3 and trophies 480 / 120 = 4. Keep a view's height a multiple of its row's height,
// or the last row won't fit exactly.
ScrollRectUIBehaviour& List(engine::GameObject& parent, const std::string& name, Vector2 position, Vector2 view,
                            Vector2 row, ScrollRectUIBehaviour::ElementTemplate rows) {
    return BuiltInLook::ScrollList(parent, name, position, view, false, {1, static_cast<int>(view.y / row.y + 0.5f)},
                                   std::move(rows));
}

// Row template of the member list. MemberRowStart has already added the papers, the avatar and the
// level star, which ends 200 units from the left edge; this adds the rest. Texts are measured from
// the left edge and buttons from the right. With a width of 1440 the name is centred at -720 + 450
// = -270 and covers -500 to -40, which leaves 20 units after the star.
engine::GameObject* MemberRow(engine::GameObject& holder) {
    const Vector2 size = Look::kMemberRowSize;
    auto* row = &Look::MemberRowStart<CoopUserElementUIBehaviour>(holder, size);
    engine::GameObject* root = &row->gameObject();
    const float left = -size.x * 0.5f;
    const float right = size.x * 0.5f;
    row->farmNameText = BuiltInLook::AddText(*root, "Name", {left + 450.0f, 0.0f}, {460.0f, 60.0f}, 40,
                                             BuiltInLook::kTitleInk);
    row->roleText = BuiltInLook::AddText(*root, "Role", {left + 820.0f, 0.0f}, {260.0f, 56.0f}, 34, BuiltInLook::kInk);
    row->donatedText = BuiltInLook::AddText(*root, "Donated", {left + 1080.0f, 0.0f}, {240.0f, 56.0f}, 30,
                                            BuiltInLook::kInk);
    // The event marker: one of two pictures on a button that is held for its hint.
    engine::GameObject* participate = root->CreateChild("Participate");
    BuiltInLook::Place(*participate, {right - 200.0f, 0.0f}, {84.0f, 84.0f});
    // The marker's background has alpha 0: it isn't seen, but it is the area that HoldableIcon
    // turns into the hold and tap target. It is made before the two pictures, which lie over it.
    engine::Image* marker = BuiltInLook::Image(*participate, "Background", {0.0f, 0.0f}, {84.0f, 84.0f},
                                               {1.0f, 1.0f, 1.0f, 0.0f}, true);
    row->myParticipateButtonBackground = marker;
    row->participatingTargetUI = BuiltInLook::HoldableIcon(*marker);
    // The hint waits the game's hint delay: a hold explains the marker, a
    // tap is the marker's own action.
    // The hold area's own button takes the marker's taps: a second button on
    // it would never hear of them.
    row->participatingButton = row->participatingTargetUI->gameObject().GetComponent<engine::Button>();
    // Both pictures take the same place, and the row keeps their objects apart so that it can show
    // one and hide the other. Neither is hidden here.
    engine::Image* in = BuiltInLook::Image(*participate, "InEvent", {0.0f, 0.0f}, {72.0f, 72.0f}, kWhite);
    BuiltInLook::SetIcon(in, "ui_coop_member_in_event");
    row->inRegattaGO = &in->gameObject();
    engine::Image* out = BuiltInLook::Image(*participate, "NotInEvent", {0.0f, 0.0f}, {72.0f, 72.0f}, kWhite);
    BuiltInLook::SetIcon(out, "ui_coop_member_not_in_event");
    row->notInRegattaGO = &out->gameObject();
    row->userActionsButton = BuiltInLook::CaptionedButton(*root, "ActionsButton", {right - 80.0f, 0.0f},
                                                          {100.0f, 84.0f}, Look::kBlue, 40);
    // The dots are a fixed caption, so the text is set through the button's child and the row
    // keeps no reference to it.
    BuiltInLook::SetText(row->userActionsButton->gameObject().GetComponentInChildren<engine::Text>(true), "...");
    return root;
}

// Fills the co-op panel from top to bottom: header, member list, buttons. The vertical positions
// of the header and the list derive from kContentTop (260), which is 8 units under the tab row:
// the row is centred at 470 - 160 = 310 and its lower edge is at 310 - 42 = 268.
void BuildMyCoop(engine::GameObject& panel, CoopUnlockedMyCoopPanelUIBehaviour& my) {
    const float top = Look::kContentTop;
    // The 196 unit frame leaves a border of 10 units around the 176 unit logo, which is its child
    // and moves with it.
    engine::Image* logoFrame = BuiltInLook::Image(panel, "LogoFrame", {-640.0f, top - 110.0f}, {196.0f, 196.0f},
                                                  BuiltInLook::kPaper);
    my.logoImage = BuiltInLook::Image(logoFrame->gameObject(), "Logo", {0.0f, 0.0f}, {176.0f, 176.0f}, kWhite);
    my.coopTitleText = BuiltInLook::AddText(panel, "Title", {-170.0f, top - 40.0f}, {700.0f, 70.0f}, 52,
                                            BuiltInLook::kTitleInk);
    my.coopDescriptionText = BuiltInLook::AddText(panel, "Description", {-170.0f, top - 120.0f}, {700.0f, 96.0f}, 32,
                                                  BuiltInLook::kInk);
    my.minLevelText = BuiltInLook::AddText(panel, "MinLevel", {-170.0f, top - 195.0f}, {700.0f, 48.0f}, 32,
                                           BuiltInLook::kInk);
    // Pairs of a title and its value, written through member pointers so that the three lines
    // share one layout. A further line needs an entry here and two text fields in the panel's
    // class.
    const struct {
        const char* name;
        float y;
        engine::Ref<engine::Text> CoopUnlockedMyCoopPanelUIBehaviour::*title;
        engine::Ref<engine::Text> CoopUnlockedMyCoopPanelUIBehaviour::*value;
    } labels[] = {
        {"Language", top - 40.0f, &CoopUnlockedMyCoopPanelUIBehaviour::languageTitleText,
         &CoopUnlockedMyCoopPanelUIBehaviour::languageValueText},
        {"Type", top - 110.0f, &CoopUnlockedMyCoopPanelUIBehaviour::typeTitleText,
         &CoopUnlockedMyCoopPanelUIBehaviour::typeValueText},
        {"MemberCount", top - 180.0f, &CoopUnlockedMyCoopPanelUIBehaviour::memberCountTitleText,
         &CoopUnlockedMyCoopPanelUIBehaviour::memberCountValueText},
    };
    // The entry's name gives the object names, such as LanguageTitle and LanguageValue. The dot
    // binds tighter than the member pointer operator, so label.title is read first and then
    // applied to the panel.
    for (const auto& label : labels) {
        my.*label.title = BuiltInLook::AddText(panel, std::string(label.name) + "Title", {400.0f, label.y},
                                               {300.0f, 52.0f}, 32, BuiltInLook::kInk);
        my.*label.value = BuiltInLook::AddText(panel, std::string(label.name) + "Value", {620.0f, label.y},
                                               {200.0f, 52.0f}, 34, BuiltInLook::kTitleInk);
    }
    // The list's centre is its top edge less half its height: 260 - 260 - 168 = -168, so it covers
    // 0 down to -336. A taller kMemberListView grows downwards, towards the buttons.
    const float listY = top - 260.0f - Look::kMemberListView.y * 0.5f;
    ScrollRectUIBehaviour& list = List(panel, "Members", {0.0f, listY}, Look::kMemberListView, Look::kMemberRowSize,
                                       MemberRow);
    my.membersScrollRect = &list;
    // The list's object is kept next to its scroll behaviour so that the panel can switch the
    // whole list on and off; the clock below sits at the same centre and can stand in for it.
    my.listGameObject = &list.gameObject();
    engine::Image* waiting = BuiltInLook::Image(panel, "WaitList", {0.0f, listY}, {120.0f, 120.0f}, kWhite);
    BuiltInLook::SetIcon(waiting, "ui_clock");
    my.waitListImage = &waiting->gameObject();
    // The buttons are centred 70 units above the panel's lower edge, at -470 + 70 = -400. Their
    // top is at -365, 29 units under the member list.
    const float buttonsY = -Look::kPanelSize.y * 0.5f + 70.0f;
    // Edit and back share one place, and so do join and leave further down. They are built
    // overlapping and none is hidden here, so the panel's behaviour has to show no more than one
    // of each pair.
    my.editButton = BuiltInLook::CaptionedButton(panel, "EditButton", {-560.0f, buttonsY}, {240.0f, 70.0f},
                                                 Look::kBlue, 32);
    my.backButton = BuiltInLook::CaptionedButton(panel, "BackButton", {-560.0f, buttonsY}, {240.0f, 70.0f},
                                                 Look::kTab, 32);
    BuiltInLook::SetText(my.backButton->gameObject().GetComponentInChildren<engine::Text>(true), "<");
    my.joinButton = BuiltInLook::CaptionedButton(panel, "JoinButton", {520.0f, buttonsY}, {240.0f, 70.0f},
                                                 BuiltInLook::kGreen, 32);
    my.leaveButton = BuiltInLook::CaptionedButton(panel, "LeaveButton", {520.0f, buttonsY}, {240.0f, 70.0f},
                                                  Look::kRed, 32);
}

// Row template of the trophy list: a league's name on the left and three cups with their counts on
// the right. The root has the full row size that List also used to work out the number of visible
// rows, so the two must stay equal.
engine::GameObject* TrophyRow(engine::GameObject& holder) {
    const Vector2 size = Look::kTrophyRowSize;
    engine::GameObject* root = holder.CreateChild("League");
    BuiltInLook::Place(*root, {0.0f, 1.0f}, {0.0f, 0.0f}, size);
    auto* row = root->AddComponent<CoopTrophiesElementUIBehaviour>();
    // The paper is 12 units lower than the row, which leaves a gap of 6 above and below it and so
    // separates neighbouring leagues.
    BuiltInLook::Image(*root, "Paper", {0.0f, 0.0f}, {size.x - 20.0f, size.y - 12.0f}, BuiltInLook::kPaper);
    row->leagueText = BuiltInLook::AddText(*root, "League", {-330.0f, 0.0f}, {460.0f, 64.0f}, 40,
                                           BuiltInLook::kTitleInk);
    // The cells are centred at 120, 300 and 480. Being 160 wide they stand 20 apart, and the last
    // ends at 560, inside the row's right edge at 600. Names count from 1, so place 0 becomes
    // Cup1.
    for (int place = 0; place < 3; ++place) {
        engine::GameObject* cell = root->CreateChild("Cup" + std::to_string(place + 1));
        BuiltInLook::Place(*cell, {120.0f + 180.0f * static_cast<float>(place), 0.0f}, {160.0f, 100.0f});
        auto* item = cell->AddComponent<CoopTrophiesItemElementUIBehaviour>();
        item->trophyImage = BuiltInLook::Image(*cell, "Cup", {-36.0f, 0.0f}, {84.0f, 84.0f}, kWhite);
        item->countText = BuiltInLook::AddText(*cell, "Count", {44.0f, 0.0f}, {72.0f, 56.0f}, 40, BuiltInLook::kInk);
    }
    return root;
}

void BuildTrophies(engine::GameObject& panel, CoopTrophiesPanelUIBehaviour& trophies) {
    trophies.descText = BuiltInLook::AddText(panel, "Description", {0.0f, Look::kContentTop - 50.0f},
                                             {1300.0f, 80.0f}, 34, BuiltInLook::kInk);
    // Centre of the list: 260 - 110 - 240 = -90, so it covers 150 down to -330. The description
    // above ends at 170.
    const float listY = Look::kContentTop - 110.0f - Look::kTrophyListView.y * 0.5f;
    ScrollRectUIBehaviour& list = List(panel, "Leagues", {0.0f, listY}, Look::kTrophyListView, Look::kTrophyRowSize,
                                       TrophyRow);
    trophies.trophiesScrollRect = &list;
    // The list's own object serves as the panel to switch, not the tab's panel: hiding it leaves
    // the description and the empty text visible. That text is centred where the list is.
    trophies.trophiesPanel = &list.gameObject();
    trophies.emptyText = BuiltInLook::AddText(panel, "Empty", {0.0f, listY}, {1200.0f, 80.0f}, 40,
                                              BuiltInLook::kTitleInk);
}

// A tab of a later feature: its panel with the tab's caption.
template <typename Panel>
Panel& CaptionPanel(engine::GameObject& parent, const std::string& name) {
    engine::GameObject& object = TabPanel(parent, name);
    auto* panel = object.AddComponent<Panel>();
    panel->captionText = BuiltInLook::AddText(object, "Caption", {0.0f, 0.0f}, {1200.0f, 80.0f}, 44,
                                              BuiltInLook::kTitleInk);
    return *panel;
}

}  // namespace

// Creates the whole window under the given one and writes its controls into coop. The tab panels
// are not stored in coop here; they are found as components in the tree. Calling it twice on a
// window would build a second tree beside the first.
void CoopUnlockedWindowLook::Build(BaseUIBehaviour& window, CoopUnlockedUIBehaviour& coop) {
    // The content goes into the window's body when there is one, otherwise straight under the
    // window object.
    engine::GameObject* body = window.gameObject().FindChild(UIWindowTable::kWindowBody);
    engine::GameObject& parent = body != nullptr ? *body : window.gameObject();
    const Vector2 size = kPanelSize;
    // Panel, Place, Image and AddText without a prefix are the static helpers inherited from
    // BuiltInLook. Image therefore names a function here, and the type has to be written
    // engine::Image.
    engine::GameObject& panel = Panel(parent, "WindowPanel", {0.0f, 0.0f}, size);
    coop.windowPanel = engine::RectTransform::Of(panel);
    // The panel's own background takes the taps between the controls.
    if (engine::Image* face = panel.GetComponent<engine::Image>()) {
        // The image must accept raycasts, or the button added to the same object would get no
        // taps. Without an image no button is made and backgroundButton stays unset.
        face->SetRaycastTarget(true);
        coop.backgroundButton = panel.AddComponent<engine::Button>();
    }
    coop.titleText = AddText(panel, "Title", {0.0f, size.y * 0.5f - 60.0f}, {900.0f, 80.0f}, 56, kTitleInk);
    engine::GameObject* tabs = panel.CreateChild("Tabs");
    // The row is 1560 - 80 = 1480 wide. Six tabs of 236 and five gaps of 12 take 1476, so the tabs
    // just fit; a wider tab, a bigger gap or a seventh visible tab would overflow.
    Place(*tabs, {0.0f, size.y * 0.5f - 160.0f}, {size.x - 80.0f, kTabSize.y});
    auto* row = tabs->AddComponent<engine::HorizontalLayoutGroup>();
    row->SetSpacing(12.0f);
    row->SetChildAlignment(engine::TextAnchor::MiddleLeft);
    // With control and expansion off in both directions the group just positions the tabs: they
    // keep kTabSize and stay packed at the left instead of spreading when few are shown.
    row->SetChildControlWidth(false);
    row->SetChildControlHeight(false);
    row->SetChildForceExpandWidth(false);
    row->SetChildForceExpandHeight(false);
    coop.myCoopButton = TabButton(*tabs, "MyCoopTab");
    coop.requestsButton = TabButton(*tabs, "RequestsTab");
    coop.inboxButton = TabButton(*tabs, "InboxTab");
    coop.searchButton = TabButton(*tabs, "SearchTab");
    coop.createButton = TabButton(*tabs, "CreateTab");
    coop.trophiesButton = TabButton(*tabs, "TrophiesTab");
    // The badges are added after the buttons are complete, so they are the last children and lie
    // over the face and the caption.
    coop.inboxIndicator = Badge(*coop.inboxButton);
    coop.requestIndicator = Badge(*coop.requestsButton);

    // The same order holds for the panels that follow: make the hidden object, add its behaviour,
    // then let the builder fill that behaviour's fields.
    engine::GameObject& my = TabPanel(panel, "MyCoopPanel");
    BuildMyCoop(my, *my.AddComponent<CoopUnlockedMyCoopPanelUIBehaviour>());
    engine::GameObject& edit = TabPanel(panel, "EditCoopPanel");
    CoopUnlockedEditCoopPanelLook::Build(edit, *edit.AddComponent<CoopUnlockedEditCoopPanelUIBehaviour>());
    engine::GameObject& search = TabPanel(panel, "SearchPanel");
    CoopSearchPanelLook::Build(search, *search.AddComponent<CoopSearchPanelUIBehaviour>());
    engine::GameObject& inbox = TabPanel(panel, "InboxPanel");
    CoopUnlockedInboxPanelLook::Build(inbox, *inbox.AddComponent<CoopUnlockedInboxPanelUIBehaviour>());
    engine::GameObject& addRequest = TabPanel(panel, "AddRequestPanel");
    CoopUnlockedAddRequestLook::Build(addRequest, *addRequest.AddComponent<CoopUnlockedAddRequestUIBehaviour>());
    engine::GameObject& requests = TabPanel(panel, "RequestsPanel");
    CoopUnlockedRequestsPanelLook::Build(requests, *requests.AddComponent<CoopUnlockedRequestsPanelUIBehaviour>());
    engine::GameObject& trophies = TabPanel(panel, "TrophiesPanel");
    BuildTrophies(trophies, *trophies.AddComponent<CoopTrophiesPanelUIBehaviour>());

    // A child of the window panel and not of a tab, so it can show while the tab panels are
    // hidden. Made last, it lies over them.
    engine::Image* loading = Image(panel, "Loading", {0.0f, -100.0f}, {160.0f, 160.0f}, kWhite);
    SetIcon(loading, "ui_clock");
    loading->gameObject().AddComponent<CoopLoadingTurnUIBehaviour>();
    coop.loadingAnimation = &loading->gameObject();
    loading->gameObject().SetActive(false);
}
