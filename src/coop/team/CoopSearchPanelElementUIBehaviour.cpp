/*
 * Fills a search row from the co-op at its position in the search panel's list and opens that
 * co-op's details when tapped. Initialize wires the tap once, OnVirtualNumberSet stores the co-op
 * in m_CoopData and draws it, and OpenCoop later reads the stored pointer. Both the list and the
 * details panel are reached through the co-op window, so without the window a row neither draws
 * nor opens anything.
 */
#include "src/coop/team/CoopSearchPanelElementUIBehaviour.h"

#include <string>

#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "src/coop/team/CoopSearchPanelUIBehaviour.h"
#include "src/coop/team/CoopTeamHelpers.h"
#include "src/coop/team/CoopUnlockedMyCoopPanelUIBehaviour.h"
#include "src/coop/team/CoopUnlockedUIBehaviour.h"
#include "src/services/LocalizationManager.h"
#include "src/services/MainManagerSprites.h"
#include "src/services/TextUtil.h"
#include "src/ui/BuiltInLook.h"

namespace {

using coop_team::Window;

}  // namespace

CoopSearchPanelUIBehaviour* CoopSearchPanelElementUIBehaviour::Panel() const {
    CoopUnlockedUIBehaviour* window = Window();
    return window != nullptr ? window->searchPanel.Get() : nullptr;
}

void CoopSearchPanelElementUIBehaviour::Initialize(ScrollRectUIBehaviour* list) {
    ScrollRectElementUIBehaviour::Initialize(list);
    // A button already found means the tap is wired; going on would add a second subscription and
    // open the details twice per tap.
    if (m_Button) {
        return;
    }
    m_Button = gameObject().GetComponentInChildren<engine::Button>(true);
    if (engine::Button* button = m_Button.Get()) {
        const engine::Ref<CoopSearchPanelElementUIBehaviour> self(this);
        m_Subscriptions.push_back(button->onClick().Subscribe([self] {
            if (CoopSearchPanelElementUIBehaviour* row = self.Get()) {
                row->OpenCoop();
            }
        }));
    }
}

void CoopSearchPanelElementUIBehaviour::OpenCoop() {
    CoopUnlockedUIBehaviour* window = Window();
    CoopUnlockedMyCoopPanelUIBehaviour* details = window != nullptr ? window->myCoopPanel.Get() : nullptr;
    // Needs both the details panel and a bound co-op; a row whose number fell outside the list has
    // none and ignores the tap.
    if (details == nullptr || m_CoopData == nullptr) {
        return;
    }
    details->Set(
        m_CoopData,
        [] {
            // The window is looked up again when the player goes back, not captured, as it may be
            // gone by then.
            if (CoopUnlockedUIBehaviour* w = Window()) {
                w->ReturnToSearchFromCoopDetailsPanel();
            }
        },
        false, true, CoopUnlockedUIBehaviour::SelectedTab::Details, false);
}

void CoopSearchPanelElementUIBehaviour::OnVirtualNumberSet(int virtualNumber) {
    ScrollRectElementUIBehaviour::OnVirtualNumberSet(virtualNumber);
    const CoopSearchPanelUIBehaviour* panel = Panel();
    if (panel == nullptr) {
        return;
    }
    const auto& coops = panel->mainScrollRectCoopDatas();
    const int index = realNumber();
    // A number outside the list stores null, so a reused row cannot open the co-op it showed
    // before.
    m_CoopData = index >= 0 && index < static_cast<int>(coops.size()) ? coops[static_cast<std::size_t>(index)]
                                                                       : nullptr;
    const CoopHouseBehaviour::CoopData* coop = m_CoopData.get();
    if (coop == nullptr) {
        return;
    }
    if (engine::Image* logo = logoImage.Get()) {
        const auto sprite = coop->logo.sprite();
        if (MainManagerSprites::IsRealSprite(sprite)) {
            logo->SetSprite(sprite);
            logo->SetPreserveAspect(true);
        }
    }
    if (engine::GameObject* icon = languageIcon.Get()) {
        // A co-op open to all languages gets no language badge, the same as one with no language
        // set.
        const bool shown = coop->language && coop->language->localeTitle != "COOP_LANGUAGE_ALL";
        icon->SetActive(shown);
        if (shown) {
            BuiltInLook::SetText(icon->GetComponentInChildren<engine::Text>(true), coop->language->title());
        }
    }
    BuiltInLook::SetText(titleText.Get(), TextUtil::RemoveEmoji(coop->title));
    // A missing admission type writes an empty text, so that a reused row does not keep the
    // previous co-op's.
    BuiltInLook::SetText(coopType.Get(), coop->inviteType ? coop->inviteType->titleShort() : std::string());
    const auto& info = CoopHouseBehaviour::info();
    // Until the co-op configuration is available, 30 members and level 11 stand in for its values,
    // so a co-op of 12 is shown with 12 and 30.
    const int most = info ? info->maxMemberCount : 30;
    const int least = info ? info->lvl : 11;
    BuiltInLook::SetText(membersText.Get(), LocalizationManager::GetText("COOP_WINDOW_COOP_NODE_COUNT_TEXT",
                                                                         std::to_string(coop->memberCount()),
                                                                         std::to_string(most)));
    if (engine::Text* level = lvlText.Get()) {
        BuiltInLook::SetText(level, std::to_string(coop->minLevel) + "+");
        if (engine::GameObject* badge = level->gameObject().parent()) {
            // The badge is the object around the level text and appears only when the co-op asks
            // for more than the level co-ops need anyway: with 11 as that level, a minimum of 11
            // hides it and 15 shows "15+".
            badge->SetActive(coop->minLevel > least);
        }
    }
}
