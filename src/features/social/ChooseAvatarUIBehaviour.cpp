#include "src/features/social/ChooseAvatarUIBehaviour.h"

#include "src/core/NotInClient.h"

void ChooseAvatarUIBehaviour::Show() { NotInClient::Reached("ChooseAvatarUIBehaviour::Show"); }
