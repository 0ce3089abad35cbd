/*
 * Enters five component classes in the engine's type registry under their names.
 */
#include "src/features/social/SocialComponentTypes.h"

#include "engine/core/ComponentTypes.h"
#include "src/features/social/AvatarChangeIconUIBehaviour.h"
#include "src/features/social/ChooseAvatarWindowPrefabUIBehaviour.h"
#include "src/features/social/FriendGiftBehaviour.h"
#include "src/features/social/HelpUIBehaviour.h"
#include "src/features/social/PlayerUIBehaviour.h"

void SocialComponentTypes::Register() {
    // The string is the key the templates use, so renaming a class must leave its string alone
    // unless the templates change with it.
    engine::ComponentTypes::Register<PlayerUIBehaviour>("PlayerUIBehaviour");
    engine::ComponentTypes::Register<AvatarChangeIconUIBehaviour>("AvatarChangeIconUIBehaviour");
    engine::ComponentTypes::Register<HelpUIBehaviour>("HelpUIBehaviour");
    engine::ComponentTypes::Register<FriendGiftBehaviour>("FriendGiftBehaviour");
    engine::ComponentTypes::Register<ChooseAvatarWindowPrefabUIBehaviour>("ChooseAvatarWindowPrefabUIBehaviour");
}
