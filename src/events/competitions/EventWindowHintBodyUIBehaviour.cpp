#include "src/events/competitions/EventWindowHintBodyUIBehaviour.h"

#include <memory>
#include <optional>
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
#include "src/features/tutorial/TutorialUIBehaviour.h"
#include "src/services/LocalizationManager.h"
#include "src/services/MainManagerAssetLoaders.h"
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
        self->Set();
    }
}

void EventWindowHintBodyUIBehaviour::Set() { (void)InitCharacter(); }

engine::Task<void> EventWindowHintBodyUIBehaviour::InitCharacter() {
    const engine::Ref<EventWindowHintBodyUIBehaviour> self(this);
    const EventHintFamily& family = m_Family;
    // The placement is copied: the table may be read again while the art loads.
    std::optional<TutorialUIBehaviour::CharacterPosition> placement;
    {
        const auto& placements = TutorialUIBehaviour::characterPositionDict();
        const auto found = placements.find(family.character);
        if (found != placements.end() && found->second) {
            placement = *found->second;
        }
    }
    {
        auto picture = MainManagerSprites::LoadSpriteBaseAsync(family.character, "Characters", characterImageHint,
                                                               family.bundle, false);
        co_await picture;
    }
    if (!self) {
        co_return;
    }
    std::shared_ptr<const engine::SkeletonData> skeleton;
    if (placement) {
        auto figure = MainManagerAssetLoaders::LoadSkeletonDataAssetAsync(
            placement->character_type + "_" + placement->sg_data_name, placement->character_type, nullptr,
            family.bundle, false);
        skeleton = co_await figure;
        if (!self) {
            co_return;
        }
        if (skeleton && engine::SkeletonGraphic::AnimationDuration(*skeleton, placement->sg_animation) < 0.0f) {
            skeleton.reset();
        }
    }
    engine::SkeletonGraphic* graphic = self->characterSkeletonGraphicHint.Get();
    engine::Image* picture = self->characterImageHint.Get();
    engine::RectTransform* pictureRect = picture != nullptr ? engine::RectTransform::Of(picture->gameObject()) : nullptr;
    const auto placePicture = [&] {
        if (pictureRect != nullptr && placement) {
            pictureRect->SetAnchoredPosition(
                engine::Vector2{static_cast<float>(placement->pos_x), static_cast<float>(placement->pos_y)});
            pictureRect->SetSizeDelta(
                engine::Vector2{static_cast<float>(placement->size_x), static_cast<float>(placement->size_y)});
        }
    };
    if (skeleton && graphic != nullptr && placement) {
        engine::RectTransform* figure = engine::RectTransform::Of(graphic->gameObject());
        if (self->lastSkeletonNameId != family.character) {
            const float depth = figure->localScale().z;
            self->lastSkeletonNameId = family.character;
            graphic->Clear();
            graphic->SetSkeletonDataAsset(skeleton);
            graphic->SetStartingLoop(true);
            graphic->SetStartingAnimation(placement->sg_animation);
            graphic->Initialize(true);
            figure->SetLocalScale(engine::Vector3{placement->sg_scale_x, placement->sg_scale_y, depth});
            figure->SetAnchoredPosition(engine::Vector2{placement->sg_pos_x, placement->sg_pos_y});
        } else {
            // The same character again: only restarted, its place and
            // animation stay as first set.
            graphic->Clear();
            graphic->SetSkeletonDataAsset(skeleton);
            graphic->SetStartingLoop(true);
            graphic->Initialize(true);
        }
        if (pictureRect != nullptr) {
            pictureRect->SetLocalScale(engine::Vector3{1.0f, 1.0f, 1.0f});
        }
        placePicture();
        BuiltInLook::SetShown(picture, false);
        BuiltInLook::SetShown(graphic, true);
        co_return;
    }
    BuiltInLook::SetShown(graphic, false);
    placePicture();
    BuiltInLook::SetShown(picture, picture != nullptr && picture->sprite() != nullptr);
}
