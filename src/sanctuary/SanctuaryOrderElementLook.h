#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/AnimationCurve.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/math/Vector.h"
#include "src/farm/map/UnlockInfoUIBehaviour.h"

namespace engine {
class Button;
class GameObject;
class Image;
class SkeletonGraphic;
class Text;
}  // namespace engine
class ItemCountElementUIBehaviour;
class ItemProgressElementUIBehaviour;
class RubyApproveBehaviour;

// The one look every sanctuary order element shares (the keeper's and the
// animals'): a card with its picture and name on the left, the asked goods
// in a row, the rewards under a ribbon, and a waiting panel with the time
// left and the ruby speed-up in the goods' place. Sizes and colours live here
// alone so that the order windows stay alike.
class SanctuaryOrderElementLook {
public:
    static constexpr engine::Vector2 kElementSize{1040.0f, 560.0f};
    static constexpr engine::Vector2 kPictureSize{300.0f, 300.0f};
    static constexpr float kGoodsSide = 130.0f;
    static constexpr float kRewardSide = 96.0f;
    static constexpr engine::Color kCard{0.99f, 0.95f, 0.84f, 1.0f};
    static constexpr engine::Color kCardEdge{0.55f, 0.36f, 0.16f, 1.0f};
    static constexpr engine::Color kRibbon{0.36f, 0.58f, 0.26f, 1.0f};
    static constexpr engine::Color kWaitPanel{0.90f, 0.86f, 0.74f, 1.0f};
    static constexpr engine::Color kSpeedup{0.86f, 0.28f, 0.44f, 1.0f};

    // The keeper's portrait where the placement record puts it (its position
    // and size), else at its built-in place and size.
    static void PlacePortrait(engine::Image& portrait,
                              const std::optional<UnlockInfoUIBehaviour::CharacterPosition>& placement,
                              engine::Vector2 builtInSize);

    // The skeleton a keeper window clears its figure with.
    static constexpr const char* kEmptySkeleton = "character_empty";
    static constexpr const char* kKeeperSkeletonNameId = "leo";

    // A keeper window's opening: the portrait and his figure hidden, the
    // portrait given its picture and place, and, with a placement record, the
    // figure its skeleton (the record's character type and skeleton name),
    // looping and frozen until the fade-in shows it. The figure takes its
    // starting animation, skin, scale and place on its first use in the
    // window (`lastSkeletonNameId` not the keeper's); later openings only
    // build it again. True when the keeper has a picture to fade in;
    // `hasSkeleton` tells whether he has a figure. Neither while the first
    // lesson speaks for him.
    static bool PrepareKeeperPortrait(engine::Image* portrait, engine::SkeletonGraphic* skeleton,
                                      engine::GameObject* character,
                                      const std::optional<UnlockInfoUIBehaviour::CharacterPosition>& placement,
                                      engine::Vector2 builtInSize, std::string& lastSkeletonNameId,
                                      bool& hasSkeleton);
    // Two frames after the opening, the container shows and the portrait
    // fades in over `duration` seconds its alpha the curve's value at the progress (0 to 1); then the
    // figure, when there is one, takes the portrait's place and moves.
    static engine::Routine FadeInKeeperPortrait(engine::Ref<engine::Image> portrait,
                                                engine::Ref<engine::SkeletonGraphic> skeleton, bool hasSkeleton,
                                                engine::Ref<engine::GameObject> character, double duration,
                                                engine::AnimationCurve easying);
    // A keeper window's closing: the figure cleared (the empty skeleton, or
    // nothing without one) and hidden.
    static void ClearKeeperSkeleton(engine::SkeletonGraphic* skeleton);
    // The figure's place in a keeper window: over the portrait, in the same
    // container, hidden until an opening shows it.
    static engine::SkeletonGraphic* BuildKeeperSkeleton(engine::GameObject& character, engine::Vector2 size);

    // What the built element consists of.
    struct Parts {
        engine::GameObject* root = nullptr;
        engine::Image* picture = nullptr;
        engine::Text* nameText = nullptr;
        engine::GameObject* openPanel = nullptr;
        engine::GameObject* detailItemsPanel = nullptr;
        std::vector<ItemProgressElementUIBehaviour*> goods;
        engine::GameObject* rewardPanel = nullptr;
        engine::Text* rewardPanelText = nullptr;
        engine::GameObject* rewardItemsPanel = nullptr;
        std::vector<ItemCountElementUIBehaviour*> rewards;
        engine::GameObject* waitingPanel = nullptr;
        engine::Text* waitText = nullptr;
        engine::GameObject* timerLine = nullptr;
        engine::Text* timeText = nullptr;
        engine::Button* speedupButton = nullptr;
        RubyApproveBehaviour* speedupApprove = nullptr;
        engine::Text* speedupText = nullptr;
        engine::Text* costText = nullptr;
    };

    // Builds an element under `parent` at `position` with `goods` goods
    // widgets and `rewards` reward widgets.
    static Parts Build(engine::GameObject& parent, const std::string& name, engine::Vector2 position, int goods,
                       int rewards);
};
