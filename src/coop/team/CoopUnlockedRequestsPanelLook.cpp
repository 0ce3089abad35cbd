/*
 * Builds the requests tab's widgets in code and hands references to them to the behaviours that
 * fill them. Build lays a header line near the top of the content area, with the time, the
 * donations text and the add button, and puts a scroll list under it that receives RequestRow as
 * its row factory. Each row holds two panels in the same place, one for the player's own request
 * and one for another member's, and both leave the factory switched off. No request data is read
 * here.
 */
#include "src/coop/team/CoopUnlockedRequestsPanelLook.h"

#include <string>

#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "src/coop/team/CoopRequestElementUIBehaviour.h"
#include "src/coop/team/CoopUnlockedRequestsPanelUIBehaviour.h"
#include "src/coop/team/CoopUnlockedWindowLook.h"
#include "src/ui/ScrollRectUIBehaviour.h"

namespace {

using engine::Vector2;
using RequestsLook = CoopUnlockedRequestsPanelLook;
using engine::kWhite;

// Despite the name, a half takes the full row size. Both halves lie on the same spot and share one
// set of coordinates, so a row reads properly only with at most one of them active.
engine::GameObject* Half(engine::GameObject& root, const std::string& name) {
    engine::GameObject* half = root.CreateChild(name);
    BuiltInLook::Place(*half, {0.0f, 0.0f}, RequestsLook::kRowSize);
    return half;
}

// Builds one row and stores its widgets in the row's CoopRequestElementUIBehaviour. The two panels
// keep separate icon, text and button references, so filling one leaves the other alone.
engine::GameObject* RequestRow(engine::GameObject& holder) {
    const Vector2 size = RequestsLook::kRowSize;
    engine::GameObject* root = holder.CreateChild("Request");
    BuiltInLook::Place(*root, {0.0f, 1.0f}, {0.0f, 0.0f}, size);
    auto* row = root->AddComponent<CoopRequestElementUIBehaviour>();
    // Offsets count from the row's centre. With a width of 1440, left is -720 and right is 720:
    // the icon sits at -630, and the button at 580 ends at 695, inside the paper's edge at 710.
    const float left = -size.x * 0.5f;
    const float right = size.x * 0.5f;
    const Vector2 paper{size.x - 20.0f, size.y - 12.0f};

    // The player's own request: what is ready, the progress, what he took.
    engine::GameObject* mine = Half(*root, "MyRequest");
    row->myRequestPanel = mine;
    BuiltInLook::Image(*mine, "Paper", {0.0f, 0.0f}, paper, CoopUnlockedWindowLook::kOwnRow);
    BuiltInLook::Image(*mine, "IconFrame", {left + 90.0f, 0.0f}, {118.0f, 118.0f}, BuiltInLook::kPaper);
    row->iconMyRequest = BuiltInLook::Image(*mine, "Icon", {left + 90.0f, 0.0f}, {104.0f, 104.0f}, kWhite);
    row->titleText = BuiltInLook::AddText(*mine, "Title", {left + 400.0f, 28.0f}, {420.0f, 54.0f}, 40, kWhite);
    row->requestTextMyRequest = BuiltInLook::AddText(*mine, "Ready", {left + 400.0f, -30.0f}, {420.0f, 48.0f}, 32,
                                                     {0.98f, 0.92f, 0.78f, 1.0f});
    row->donateTextMyRequest = BuiltInLook::AddText(*mine, "Progress", {left + 760.0f, 0.0f}, {220.0f, 64.0f}, 46,
                                                    kWhite);
    row->collectTextMyRequest = BuiltInLook::AddText(*mine, "Collected", {left + 1010.0f, 0.0f}, {280.0f, 52.0f}, 32,
                                                     {0.98f, 0.92f, 0.78f, 1.0f});
    row->collectButton = BuiltInLook::CaptionedButton(*mine, "CollectButton", {right - 140.0f, 0.0f},
                                                      {230.0f, 84.0f}, BuiltInLook::kGreen, 34);

    // Another member's request: who asks, the progress, the player's stock.
    engine::GameObject* other = Half(*root, "MemberRequest");
    row->coopUserRequestPanel = other;
    BuiltInLook::Image(*other, "Paper", {0.0f, 0.0f}, paper, BuiltInLook::kPaper);
    BuiltInLook::Image(*other, "IconFrame", {left + 90.0f, 0.0f}, {118.0f, 118.0f}, {0.98f, 0.93f, 0.80f, 1.0f});
    row->iconCoopUserRequest = BuiltInLook::Image(*other, "Icon", {left + 90.0f, 0.0f}, {104.0f, 104.0f}, kWhite);
    engine::Image* star = BuiltInLook::Image(*other, "LevelStar", {left + 200.0f, 0.0f}, {64.0f, 64.0f}, kWhite);
    BuiltInLook::SetIcon(star, "hud_level");
    // The level is a child of the star, so its offset counts from the star and it moves and hides
    // with it.
    row->levelText = BuiltInLook::AddText(star->gameObject(), "Level", {0.0f, -2.0f}, {54.0f, 40.0f}, 28,
                                          BuiltInLook::kInk);
    row->farmNameText = BuiltInLook::AddText(*other, "Name", {left + 450.0f, 0.0f}, {400.0f, 60.0f}, 40,
                                             BuiltInLook::kTitleInk);
    row->donateTextUserRequest = BuiltInLook::AddText(*other, "Progress", {left + 760.0f, 0.0f}, {220.0f, 64.0f}, 46,
                                                      BuiltInLook::kTitleInk);
    row->haveTextUserRequest = BuiltInLook::AddText(*other, "Have", {left + 1010.0f, 0.0f}, {280.0f, 52.0f}, 32,
                                                    BuiltInLook::kInk);
    row->donateButton = BuiltInLook::CaptionedButton(*other, "DonateButton", {right - 140.0f, 0.0f},
                                                     {230.0f, 84.0f}, CoopUnlockedWindowLook::kBlue, 34);
    // A new row shows neither panel until one is activated, so placeholder widgets don't appear
    // before data arrives.
    mine->SetActive(false);
    other->SetActive(false);
    return root;
}

}  // namespace

void CoopUnlockedRequestsPanelLook::Build(engine::GameObject& panel, CoopUnlockedRequestsPanelUIBehaviour& requests) {
    // The header's centre is 45 below the content top. The 80 high button therefore ends 85 below
    // it, which leaves 25 before the list begins at 110.
    const float line = CoopUnlockedWindowLook::kContentTop - 45.0f;
    requests.timeText = AddText(panel, "Time", {-430.0f, line}, {660.0f, 56.0f}, 34, kTitleInk);
    requests.donatedText = AddText(panel, "Donated", {220.0f, line}, {560.0f, 56.0f}, 32, kInk);
    requests.addRequestButton =
        BuiltInLook::CaptionedButton(panel, "AddRequestButton", {600.0f, line}, {280.0f, 80.0f}, kGreen, 32);
    // The position is the list's centre, hence half the height: 110 + 280 puts it 390 below the
    // content top.
    const float listY = CoopUnlockedWindowLook::kContentTop - 110.0f - kListView.y * 0.5f;
    // The row count follows from the sizes: 560 / 140 + 0.5 = 4.5, cut to 4. The added half rounds
    // to the nearest, so a quotient just under 4 can't become 3.
    ScrollRectUIBehaviour& list =
        ScrollList(panel, "Requests", {0.0f, listY}, kListView, false,
                   {1, static_cast<int>(kListView.y / kRowSize.y + 0.5f)}, RequestRow);
    requests.requestsScrollRect = &list;
}
