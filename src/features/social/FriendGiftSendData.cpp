#include "src/features/social/FriendGiftSendData.h"

#include "src/core/NotInClient.h"

void FriendGiftSendData::ResetParams() {
    NotInClient::Reached("FriendGiftSendData::ResetParams");
}
