#include "src/coop/team/CoopUnlockedInboxPanelUIBehaviour.h"

#include "src/core/NotInClient.h"
#include "src/services/LocalizationManager.h"
#include "src/ui/BuiltInLook.h"

void CoopUnlockedInboxPanelUIBehaviour::Initialize() {
    BuiltInLook::SetText(captionText.Get(), LocalizationManager::GetText("COOP_WINDOW_TAB_INBOX"));
}

void CoopUnlockedInboxPanelUIBehaviour::Set(bool fromIndicator) {
    using Type = CoopHouseBehaviour::InboxType;
    m_Items.clear();
    const auto& data = CoopHouseBehaviour::data;
    const auto me = data != nullptr ? data->CurrentCoopUser() : nullptr;
    if (data == nullptr || me == nullptr) {
        return;
    }
    if (!data->HasCoop()) {
        // The co-ops that invited the player.
        for (const auto& coop : me->inboxList) {
            if (coop != nullptr && !coop->isRemoved) {
                m_Items.push_back(CoopHouseBehaviour::InboxItem::CreateInboxItem({}, coop->coopId, Type::InviteToCoop));
            }
        }
    } else if (me->CanInviteUsers()) {
        // The players who asked to join the player's co-op.
        if (const auto coop = data->CurrentCoop()) {
            for (const auto& applicant : coop->joinList) {
                if (applicant != nullptr) {
                    m_Items.push_back(
                        CoopHouseBehaviour::InboxItem::CreateInboxItem(applicant->uid, 0, Type::RequestJoinToCoop));
                }
            }
        }
    }
    if (!fromIndicator) {
        // Accepting and declining come with the inbox's own rows.
        NotInClient::Reached("CoopUnlockedInboxPanelUIBehaviour::Set");
    }
}
