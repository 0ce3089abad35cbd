#include "src/features/social/FriendGiftBehaviour.h"

#include "src/core/NotInClient.h"

void FriendGiftBehaviour::CollectGift() { NotInClient::Reached("FriendGiftBehaviour::CollectGift"); }
