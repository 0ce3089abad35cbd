#include "src/features/social/FriendGiftReceiveData.h"

#include "src/core/NotInClient.h"

void FriendGiftReceiveData::ResetParams() {
    NotInClient::Reached("FriendGiftReceiveData::ResetParams");
}
