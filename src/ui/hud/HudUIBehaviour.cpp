#include "src/ui/hud/HudUIBehaviour.h"

#include "src/core/NotInClient.h"

#include <utility>

#include "engine/ui/RectTransform.h"
#include "src/farm/map/CameraManager.h"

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

void HudUIBehaviour::UpdateButtonsVisibility(ButtonsHideType type) {
    m_ButtonsHideType = type == ButtonsHideType::Ignore ? ButtonsHideType::None : type;
    buttonsHideTypes.push_back(m_ButtonsHideType);
}

FlyingTextBehaviour* HudUIBehaviour::InstateFlying(const std::string& text, engine::GameObject* /*pivot*/,
                                                  engine::Vector2 offset, engine::Color /*textColor*/,
                                                  engine::Color /*outlineColor*/, engine::Vector2 outlineDistance,
                                                  int fontSize, float time, float /*startDelay*/,
                                                  const std::string& /*sprite*/) {
    NotInClient::Reached("HudUIBehaviour::InstateFlying");
    flyingRequests.push_back({text, offset, outlineDistance, fontSize, time});
    return nullptr;
}

void HudUIBehaviour::RemoveHelpUIBehaviours() { NotInClient::Reached("HudUIBehaviour::RemoveHelpUIBehaviours"); }

void HudUIBehaviour::CreateHelpUIBehaviours() { NotInClient::Reached("HudUIBehaviour::CreateHelpUIBehaviours"); }

void HudUIBehaviour::CreateBuildProgressUIBehaviours() {
    NotInClient::Reached("HudUIBehaviour::CreateBuildProgressUIBehaviours");
}

HudUIBehaviour::Icon::Icon(std::string name_id_, engine::RectTransform* rectTransform_)
    : name_id(std::move(name_id_)), rectTransform(rectTransform_) {}

void HudUIBehaviour::InstateMovingWithSize(const Icon& icon, int count, bool isAbove, bool hasSpread,
                                           bool withSpreadSize, float spreadSize, bool isFromQuest,
                                           std::function<void()> customCallbackOnDone) {
    MovingWithSize flight{icon.name_id, count, isAbove, hasSpread, withSpreadSize, spreadSize, isFromQuest,
                          static_cast<bool>(customCallbackOnDone)};
    if (const engine::RectTransform* from = icon.rectTransform.Get()) {
        const engine::Vector3 at = from->position();
        flight.from = engine::Vector2{at.x, at.y};
    }
    movingWithSize.push_back(std::move(flight));
    NotInClient::Reached("HudUIBehaviour::InstateMovingWithSize");
}

void HudUIBehaviour::selectedNameId(std::optional<std::string> value) {
    NotInClient::Reached("HudUIBehaviour::selectedNameId");
    m_SelectedNameId = std::move(value);
}

void HudUIBehaviour::PostUpdate() {
    CameraManager* camera = CameraManager::Singleton();
    if (camera != nullptr && camera->m_IsClick) {
        clickDefault(camera->hitGameObject());
    }
}

void HudUIBehaviour::clickDefault(engine::GameObject* clicked) {
    NotInClient::Reached("HudUIBehaviour::clickDefault");
    lastRoutedTap = clicked;
    ++routedTapCount;
}
