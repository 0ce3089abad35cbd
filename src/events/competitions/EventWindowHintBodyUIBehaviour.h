#pragma once

#include <functional>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Subscription.h"
#include "engine/core/Task.h"

namespace engine {
class Button;
class Image;
class RectTransform;
class SkeletonGraphic;
class Text;
}  // namespace engine
class CompetitionData;

// What one event's help panel shows: its character, the bundle every
// picture comes from, its description, its points icon, and where its
// competition is found (the event's character on the farm map; none while
// the character is not there).
struct EventHintFamily {
    const char* character;
    const char* bundle;
    const char* descriptionKey;
    const char* pointsIcon;
    CompetitionData* (*competition)();
};

// The help panel of an event window, made from its template by the window's
// shell: the character, the description, the icons of the event's points
// and of the first prize. Every show refreshes the icons and the character
// and then closes the help area, so the window always opens on its main
// screen. The three events' panels differ only in their EventHintFamily.
class EventWindowHintBodyUIBehaviour : public engine::Component {
public:
    static constexpr const char* kBackButtonName = "BackButton";
    static constexpr const char* kDescriptionName = "Description";
    static constexpr const char* kCharacterName = "Character";
    static constexpr const char* kCharacterSkeletonName = "CharacterSkeleton";
    static constexpr const char* kPointsIconName = "PointsIcon";
    static constexpr const char* kBonusIconName = "BonusIcon";

    explicit EventWindowHintBodyUIBehaviour(const EventHintFamily& family) : m_Family(family) {}

    // Called once by the shell after it made the panel.
    void Initialize(std::function<void()> hidePanelAction);
    // Called on every show of the window; the shell does not wait for it.
    engine::Task<void> OnStartShow();
    // Starts the character's set-up without waiting for it.
    void Set();
    // Sets the character up: its animated figure where its window placement
    // ("TextAssets/character_positions") names a figure that has the
    // placement's animation, else its still picture.
    engine::Task<void> InitCharacter();

    engine::Ref<engine::RectTransform> panelRectTransform;
    engine::Ref<engine::Button> hintBackButton;
    engine::Ref<engine::Image> characterImageHint;
    engine::Ref<engine::SkeletonGraphic> characterSkeletonGraphicHint;
    engine::Ref<engine::Text> hintDescriptionText;
    engine::Ref<engine::Image> hintPointsImage;
    engine::Ref<engine::Image> hintBonusImage1;
    engine::Ref<engine::Image> hintBonusImage2;
    engine::Ref<engine::Image> hintBonusImage3;
    std::string lastSkeletonNameId;
    std::function<void()> HideHintPanelAction;

    const EventHintFamily& family() const { return m_Family; }

private:
    const EventHintFamily& m_Family;
    engine::Subscription m_BackClick;
};
