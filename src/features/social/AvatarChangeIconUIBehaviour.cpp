#include "src/features/social/AvatarChangeIconUIBehaviour.h"

#include "src/core/NotInClient.h"

void AvatarChangeIconUIBehaviour::Initialize() {
    BaseEventIconUIBehaviour::Initialize();
    NotInClient::Reached("AvatarChangeIconUIBehaviour::Initialize");
}

void AvatarChangeIconUIBehaviour::OnUpdateAvatar() {
    NotInClient::Reached("AvatarChangeIconUIBehaviour::OnUpdateAvatar");
}
