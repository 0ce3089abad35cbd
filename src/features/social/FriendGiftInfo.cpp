#include "src/features/social/FriendGiftInfo.h"

#include "src/core/NotInClient.h"

void FriendGiftInfo::InitConfig(const engine::JSONNode& /*settings*/) {
    NotInClient::Reached("FriendGiftInfo::InitConfig");
}

void FriendGiftInfo::ResetParams() {
    state = State{};
    NotInClient::Reached("FriendGiftInfo::ResetParams");
}
