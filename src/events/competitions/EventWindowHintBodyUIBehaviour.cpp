/*
 * Runs an event's help panel: binds the template's parts, fills the text, and loads the icons and
 * the character on a show. Initialize must come first, as it finds the parts and stores the
 * closing action. OnStartShow loads the points icon, then the first prize's icon, closes the panel
 * and starts InitCharacter through Set. The panel can go away during a wait, so a Ref to it is
 * checked before its members are used again.
 */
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
#include "src/events/competitions/EventCharacterPortrait.h"
#include "src/events/competitions/EventWindowParts.h"
#include "src/services/LocalizationManager.h"
#include "src/services/MainManagerSprites.h"
#include "src/ui/BuiltInLook.h"

void EventWindowHintBodyUIBehaviour::Initialize(std::function<void()> hidePanelAction) {
    engine::GameObject& root = gameObject();
    // A reference that is already set is kept; the lookup by name fills the gaps, and a part the
    // template lacks stays empty.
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
        // The action is looked up at the tap, not captured, so a later change to
        // HideHintPanelAction takes effect without a new subscription.
        m_BackClick = back->onClick().Subscribe([self] {
            if (EventWindowHintBodyUIBehaviour* hint = self.Get(); hint != nullptr && hint->HideHintPanelAction) {
                hint->HideHintPanelAction();
            }
        });
    }
    if (engine::RectTransform* rect = panelRectTransform.Get()) {
        // Anchors at opposite corners with a zero size delta give the panel its parent's size,
        // whatever the template set.
        rect->SetAnchorMin(engine::Vector2{0.0f, 0.0f});
        rect->SetAnchorMax(engine::Vector2{1.0f, 1.0f});
        rect->SetSizeDelta(engine::Vector2{0.0f, 0.0f});
    }
    BuiltInLook::SetText(hintDescriptionText.Get(), LocalizationManager::GetText(m_Family.descriptionKey));
}

engine::Task<void> EventWindowHintBodyUIBehaviour::OnStartShow() {
    const engine::Ref<EventWindowHintBodyUIBehaviour> self(this);
    // This refers to the object given to the constructor, not to a part of the panel, so it can be
    // used after a wait. That object must outlive the panel and its running tasks.
    const EventHintFamily& family = m_Family;
    CompetitionData* data = family.competition();
    // With no competition record the show stops here, before the icons, the closing action and the
    // character.
    if (data == nullptr) {
        co_return;
    }
    // The record may be replaced while the icons load: the first prize is
    // read before the first wait.
    std::string firstPrize;
    // An empty reward list, a null first entry or an entry without rewards leaves firstPrize
    // empty, and the prize icon is then not loaded.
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
    // The action is outside code and may have taken the panel down, so self is checked once more.
    if (self) {
        self->Set();
    }
}

void EventWindowHintBodyUIBehaviour::Set() { (void)InitCharacter(); }

engine::Task<void> EventWindowHintBodyUIBehaviour::InitCharacter() {
    const engine::Ref<EventWindowHintBodyUIBehaviour> self(this);
    const EventHintFamily& family = m_Family;
    const std::optional<EventCharacterPortrait::Placement> placement =
        EventCharacterPortrait::PlacementOf(family.character);
    auto art = EventCharacterPortrait::LoadArt(family.character, characterImageHint, placement, family.bundle, false,
                                               false);
    const EventCharacterPortrait::Skeleton skeleton = co_await art;
    if (!self) {
        co_return;
    }
    EventCharacterPortrait::Look look;
    // The pointer leads into the panel, so look is filled after the wait and the check above, and
    // used at once.
    look.lastSkeletonNameId = &self->lastSkeletonNameId;
    look.character = family.character;
    EventCharacterPortrait::Show(self->characterImageHint.Get(), self->characterSkeletonGraphicHint.Get(), skeleton,
                                 placement ? &*placement : nullptr, look);
}
