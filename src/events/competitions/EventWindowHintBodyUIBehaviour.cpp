#include "src/events/competitions/EventWindowHintBodyUIBehaviour.h"

#include <memory>
#include <utility>

#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/SkeletonGraphic.h"
#include "engine/ui/Text.h"
#include "src/events/competitions/CompetitionData.h"
#include "src/events/competitions/CompetitionLeaderboardRewardData.h"
#include "src/events/competitions/EventWindowParts.h"
#include "src/services/LocalizationManager.h"
#include "src/services/MainManagerSprites.h"
#include "src/ui/BuiltInLook.h"

void EventWindowHintBodyUIBehaviour::Initialize(std::function<void()> hidePanelAction) {
    engine::GameObject& root = gameObject();
    if (!panelRectTransform) {
        panelRectTransform = engine::RectTransform::Of(root);
    }
    if (!hintBackButton) {
        hintBackButton = EventWindowParts::Find<engine::Button>(root, kBackButtonName);
    }
    if (!characterImageHint) {
        characterImageHint = EventWindowParts::Find<engine::Image>(root, kCharacterName);
    }
    if (!characterSkeletonGraphicHint) {
        characterSkeletonGraphicHint = EventWindowParts::Find<engine::SkeletonGraphic>(root, kCharacterSkeletonName);
    }
    if (!hintDescriptionText) {
        hintDescriptionText = EventWindowParts::Find<engine::Text>(root, kDescriptionName);
    }
    if (!hintPointsImage) {
        hintPointsImage = EventWindowParts::Find<engine::Image>(root, kPointsIconName);
    }
    if (!hintBonusImage1) {
        hintBonusImage1 = EventWindowParts::Find<engine::Image>(root, kBonusIconName);
    }
    HideHintPanelAction = std::move(hidePanelAction);
    const engine::Ref<EventWindowHintBodyUIBehaviour> self(this);
    if (engine::Button* back = hintBackButton.Get()) {
        m_BackClick = back->onClick().Subscribe([self] {
            if (EventWindowHintBodyUIBehaviour* hint = self.Get(); hint != nullptr && hint->HideHintPanelAction) {
                hint->HideHintPanelAction();
            }
        });
    }
    if (engine::RectTransform* rect = panelRectTransform.Get()) {
        rect->SetAnchorMin(engine::Vector2{0.0f, 0.0f});
        rect->SetAnchorMax(engine::Vector2{1.0f, 1.0f});
        rect->SetSizeDelta(engine::Vector2{0.0f, 0.0f});
    }
    BuiltInLook::SetText(hintDescriptionText.Get(), LocalizationManager::GetText(m_Family.descriptionKey));
}

engine::Task<void> EventWindowHintBodyUIBehaviour::OnStartShow() {
    const engine::Ref<EventWindowHintBodyUIBehaviour> self(this);
    const EventHintFamily& family = m_Family;
    CompetitionData* data = family.competition();
    if (data == nullptr) {
        co_return;
    }
    // The record may be replaced while the icons load: the first prize is
    // read before the first wait.
    std::string firstPrize;
    if (!data->leaderboardRewardList.empty() && data->leaderboardRewardList.front() &&
        !data->leaderboardRewardList.front()->rewardList.empty()) {
        firstPrize = data->leaderboardRewardList.front()->rewardList.front().name_id;
    }
    {
        auto points = MainManagerSprites::LoadSpriteIconAsync(family.pointsIcon, hintPointsImage, family.bundle, false);
        co_await points;
    }
    if (!self) {
        co_return;
    }
    if (!firstPrize.empty()) {
        auto prize = MainManagerSprites::LoadSpriteIconAsync(firstPrize, self->hintBonusImage1, family.bundle, false);
        co_await prize;
        if (!self) {
            co_return;
        }
    }
    if (self->HideHintPanelAction) {
        self->HideHintPanelAction();
    }
    if (self) {
        (void)self->InitCharacter();
    }
}

engine::Task<void> EventWindowHintBodyUIBehaviour::InitCharacter() {
    const engine::Ref<EventWindowHintBodyUIBehaviour> self(this);
    {
        auto picture = MainManagerSprites::LoadSpriteBaseAsync(m_Family.character, "Characters", characterImageHint,
                                                               m_Family.bundle, false);
        co_await picture;
    }
    if (!self) {
        co_return;
    }
    // The still picture: the animated character comes with the windows'
    // own art.
    if (engine::SkeletonGraphic* skeleton = self->characterSkeletonGraphicHint.Get()) {
        skeleton->gameObject().SetActive(false);
    }
    if (engine::Image* picture = self->characterImageHint.Get()) {
        picture->SetEnabled(static_cast<bool>(picture->sprite()));
    }
}
