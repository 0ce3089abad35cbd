/*
 * Builds the league-change window's parts in code and stores them in the behaviour's references,
 * which is where its Set and Initialize look for them. Assigning leagueImage also tells
 * PreInitialize not to build again.
 */
#include "src/coop/event/CoopChangeLeagueWindowLook.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "src/coop/event/CoopChangeLeagueUIBehaviour.h"
#include "src/ui/BaseUIBehaviour.h"
#include "src/ui/UIWindowTable.h"

namespace {

using ChangeLeagueLook = CoopChangeLeagueWindowLook;
using engine::kWhite;

}  // namespace

void CoopChangeLeagueWindowLook::Build(BaseUIBehaviour& window, CoopChangeLeagueUIBehaviour& change) {
    // A window without a body object gets the panel directly on its root.
    engine::GameObject* body = window.gameObject().FindChild(UIWindowTable::kWindowBody);
    engine::GameObject& panel = Panel(body != nullptr ? *body : window.gameObject(), "WindowPanel", {0.0f, 0.0f},
                                      ChangeLeagueLook::kPanelSize);
    change.windowPanel = engine::RectTransform::Of(panel);
    if (engine::Image* face = panel.GetComponent<engine::Image>()) {
        face->SetRaycastTarget(true);
    }
    const engine::Vector2 size = ChangeLeagueLook::kPanelSize;
    // Offsets follow the panel's height of 760: the emblem sits at 380 - 210 = 170 and the button
    // at -380 + 90 = -290.
    change.leagueImage = Image(panel, "LeagueImage", {0.0f, size.y * 0.5f - 210.0f}, {300.0f, 300.0f}, kWhite);
    change.descriptionText = AddText(panel, "Description", {0.0f, -90.0f}, {size.x - 100.0f, 200.0f}, 44, kInk);
    change.okButton = CaptionedButton(panel, "OkButton", {0.0f, -size.y * 0.5f + 90.0f}, {320.0f, 110.0f}, kGreen, 44);
}
