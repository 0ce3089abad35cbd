/*
 * Builds the neighbours window's controls in code out of BuiltInLook pieces and stores pointers to
 * them in the fields of SocialUIBehaviour and of the row components. Build lays out the panel, the
 * title and the tab buttons, then one hidden panel per tab, each with a scroll list. The row
 * functions go to those lists as templates and make one row under the holder they are given.
 * Pieces that share a place are layered in the order they are made, so moving a creation call can
 * put one piece under another. Localised captions are not set while building; SetCaption does that
 * on request.
 */
#include "src/features/social/SocialWindowLook.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/RectMask2D.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "src/features/social/SocialElementUIBehaviour.h"
#include "src/features/social/SocialNeighborElementUIBehaviour.h"
#include "src/features/social/SocialUIBehaviour.h"
#include "src/services/LocalizationManager.h"
#include "src/ui/BaseUIBehaviour.h"
#include "src/ui/ScrollRectUIBehaviour.h"
#include "src/ui/TargetUIBehaviour.h"
#include "src/ui/UIWindowTable.h"

namespace {

using engine::kWhite;
using engine::Vector2;
using Look = SocialWindowLook;

engine::Button* CaptionedButton(engine::GameObject& parent, const std::string& name, Vector2 position, Vector2 size,
                                engine::Color colour, int fontSize) {
    engine::Button* button = BuiltInLook::TintedButton(parent, name, position, size, colour).button;
    // The caption box is 20 narrower and 12 lower than the face, so a 240 by 100 button gets a 220
    // by 88 text box. The text itself is left for later and is reached by searching the button's
    // children for a Text.
    BuiltInLook::AddText(button->gameObject(), "Caption", {0.0f, 0.0f}, {size.x - 20.0f, size.y - 12.0f}, fontSize,
                         kWhite);
    return button;
}

// A tab button: its state graphic shows the selected tab in a brighter face.
engine::Button* TabButton(engine::GameObject& parent, const std::string& name, Vector2 position) {
    const Vector2 size{240.0f, 84.0f};
    engine::GameObject* object = parent.CreateChild(name);
    BuiltInLook::Place(*object, position, size);
    engine::Image* face = BuiltInLook::Image(*object, "Face", {0.0f, 0.0f}, size, kWhite);
    TargetUIBehaviour* target = BuiltInLook::ColourStates(*object, *face, Look::kTab, Look::kTabSelected);
    auto* button = object->AddComponent<engine::Button>();
    // Button and target hold each other: the button drives the target's colour states, and the
    // target knows which selectable it belongs to. Both links are needed.
    button->SetTargetGraphic(target);
    target->selectable = button;
    BuiltInLook::AddText(*object, "Caption", {0.0f, 0.0f}, {size.x - 20.0f, size.y - 12.0f}, 32, BuiltInLook::kInk);
    return button;
}

// Makes one row of the gift and need-help lists and fills the component's fields with its parts.
// Positions count from the row's centre: at a width of 1440, left is -720 and right is 720, so the
// avatar sits at -620 and the visit button at 580. Only the fixed icons and the "X" are filled in
// here; name, level, avatar and friend type wait for the row's data.
engine::GameObject* NeighbourRow(engine::GameObject& holder) {
    const Vector2 size = Look::kRowSize;
    engine::GameObject* root = holder.CreateChild("Neighbour");
    BuiltInLook::Place(*root, {0.0f, 1.0f}, {0.0f, 0.0f}, size);
    auto* row = root->AddComponent<SocialNeighborElementUIBehaviour>();
    // Made first so that it lies under the rest. At 136 high in a row of 150 it leaves a gap of 14
    // between neighbouring papers.
    BuiltInLook::Image(*root, "Paper", {0.0f, 0.0f}, {size.x - 20.0f, size.y - 14.0f}, BuiltInLook::kPaper);
    const float left = -size.x * 0.5f;
    const float right = size.x * 0.5f;
    // The frame is a plain square of 124 behind a picture of 112, which leaves a rim of 6 on each
    // side.
    engine::Image* frame = BuiltInLook::Image(*root, "AvatarFrame", {left + 100.0f, 0.0f}, {124.0f, 124.0f},
                                              BuiltInLook::kTitleInk);
    engine::GameObject* avatar = frame->gameObject().CreateChild("Avatar");
    BuiltInLook::Place(*avatar, {0.0f, 0.0f}, {112.0f, 112.0f});
    row->avatarImage = avatar->AddComponent<engine::RawImage>();
    row->playerText = BuiltInLook::AddText(*root, "Name", {left + 440.0f, 18.0f}, {480.0f, 60.0f}, 42,
                                           BuiltInLook::kTitleInk);
    engine::Image* star = BuiltInLook::Image(*root, "LevelStar", {left + 250.0f, -36.0f}, {52.0f, 52.0f}, kWhite);
    BuiltInLook::SetIcon(star, "hud_level");
    row->lvlText = BuiltInLook::AddText(*root, "Level", {left + 330.0f, -36.0f}, {100.0f, 50.0f}, 36, BuiltInLook::kInk);
    row->friendTypeImage = BuiltInLook::Image(*root, "FriendType", {left + 170.0f, 48.0f}, {48.0f, 48.0f}, kWhite);
    engine::Image* help = BuiltInLook::Image(*root, "NeedHelp", {right - 700.0f, 0.0f}, {70.0f, 70.0f}, kWhite);
    BuiltInLook::SetIcon(help, "ui_need_help_mark");
    // The whole object is kept, not the Image, so that the mark can be switched on and off at
    // once.
    row->needHelpMark = &help->gameObject();
    row->removeButton = CaptionedButton(*root, "RemoveButton", {right - 580.0f, 0.0f}, {96.0f, 96.0f},
                                        Look::kRemove, 48);
    // Unlike the other captions of this row, this one is a fixed sign and needs no localised key.
    // The true argument lets the search find a Text on an inactive object as well.
    BuiltInLook::SetText(row->removeButton->gameObject().GetComponentInChildren<engine::Text>(true), "X");
    // The gift sent this period takes the send button's place.
    engine::Image* sent = BuiltInLook::Image(*root, "GiftSent", {right - 400.0f, 0.0f}, {96.0f, 96.0f}, kWhite);
    BuiltInLook::SetIcon(sent, "ui_gift_sent");
    row->giftSentMark = &sent->gameObject();
    // Centred on the same spot as the gift mark, 320 at this row width. Both are left active here,
    // so the code that fills the row has to hide one of them.
    row->sendGiftButton = CaptionedButton(*root, "SendGiftButton", {right - 400.0f, 0.0f}, {240.0f, 100.0f},
                                          Look::kGift, 36);
    row->visitButton = CaptionedButton(*root, "VisitButton", {right - 140.0f, 0.0f}, {240.0f, 100.0f},
                                       BuiltInLook::kGreen, 38);
    return root;
}

// A community or mail row: avatar, name and level, the row's own buttons
// and its notes. An invitation's sentence takes two lines beside its three
// buttons.
engine::GameObject* PlayerRow(engine::GameObject& holder, SocialElementUIBehaviour::UIType type) {
    const Vector2 size = Look::kRowSize;
    const bool mail = type == SocialElementUIBehaviour::UIType::Mail;
    // Mail gives "Invitation", Neighbors gives "Neighbour", and the remaining type, used for the
    // community list, gives "Player".
    const char* name = mail ? "Invitation" : type == SocialElementUIBehaviour::UIType::Neighbors ? "Neighbour" : "Player";
    engine::GameObject* root = holder.CreateChild(name);
    BuiltInLook::Place(*root, {0.0f, 1.0f}, {0.0f, 0.0f}, size);
    auto* row = root->AddComponent<SocialElementUIBehaviour>();
    row->uiType = type;
    BuiltInLook::Image(*root, "Paper", {0.0f, 0.0f}, {size.x - 20.0f, size.y - 14.0f}, BuiltInLook::kPaper);
    const float left = -size.x * 0.5f;
    const float right = size.x * 0.5f;
    // The avatar's frame sits two levels above the picture, as the mail's
    // accepted state hides it.
    engine::GameObject* holderObject = root->CreateChild("AvatarHolder");
    BuiltInLook::Place(*holderObject, {left + 100.0f, 0.0f}, {124.0f, 124.0f});
    engine::Image* frame = BuiltInLook::Image(*holderObject, "AvatarFrame", {0.0f, 0.0f}, {124.0f, 124.0f},
                                              BuiltInLook::kTitleInk);
    engine::GameObject* avatar = frame->gameObject().CreateChild("Avatar");
    BuiltInLook::Place(*avatar, {0.0f, 0.0f}, {112.0f, 112.0f});
    row->avatarImage = avatar->AddComponent<engine::RawImage>();
    // The mail row's text box is 96 high instead of 60, so its star and level go 8 units lower.
    const float levelY = mail ? -44.0f : -36.0f;
    engine::Image* star = BuiltInLook::Image(*root, "LevelStar", {left + 250.0f, levelY}, {52.0f, 52.0f}, kWhite);
    BuiltInLook::SetIcon(star, "hud_level");
    row->lvlText = BuiltInLook::AddText(*root, "Level", {left + 330.0f, levelY}, {100.0f, 50.0f}, 36, BuiltInLook::kInk);
    // Each branch fills only the fields its layout has. All three set playerText and button;
    // button2 exists for neighbours and mail, buttonVisit and limitReachedText for mail and
    // community, friendTypeImage and mark for neighbours only, and inviteSent for community only.
    // Code that works on a row has to allow for the fields its type lacks.
    if (type == SocialElementUIBehaviour::UIType::Neighbors) {
        // The second neighbour row: a visit button and one that asks
        // whether to visit or remove.
        row->playerText = BuiltInLook::AddText(*root, "Name", {left + 520.0f, 18.0f}, {640.0f, 60.0f}, 40,
                                               BuiltInLook::kTitleInk);
        row->friendTypeImage = BuiltInLook::Image(*root, "FriendType", {left + 170.0f, 48.0f}, {48.0f, 48.0f}, kWhite);
        engine::Image* help = BuiltInLook::Image(*root, "NeedHelp", {right - 700.0f, 0.0f}, {70.0f, 70.0f}, kWhite);
        BuiltInLook::SetIcon(help, "ui_need_help_mark");
        row->mark = &help->gameObject();
        row->button2 = CaptionedButton(*root, "Button2", {right - 480.0f, 0.0f}, {160.0f, 96.0f}, Look::kBlue, 40);
        BuiltInLook::SetText(row->button2->gameObject().GetComponentInChildren<engine::Text>(true), "...");
        row->button = CaptionedButton(*root, "Button", {right - 220.0f, 0.0f}, {240.0f, 96.0f}, BuiltInLook::kGreen, 34);
    } else if (mail) {
        // From the avatar to the first button, on up to two lines.
        const float from = left + 190.0f;
        const float to = right - 700.0f;
        // With a row 1440 wide, from is -530 and to is 20, so the box is 550 wide and centred at
        // -255. The first button begins at 35, which leaves 15 units free after the sentence.
        row->playerText = BuiltInLook::AddText(*root, "Name", {(from + to) * 0.5f, 16.0f}, {to - from, 96.0f}, 36,
                                               BuiltInLook::kTitleInk);
        // A long farm name shrinks the sentence rather than losing its end.
        row->playerText->SetResizeTextForBestFit(true);
        // The three buttons are 210 wide with their centres 220 apart, so 10 units stay between
        // them. Widening one means moving its neighbours and the end of the sentence.
        row->buttonVisit = CaptionedButton(*root, "VisitButton", {right - 580.0f, 0.0f}, {210.0f, 96.0f}, Look::kBlue, 34);
        row->button2 = CaptionedButton(*root, "Button2", {right - 360.0f, 0.0f}, {210.0f, 96.0f}, Look::kRemove, 34);
        row->button = CaptionedButton(*root, "Button", {right - 140.0f, 0.0f}, {210.0f, 96.0f}, BuiltInLook::kGreen, 34);
        // Lies across the middle of the row, from -450 to 450, over the sentence and part of the
        // buttons. It can only be read while those are hidden.
        row->limitReachedText = BuiltInLook::AddText(*root, "Added", {0.0f, 0.0f}, {900.0f, 70.0f}, 42,
                                                     BuiltInLook::kTitleInk);
    } else {
        row->playerText = BuiltInLook::AddText(*root, "Name", {left + 520.0f, 18.0f}, {640.0f, 60.0f}, 40,
                                               BuiltInLook::kTitleInk);
        row->buttonVisit = CaptionedButton(*root, "VisitButton", {right - 480.0f, 0.0f}, {220.0f, 96.0f}, Look::kBlue, 34);
        row->button = CaptionedButton(*root, "Button", {right - 220.0f, 0.0f}, {240.0f, 96.0f}, BuiltInLook::kGreen, 34);
        // The button, this note and the limit note share one centre, 500 at this row width, so the
        // row's code has to show one of them at a time.
        row->inviteSent = BuiltInLook::AddText(*root, "InviteSent", {right - 220.0f, 0.0f}, {260.0f, 60.0f}, 32,
                                               BuiltInLook::kInk);
        row->limitReachedText = BuiltInLook::AddText(*root, "LimitReached", {right - 220.0f, 0.0f}, {260.0f, 90.0f},
                                                     28, BuiltInLook::kInk);
    }
    return root;
}

// Makes a list of one column and works out how many rows fit its view. Adding 0.5 before the cast
// rounds to the nearest whole number: a view 640 high gives 640 / 150 = 4.27 and so 4 rows, 480
// gives 3 and 600 gives 4. A change to kRowSize changes these counts too.
ScrollRectUIBehaviour& List(engine::GameObject& parent, const std::string& name, Vector2 position, Vector2 view,
                            ScrollRectUIBehaviour::ElementTemplate rows) {
    return BuiltInLook::ScrollList(parent, name, position, view, false,
                                   {1, static_cast<int>(view.y / Look::kRowSize.y + 0.5f)}, std::move(rows));
}

// Every tab panel covers the whole window panel, so two active ones would overlap. Each starts
// inactive and nothing here activates one: the window has to show the chosen tab itself.
engine::GameObject& TabPanel(engine::GameObject& panel, const std::string& name) {
    engine::GameObject* object = panel.CreateChild(name);
    BuiltInLook::Place(*object, {0.0f, 0.0f}, Look::kPanelSize);
    object->SetActive(false);
    return *object;
}

// A gift tab's bar: the gift picture that raises the hint when pressed, the
// gifts left beside it, and the hint itself, over the list's top.
struct GiftBar {
    engine::Text* left = nullptr;
    TargetUIBehaviour* target = nullptr;
    engine::GameObject* hint = nullptr;
    engine::Text* desc = nullptr;
};

// Returns the bar with hint and desc still null. BuildGiftHint fills those two in a second step,
// because the hint must be made after the list it covers.
GiftBar BuildGiftBar(engine::GameObject& tab) {
    GiftBar bar;
    const float y = 215.0f;
    engine::Image* gift = BuiltInLook::Image(tab, "GiftPicture", {-660.0f, y}, {76.0f, 76.0f}, kWhite, true);
    BuiltInLook::SetIcon(gift, "ui_friend_gift");
    bar.target = BuiltInLook::HoldableIcon(*gift);
    // A press shows the hint at once.
    bar.target->hintDelay = 0.0f;
    bar.left = BuiltInLook::AddText(tab, "GiftsLeft", {-580.0f, y}, {90.0f, 64.0f}, 44, BuiltInLook::kTitleInk);
    return bar;
}

// Call this after the tab's list is made. The hint spans 45 to 175 in height while the gift list's
// top is at 170, so a hint made earlier would lie under the first row. It also completes the bar,
// so hint and desc may be read from it only afterwards.
void BuildGiftHint(engine::GameObject& tab, GiftBar& bar) {
    engine::Image* rim = BuiltInLook::Image(tab, "GiftHint", {-360.0f, 110.0f}, {700.0f, 130.0f}, BuiltInLook::kTitleInk);
    engine::Image* face = BuiltInLook::Image(rim->gameObject(), "Face", {0.0f, 0.0f}, {688.0f, 118.0f},
                                             BuiltInLook::kParchment);
    bar.desc = BuiltInLook::AddText(face->gameObject(), "Text", {0.0f, 0.0f}, {660.0f, 110.0f}, 34, BuiltInLook::kInk);
    bar.hint = &rim->gameObject();
    bar.hint->SetActive(false);
}

// Builds the three tabs whose lists use NeighbourRow. The two gift tabs follow a fixed order: bar,
// list, hint, and only then the copying of the bar's last fields into the window. The need-help
// tab has no bar, so its list is 40 units taller; with centres at -130 and -110, both kinds of
// list end at the same height, -430.
void BuildGiftTabs(engine::GameObject& panel, SocialUIBehaviour& social) {
    engine::GameObject& neighbours = TabPanel(panel, "NeighborsPanel");
    social.neighborsPanel = &neighbours;
    GiftBar neighbourBar = BuildGiftBar(neighbours);
    social.neighboursScrollRect = &List(neighbours, "Neighbours", {0.0f, -130.0f}, Look::kGiftListView, NeighbourRow);
    BuildGiftHint(neighbours, neighbourBar);
    social.neighborPanelGiftLeftText = neighbourBar.left;
    social.neighborPanelGiftTargetUI = neighbourBar.target;
    social.neighborPanelGiftHintPanel = neighbourBar.hint;
    social.neighborPanelGiftDescText = neighbourBar.desc;

    engine::GameObject& needHelp = TabPanel(panel, "NeedHelpPanel");
    social.needHelpPanel = &needHelp;
    social.needHelpNeighboursScrollRect = &List(needHelp, "NeedHelp", {0.0f, -110.0f}, Look::kListView, NeighbourRow);
    // Sits inside the list's area and is made after it, so it shows on top of the list. It starts
    // active like the list, so the window decides when it is seen.
    social.noNeedHelpFriendText = BuiltInLook::AddText(needHelp, "NoNeedHelp", {0.0f, -60.0f}, {1200.0f, 80.0f}, 40, BuiltInLook::kTitleInk);

    engine::GameObject& senders = TabPanel(panel, "GiftSenderPanel");
    social.giftSenderPanel = &senders;
    GiftBar senderBar = BuildGiftBar(senders);
    social.recentGifterNeighboursScrollRect =
        &List(senders, "RecentGifters", {0.0f, -130.0f}, Look::kGiftListView, NeighbourRow);
    social.noRecentFriendText = BuiltInLook::AddText(senders, "NoRecent", {0.0f, -60.0f}, {1200.0f, 80.0f}, 40, BuiltInLook::kTitleInk);
    BuildGiftHint(senders, senderBar);
    social.recentPanelGiftLeftText = senderBar.left;
    social.recentPanelGiftTargetUI = senderBar.target;
    social.recentPanelGiftHintPanel = senderBar.hint;
    social.recentPanelGiftDescText = senderBar.desc;
}

// Builds the community tab: the search bar, the notes, the list and the waiting clock. The clock
// is centred on the list and made after it, so it covers the rows while it is active.
void BuildCommunity(engine::GameObject& panel, SocialUIBehaviour& social) {
    engine::GameObject& community = TabPanel(panel, "CommunityPanel");
    social.communityPanel = &community;
    engine::GameObject* bar = community.CreateChild("SearchBar");
    BuiltInLook::Place(*bar, {0.0f, 215.0f}, {1440.0f, 100.0f});
    social.communitySearchBar = bar;
    social.codeText = BuiltInLook::AddText(*bar, "Code", {-520.0f, 0.0f}, {400.0f, 60.0f}, 32, BuiltInLook::kInk);
    // The frame is 12 units larger than the field each way and made before it, which leaves a
    // border of 6 around the field.
    BuiltInLook::Image(*bar, "FieldFrame", {0.0f, 0.0f}, {512.0f, 88.0f}, BuiltInLook::kTitleInk);
    engine::Image* face = BuiltInLook::Image(*bar, "Field", {0.0f, 0.0f}, {500.0f, 76.0f}, kWhite, true);
    auto* field = face->gameObject().AddComponent<engine::InputField>();
    // Typed input stops at 16 characters.
    field->SetCharacterLimit(16);
    engine::Text* typed = BuiltInLook::AddText(face->gameObject(), "Text", {0.0f, 0.0f}, {460.0f, 60.0f}, 38,
                                               BuiltInLook::kInk);
    BuiltInLook::AddText(face->gameObject(), "Placeholder", {0.0f, 0.0f}, {460.0f, 60.0f}, 32,
                         {0.55f, 0.48f, 0.40f, 1.0f});
    field->SetTextComponent(typed);
    social.inputField = field;
    social.applyButton = CaptionedButton(*bar, "ApplyButton", {420.0f, 0.0f}, {240.0f, 88.0f}, BuiltInLook::kGreen, 34);
    // Has the same place and size as the apply button, and being made later it lies on top. Only
    // one of the two should be active at a time.
    social.cancelButton = CaptionedButton(*bar, "CancelButton", {420.0f, 0.0f}, {240.0f, 88.0f}, Look::kRemove, 34);
    social.communityUpdateTimeText = BuiltInLook::AddText(community, "UpdateTime", {0.0f, -400.0f}, {1200.0f, 50.0f},
                                                          30, BuiltInLook::kInk);
    social.communityFriendLimitReachedText = BuiltInLook::AddText(community, "LimitReached", {0.0f, -60.0f},
                                                                  {1200.0f, 120.0f}, 40, BuiltInLook::kTitleInk);
    // PlayerRow also needs the row type, which the list's template does not pass, so the lambda
    // fixes it. It captures nothing and may therefore outlive this call.
    social.communityScrollRect = &List(community, "Community", {0.0f, -140.0f}, Look::kSmallListView, [](engine::GameObject& h) {
        return PlayerRow(h, SocialElementUIBehaviour::UIType::Community);
    });
    engine::Image* waiting = BuiltInLook::Image(community, "Waiting", {0.0f, -140.0f}, {120.0f, 120.0f}, kWhite);
    BuiltInLook::SetIcon(waiting, "ui_clock");
    social.waitCommunityListImage = &waiting->gameObject();
}

}  // namespace

// Builds the whole window under its body object, or under the window itself when it has no child
// of that name. Each call adds another panel and points the fields of social at the new parts, so
// it is meant to run once per window.
void SocialWindowLook::Build(BaseUIBehaviour& window, SocialUIBehaviour& social) {
    engine::GameObject* body = window.gameObject().FindChild(UIWindowTable::kWindowBody);
    engine::GameObject& parent = body != nullptr ? *body : window.gameObject();
    const Vector2 size = kPanelSize;
    engine::GameObject& panel = Panel(parent, "Panel", {0.0f, 0.0f}, size);
    social.titleText = AddText(panel, "Title", {0.0f, size.y * 0.5f - 60.0f}, {900.0f, 80.0f}, 56, kTitleInk);
    social.inviteButton = CaptionedButton(panel, "InviteButton", {-size.x * 0.5f + 230.0f, size.y * 0.5f - 60.0f},
                                          {360.0f, 84.0f}, kBlue, 30);
    // With a panel 940 high the tabs lie at 310. They are 240 wide and 260 apart, which leaves
    // gaps of 20; the last one ends at 520, and the friend count begins at 530.
    const float tabsY = size.y * 0.5f - 160.0f;
    social.neighborsButton = TabButton(panel, "NeighborsTab", {-640.0f, tabsY});
    social.needHelpButton = TabButton(panel, "NeedHelpTab", {-380.0f, tabsY});
    social.giftSenderButton = TabButton(panel, "GiftSenderTab", {-120.0f, tabsY});
    // Kept apart from its button so that the window can change this tab's caption directly.
    social.recentFriendTabText = social.giftSenderButton->gameObject().GetComponentInChildren<engine::Text>(true);
    social.communityButton = TabButton(panel, "CommunityTab", {140.0f, tabsY});
    social.mailButton = TabButton(panel, "MailTab", {400.0f, tabsY});
    // The badge hangs on the mail button and carries a Text of its own. It is made after the
    // button's caption, so a search for the first Text still finds the caption and not the count.
    engine::Image* badge = Image(social.mailButton->gameObject(), "Indicator", {112.0f, 38.0f}, {46.0f, 46.0f}, kBadge);
    social.mailCountText = AddText(badge->gameObject(), "Count", {0.0f, 0.0f}, {42.0f, 40.0f}, 28, kWhite);
    social.friendCountText = AddText(panel, "FriendCount", {650.0f, tabsY}, {240.0f, 60.0f}, 32, kInk);

    BuildGiftTabs(panel, social);
    BuildCommunity(panel, social);
    engine::GameObject& mail = TabPanel(panel, "MailPanel");
    social.mailPanel = &mail;
    social.mailScrollRect = &List(mail, "Mail", {0.0f, -110.0f}, kListView, [](engine::GameObject& h) {
        return PlayerRow(h, SocialElementUIBehaviour::UIType::Mail);
    });
}

// Gives the Neighbors layout of PlayerRow the plain signature of a row template, since PlayerRow
// itself is private to this file.
engine::GameObject* SocialWindowLook::NeighbourPlayerRow(engine::GameObject& holder) {
    return PlayerRow(holder, SocialElementUIBehaviour::UIType::Neighbors);
}

// Writes to the first Text found under the button, inactive ones included, so captions can be set
// while a tab is hidden. A null button is ignored, which lets callers pass a field that was not
// filled.
void SocialWindowLook::SetCaption(engine::Button* button, const std::string& key) {
    if (button != nullptr) {
        SetText(button->gameObject().GetComponentInChildren<engine::Text>(true), LocalizationManager::GetText(key));
    }
}
