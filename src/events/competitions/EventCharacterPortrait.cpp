/*
 * Shows an event character either as a still picture or as an animated skeleton figure. LoadArt
 * fetches both, Show decides which one appears, and RevealFigure completes a switch that Show left
 * at the picture. Release and ReleaseNow swap the character's skeleton for an empty one and fall
 * back to the picture. Placement data comes from the tutorial's character table, and a character
 * without an entry there has only its picture.
 */
#include "src/events/competitions/EventCharacterPortrait.h"

#include <utility>

#include "engine/core/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/SkeletonGraphic.h"
#include "src/events/competitions/CompetitionHelpers.h"
#include "src/services/MainManagerAssetLoaders.h"
#include "src/services/MainManagerSprites.h"
#include "src/ui/BuiltInLook.h"

namespace {

using competitions::RectOf;

// Takes the place of a character's skeleton on release, so the view no longer holds the
// character's own asset.
constexpr const char* kEmptyFigure = "character_empty";

void PlaceAt(engine::RectTransform* rect, const EventCharacterPortrait::Placement& placement) {
    if (rect == nullptr) {
        return;
    }
    rect->SetAnchoredPosition(engine::Vector2{static_cast<float>(placement.pos_x), static_cast<float>(placement.pos_y)});
    rect->SetSizeDelta(engine::Vector2{static_cast<float>(placement.size_x), static_cast<float>(placement.size_y)});
}

}  // namespace

// A missing key and an entry holding null both give nullopt. The result is a copy, so callers hold
// no pointer into the table.
std::optional<EventCharacterPortrait::Placement> EventCharacterPortrait::PlacementOf(const std::string& character) {
    const auto& placements = TutorialUIBehaviour::characterPositionDict();
    const auto found = placements.find(character);
    if (found == placements.end() || !found->second) {
        return std::nullopt;
    }
    return *found->second;
}

// Type "character" with data name "empty" gives "character_empty", the same pattern as the empty
// figure's name.
std::string EventCharacterPortrait::FigureName(const Placement& placement) {
    return placement.character_type + "_" + placement.sg_data_name;
}

// The arguments are taken by value because the coroutine may resume after the caller's own
// variables are gone.
engine::Task<EventCharacterPortrait::Skeleton> EventCharacterPortrait::LoadArt(std::string character,
                                                                             engine::Ref<engine::Image> picture,
                                                                             std::optional<Placement> placement,
                                                                             std::string bundle, bool nullAllowed,
                                                                             bool ui) {
    {
        // The picture is awaited first, so it is dealt with even when there is no placement and
        // the result is null. The inner block ends this task before the skeleton load begins.
        auto still = MainManagerSprites::LoadSpriteBaseAsync(character, "Characters", picture, bundle, nullAllowed);
        co_await still;
    }
    if (!placement) {
        co_return nullptr;
    }
    auto figure = MainManagerAssetLoaders::LoadSkeletonDataAssetAsync(FigureName(*placement), placement->character_type,
                                                                      nullptr, bundle, ui);
    co_return co_await figure;
}

// The scale goes back to 1 even without a placement; position and size change only when one is
// given.
void EventCharacterPortrait::PlacePicture(engine::Image* picture, const Placement* placement) {
    engine::RectTransform* rect = RectOf(picture);
    if (rect == nullptr) {
        return;
    }
    rect->SetLocalScale(engine::Vector3{1.0f, 1.0f, 1.0f});
    if (placement != nullptr) {
        PlaceAt(rect, *placement);
    }
}

bool EventCharacterPortrait::Show(engine::Image* picture, engine::SkeletonGraphic* figure, const Skeleton& skeleton,
                                  const Placement* placement, const Look& look) {
    // The order matters, since the skeleton and placement are dereferenced only after their null
    // checks. A negative duration rules the figure out, while an animation of length 0 still
    // passes.
    const bool usable = skeleton && figure != nullptr && placement != nullptr &&
                        engine::SkeletonGraphic::AnimationDuration(*skeleton, placement->sg_animation) >= 0.0f;
    if (!usable) {
        BuiltInLook::SetShown(figure, false);
        if (look.placePicture && placement != nullptr) {
            PlaceAt(RectOf(picture), *placement);
        }
        // The false result tells the caller that no figure was set up; the picture appears only if
        // it has a sprite.
        ShowPictureIfAny(picture);
        return false;
    }
    SetUpFigure(*figure, skeleton, *placement, look);
    PlacePicture(picture, look.placePicture ? placement : nullptr);
    // With PictureFirst the figure is fully set up but hidden behind the picture until
    // RevealFigure swaps them. Any other reveal shows the figure at once.
    const bool pictureFirst = look.reveal == Reveal::PictureFirst;
    BuiltInLook::SetShown(picture, pictureFirst);
    BuiltInLook::SetShown(figure, !pictureFirst);
    return true;
}

void EventCharacterPortrait::SetUpFigure(engine::SkeletonGraphic& figure, const Skeleton& skeleton,
                                         const Placement& placement, const Look& look) {
    // The remembered id belongs to the caller and must describe this same view, because a match
    // skips placement and animation. Showing "a", "a", "b" does a full setup, a restart, then a
    // full setup. A null pointer means a full setup each time.
    const bool again = look.lastSkeletonNameId != nullptr && *look.lastSkeletonNameId == look.character;
    engine::RectTransform* rect = RectOf(&figure);
    // The placement gives only x and y scales, so the present z scale is kept and written back
    // with them.
    const float depth = rect != nullptr ? rect->localScale().z : 1.0f;
    figure.Clear();
    figure.SetSkeletonDataAsset(skeleton);
    figure.SetStartingLoop(true);
    if (look.frozen) {
        figure.SetFreeze(true);
    }
    if (again) {
        // The same character again: only restarted, its place and animation
        // stay as first set.
        figure.Initialize(true);
        return;
    }
    // The starting animation is set before Initialize, which is the call that restarts the figure
    // with it.
    figure.SetStartingAnimation(placement.sg_animation);
    figure.Initialize(true);
    if (rect != nullptr) {
        rect->SetLocalScale(engine::Vector3{placement.sg_scale_x, placement.sg_scale_y, depth});
        rect->SetAnchoredPosition(engine::Vector2{placement.sg_pos_x, placement.sg_pos_y});
    }
    if (look.lastSkeletonNameId != nullptr) {
        *look.lastSkeletonNameId = look.character;
    }
}

void EventCharacterPortrait::RevealFigure(engine::Image* picture, engine::SkeletonGraphic* figure) {
    BuiltInLook::SetShown(picture, false);
    BuiltInLook::SetShown(figure, true);
    if (figure != nullptr) {
        // Lifts the freeze that Show sets when the look asks for a frozen figure.
        figure->SetFreeze(false);
    }
}

engine::Task<void> EventCharacterPortrait::Release(engine::Ref<engine::Image> picture,
                                                   engine::Ref<engine::SkeletonGraphic> figure, std::string bundle,
                                                   bool ui) {
    // A view that is gone or has no skeleton skips the load, and only the picture is updated.
    if (engine::SkeletonGraphic* view = figure.Get(); view != nullptr && view->skeletonDataAsset()) {
        view->Clear();
        auto load = MainManagerAssetLoaders::LoadSkeletonDataAssetAsync(kEmptyFigure, "character", nullptr, bundle, ui);
        Skeleton empty = co_await load;
        // The view may be destroyed while the load is suspended, so it is fetched again instead of
        // reusing the earlier pointer.
        if (engine::SkeletonGraphic* still = figure.Get()) {
            still->SetSkeletonDataAsset(std::move(empty));
            still->Initialize(true);
        }
    }
    ShowPictureIfAny(picture.Get());
}

// The same swap as Release without suspending: the empty skeleton is in place when the call
// returns, so no second look at the view is needed.
void EventCharacterPortrait::ReleaseNow(engine::Image* picture, engine::SkeletonGraphic* figure) {
    if (figure != nullptr && figure->skeletonDataAsset()) {
        figure->Clear();
        figure->SetSkeletonDataAsset(MainManagerAssetLoaders::LoadSkeletonDataAsset(kEmptyFigure, "character", false));
        figure->Initialize(true);
    }
    ShowPictureIfAny(picture);
}

void EventCharacterPortrait::ShowPictureIfAny(engine::Image* picture) {
    // A null picture or one without a sprite counts as not shown.
    BuiltInLook::SetShown(picture, picture != nullptr && picture->sprite() != nullptr);
}
