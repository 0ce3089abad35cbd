/*
 * Fills a co-op's card in two steps: InitializeCard sets the fixed labels, collects the cup
 * widgets and wires the handlers that close the member popup, then SetCard writes one co-op's
 * values. SetCard needs the cups collected first, because it fills only the widgets held in
 * m_Elements. The sorted member list it stores is the one the member rows read by position, so the
 * scroll list gets its element count from that same vector.
 */
#include "src/coop/team/CoopInfoCard.h"

#include <algorithm>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "src/coop/team/CoopTrophiesItemElementUIBehaviour.h"
#include "src/coop/team/CoopUserActionsPopupUIBehaviour.h"
#include "src/coop/team/CoopWindowScale.h"
#include "src/services/LocalizationManager.h"
#include "src/services/MainManagerSprites.h"
#include "src/ui/BuiltInLook.h"
#include "src/ui/ScrollRectUIBehaviour.h"

void CoopInfoCard::CloseMemberPopupAtOnce() {
    if (CoopUserActionsPopupUIBehaviour* popup = CoopUserActionsPopupUIBehaviour::Current()) {
        popup->CloseWindow(true);
    }
}

void CoopInfoCard::InitializeCard(engine::GameObject& root) {
    BuiltInLook::SetText(languageTitleText.Get(),
                         LocalizationManager::GetText("COOP_WINDOW_COOP_INFO_STATIC_LANGUAGE_TEXT"));
    BuiltInLook::SetText(typeTitleText.Get(), LocalizationManager::GetText("COOP_WINDOW_COOP_INFO_STATIC_TYPE_TEXT"));
    BuiltInLook::SetText(memberCountTitleText.Get(),
                         LocalizationManager::GetText("COOP_WINDOW_COOP_INFO_STATIC_COUNT_TEXT"));
    // Collected afresh on each call, so a repeated call does not double the cups. The labels and
    // the scale are renewed each time too, while the handlers below are wired once.
    m_Elements.clear();
    for (CoopTrophiesItemElementUIBehaviour* cup : root.GetComponentsInChildren<CoopTrophiesItemElementUIBehaviour>(true)) {
        m_Elements.emplace_back(cup);
    }
    CoopWindowScale::Apply(windowPanel.Get());
    if (m_CardWired) {
        return;
    }
    // Without this mark a second call would subscribe to the background again, and one tap would
    // run the close twice.
    m_CardWired = true;
    if (ScrollRectUIBehaviour* list = membersScrollRect.Get()) {
        const auto close = [](const engine::PointerEventData&) { CloseMemberPopupAtOnce(); };
        list->DragAction = close;
        list->OnPointerDownAction = close;
        if (!list->isInited()) {
            list->Initialize();
        }
    }
    if (engine::Button* background = backgroundButton.Get()) {
        m_CardSubscriptions.push_back(background->onClick().Subscribe([] { CloseMemberPopupAtOnce(); }));
    }
}

void CoopInfoCard::ShowMainPanel(bool shown) {
    if (engine::RectTransform* panel = mainPanel.Get()) {
        panel->gameObject().SetActive(shown);
    }
}

// Null is accepted: the logo and the co-op's own texts then keep their last values, while the
// member count shows 0, the list empties and the cups are hidden.
void CoopInfoCard::SetCard(const CoopHouseBehaviour::CoopDataPtr& coopData) {
    m_CoopData = coopData;
    const CoopHouseBehaviour::CoopData* coop = m_CoopData.get();
    if (coop != nullptr) {
        // A logo whose picture is missing leaves the one shown before.
        if (engine::Image* logo = logoImage.Get()) {
            if (const auto sprite = coop->logo.sprite(); MainManagerSprites::IsRealSprite(sprite)) {
                logo->SetSprite(sprite);
                logo->SetPreserveAspect(true);
            }
        }
        BuiltInLook::SetText(coopTitleText.Get(), coop->title);
        BuiltInLook::SetText(coopDescriptionText.Get(), coop->description);
        BuiltInLook::SetText(minLevelText.Get(), LocalizationManager::GetText("COOP_WINDOW_COOP_INFO_LEVEL_TEXT",
                                                                              std::to_string(coop->minLevel)));
        BuiltInLook::SetText(languageValueText.Get(), coop->language ? coop->language->title() : std::string());
        BuiltInLook::SetText(typeValueText.Get(), coop->inviteType ? coop->inviteType->title() : std::string());
    }
    // 30 stands in while there are no co-op settings, the same number as the built-in
    // maxMemberCount.
    const int most = CoopHouseBehaviour::info() ? CoopHouseBehaviour::info()->maxMemberCount : 30;
    BuiltInLook::SetText(memberCountValueText.Get(),
                         LocalizationManager::GetText("COOP_WINDOW_COOP_INFO_COUNT_TEXT",
                                                      std::to_string(coop != nullptr ? coop->memberCount() : 0),
                                                      std::to_string(most)));

    // Stored before the count is handed to the list, since a row that binds looks its member up in
    // this vector.
    m_MainScrollRectUserList = m_CoopData != nullptr ? m_CoopData->SortedMembers() : std::vector<UserPtr>{};
    if (ScrollRectUIBehaviour* list = membersScrollRect.Get()) {
        if (!list->isInited()) {
            list->Initialize();
        }
        list->realElementsCount(static_cast<int>(m_MainScrollRectUserList.size()));
    }

    const auto* totals = coop != nullptr && coop->trophies ? &coop->trophies->itemTotalList : nullptr;
    for (std::size_t k = 0; k < m_Elements.size(); ++k) {
        CoopTrophiesItemElementUIBehaviour* cup = m_Elements[k].Get();
        if (cup == nullptr) {
            continue;
        }
        // Cups and totals pair by position: with three widgets and two totals, k = 2 fails the
        // test and the third cup is hidden. Totals beyond the last widget are not shown.
        const bool shown = totals != nullptr && k < totals->size();
        if (shown) {
            const CoopHouseBehaviour::CoopTrophyItem& item = (*totals)[k];
            cup->Set(item.sprite(), item.trophiesCount, false);
        }
        cup->gameObject().SetActive(shown);
    }
    ShowMainPanel(true);
}
