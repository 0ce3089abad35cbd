/*
 * Builds the inbox tab in code: a caption, a scrolling list and a line for the empty state, all
 * stored in the behaviour's fields. InboxRow is passed to the list as the builder of its entries
 * and gives a row the widgets for both kinds of message, an invitation and a request. Captions and
 * values are left for other code to fill in. Positions inside a row depend on its width, so its
 * size and the offsets have to be changed together.
 */
#include "src/coop/team/CoopUnlockedInboxPanelLook.h"

#include <string>

#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "src/coop/team/CoopInboxElementUIBehaviour.h"
#include "src/coop/team/CoopUnlockedInboxPanelUIBehaviour.h"
#include "src/coop/team/CoopUnlockedWindowLook.h"
#include "src/ui/ScrollRectUIBehaviour.h"
#include "src/ui/TargetUIBehaviour.h"

namespace {

using engine::Vector2;
using InboxLook = CoopUnlockedInboxPanelLook;
using engine::kWhite;
constexpr Vector2 kButtonSize{180.0f, 76.0f};

// A button standing `x` from the row's right edge, its caption in white.
engine::Button* RowButton(engine::GameObject& row, const std::string& name, float x, Vector2 size,
                          engine::Color colour, engine::Ref<engine::Text>& caption) {
    engine::Button* button = BuiltInLook::TintedButton(row, name, {0.0f, 0.0f}, size, colour).button;
    // Placed a second time to tie the button to the row's right edge, where a negative x reaches
    // inwards. The visit button at -430, 180 wide, covers -520 to -340; accept covers -335 to -155
    // and decline -148 to -20, so there is little room to widen one.
    BuiltInLook::Place(button->gameObject(), {1.0f, 0.5f}, {0.5f, 0.5f}, {x, 0.0f}, size);
    caption = BuiltInLook::AddText(button->gameObject(), "Caption", {0.0f, 0.0f}, {size.x - 20.0f, size.y - 14.0f},
                                   34, kWhite);
    return button;
}

engine::GameObject* InboxRow(engine::GameObject& holder) {
    const Vector2 size = InboxLook::kRowSize;
    engine::GameObject* root = holder.CreateChild("InboxEntry");
    BuiltInLook::Place(*root, {0.0f, 1.0f}, {0.0f, 0.0f}, size);
    auto* row = root->AddComponent<CoopInboxElementUIBehaviour>();
    // The paper is 14 units lower than the row, which leaves a gap between neighbouring entries.
    row->rowButton = BuiltInLook::Button(*root, "Paper", {0.0f, 0.0f}, {size.x - 20.0f, size.y - 14.0f},
                                         BuiltInLook::kPaper);
    // The row's left edge seen from its centre: -740 for a width of 1480, which puts the logo's
    // centre at -668.
    const float left = -size.x * 0.5f;
    // The inviting co-op's logo, or the requester's avatar and level.
    row->iconCoop = BuiltInLook::Image(*root, "CoopLogo", {left + 72.0f, 0.0f}, {104.0f, 104.0f}, kWhite);
    engine::GameObject* avatar = root->CreateChild("Avatar");
    // Same place and size as the logo, so a row should show one of the two at a time.
    BuiltInLook::Place(*avatar, {left + 72.0f, 0.0f}, {104.0f, 104.0f});
    row->iconUser = avatar->AddComponent<engine::RawImage>();
    engine::Image* star = BuiltInLook::Image(*root, "LevelPanel", {left + 180.0f, 0.0f}, {72.0f, 72.0f}, kWhite);
    BuiltInLook::SetIcon(star, "hud_level");
    // The level number is a child of the star, so switching this one object shows or hides both.
    row->levelPanel = &star->gameObject();
    row->levelText = BuiltInLook::AddText(star->gameObject(), "Level", {0.0f, -2.0f}, {60.0f, 46.0f}, 30,
                                          BuiltInLook::kInk);
    row->nameText = BuiltInLook::AddText(*root, "Name", {0.0f, 0.0f}, {700.0f, 70.0f}, 40, BuiltInLook::kTitleInk);
    // Tied to the left edge, the name starts at 236, just past the star's end at 216, and stops at
    // 936, before the visit button at 960.
    BuiltInLook::Place(row->nameText->gameObject(), {0.0f, 0.5f}, {0.0f, 0.5f}, {236.0f, 0.0f}, {700.0f, 70.0f});
    row->descText = BuiltInLook::AddText(*root, "Description", {0.0f, 0.0f}, {740.0f, 100.0f}, 38,
                                         BuiltInLook::kInk);
    // Starts at 20 and so lies over the picture and the name; a row that shows both texts would
    // have them overlap.
    BuiltInLook::Place(row->descText->gameObject(), {0.0f, 0.5f}, {0.0f, 0.5f}, {20.0f, 0.0f}, {740.0f, 100.0f});
    row->visitButton = RowButton(*root, "VisitButton", -430.0f, kButtonSize, CoopUnlockedWindowLook::kBlue,
                                 row->visitButtonText);
    row->acceptButton = RowButton(*root, "AcceptButton", -245.0f, kButtonSize, BuiltInLook::kGreen,
                                  row->acceptButtonText);
    row->declineButton = RowButton(*root, "DeclineButton", -84.0f, {128.0f, kButtonSize.y},
                                   CoopUnlockedWindowLook::kRed, row->declineButtonText);
    return root;
}

}  // namespace

void CoopUnlockedInboxPanelLook::Build(engine::GameObject& panel, CoopUnlockedInboxPanelUIBehaviour& inbox) {
    inbox.captionText = AddText(panel, "Caption", {0.0f, CoopUnlockedWindowLook::kContentTop - 40.0f},
                                {1200.0f, 70.0f}, 44, kTitleInk);
    // Puts the list's upper edge 90 below the content's top, whatever the view's height: for 560
    // the centre is 370 below it. The caption ends at 75, leaving 15 between.
    const float listY = CoopUnlockedWindowLook::kContentTop - 90.0f - kListView.y * 0.5f;
    // The grid is one column by the rows that fit: 560 / 140 gives 4. Adding 0.5 rounds to the
    // nearest number, so a quotient slightly under 4 is not cut to 3.
    ScrollRectUIBehaviour& list = ScrollList(panel, "Entries", {0.0f, listY}, kListView, false,
                                             {1, static_cast<int>(kListView.y / kRowSize.y + 0.5f)}, InboxRow);
    inbox.inboxScrollRect = &list;
    // Shares the list's centre, so the message stands in the middle of the empty view.
    inbox.emptyText = AddText(panel, "Empty", {0.0f, listY}, {1200.0f, 80.0f}, 40, kTitleInk);
}
