#include "src/features/social/FriendGiftSendData.h"

#include "src/core/NotInClient.h"

void FriendGiftSendData::UpdateFromProfile(const engine::JSONNode& /*answer*/) {
    NotInClient::Reached("FriendGiftSendData::UpdateFromProfile");
}

void FriendGiftSendData::ResetParams() {
    NotInClient::Reached("FriendGiftSendData::ResetParams");
}
