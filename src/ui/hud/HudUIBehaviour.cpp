#include "src/ui/hud/HudUIBehaviour.h"

#include "src/core/NotInClient.h"

void HudUIBehaviour::NoteSocialButtonPosition() {
    NotInClient::Reached("HudUIBehaviour::NoteSocialButtonPosition");
}

void HudUIBehaviour::Initialize(const engine::JSONNode& /*data*/, bool /*fromNeighbour*/) {
    NotInClient::Reached("HudUIBehaviour::Initialize");
}

void HudUIBehaviour::SetShowBottomIcons(bool /*show*/) {
    NotInClient::Reached("HudUIBehaviour::SetShowBottomIcons");
}

void HudUIBehaviour::IniByStaticParams() {
    NotInClient::Reached("HudUIBehaviour::IniByStaticParams");
}

void HudUIBehaviour::ResetStaticParams() {
    NotInClient::Reached("HudUIBehaviour::ResetStaticParams");
}
