#include "src/features/social/FriendGiftReceiveData.h"

#include "src/core/NotInClient.h"

void FriendGiftReceiveData::UpdateFromProfile(const engine::JSONNode& /*answer*/) {
    NotInClient::Reached("FriendGiftReceiveData::UpdateFromProfile");
}

void FriendGiftReceiveData::ResetParams() {
    NotInClient::Reached("FriendGiftReceiveData::ResetParams");
}

void FriendGiftReceiveData::PlaceGiftObjectsOnMap() { NotInClient::Reached("FriendGiftReceiveData::PlaceGiftObjectsOnMap"); }

void FriendGiftReceiveData::RemoveGiftObjectsOnMap() { NotInClient::Reached("FriendGiftReceiveData::RemoveGiftObjectsOnMap"); }
