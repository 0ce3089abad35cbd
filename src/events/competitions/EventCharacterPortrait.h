#pragma once

#include <memory>
#include <optional>
#include <string>

#include "engine/core/Ref.h"
#include "engine/core/Task.h"
#include "src/features/tutorial/TutorialUIBehaviour.h"

namespace engine {
class Image;
class SkeletonData;
class SkeletonGraphic;
}  // namespace engine

// The character of an event window or finish window, in the two views the
// window gives it: the still picture, and the animated figure where the
// character's placement names a figure that has the placement's animation.
// Each window loads the art its own way and hands it here to be shown.
class EventCharacterPortrait {
public:
    using Placement = TutorialUIBehaviour::CharacterPosition;
    using Skeleton = std::shared_ptr<const engine::SkeletonData>;

    enum class Reveal {
        // The figure shows at once in the picture's place.
        FigureAtOnce,
        // The picture shows while the window comes up; the window then lets
        // the figure take over (RevealFigure).
        PictureFirst,
    };

    struct Look {
        Reveal reveal = Reveal::FigureAtOnce;
        // The placement's place and size go to the picture as well.
        bool placePicture = true;
        // The figure waits frozen until it is revealed.
        bool frozen = false;
        // Where the window remembers whose figure it set up: the same
        // character again is only restarted, its place and animation as first
        // set. Null: the figure is set up in full every time.
        std::string* lastSkeletonNameId = nullptr;
        std::string character;
    };

    // The character's entry in the window placements, copied: the table may
    // be read again while the art loads.
    static std::optional<Placement> PlacementOf(const std::string& character);
    // The name the placement's figure is loaded by.
    static std::string FigureName(const Placement& placement);
    // Loads the character's picture into the view and then, with a
    // placement, its figure, both from the bundle; null when no figure loads.
    static engine::Task<Skeleton> LoadArt(std::string character, engine::Ref<engine::Image> picture,
                                          std::optional<Placement> placement, std::string bundle, bool nullAllowed,
                                          bool ui);
    // The still picture at scale 1, at the placement's place and size when
    // there is one.
    static void PlacePicture(engine::Image* picture, const Placement* placement);
    // Shows the loaded character: the figure when it has the placement's
    // animation and the window has a figure view, else the picture, shown
    // exactly when it holds one. Returns whether the figure was set up.
    static bool Show(engine::Image* picture, engine::SkeletonGraphic* figure, const Skeleton& skeleton,
                     const Placement* placement, const Look& look);
    // The figure takes the picture's place and moves.
    static void RevealFigure(engine::Image* picture, engine::SkeletonGraphic* figure);
    // The window closes: a figure lets go of its character for the empty
    // one, and the picture shows exactly when it holds one.
    static engine::Task<void> Release(engine::Ref<engine::Image> picture, engine::Ref<engine::SkeletonGraphic> figure,
                                      std::string bundle, bool ui);
    static void ReleaseNow(engine::Image* picture, engine::SkeletonGraphic* figure);

private:
    static void SetUpFigure(engine::SkeletonGraphic& figure, const Skeleton& skeleton, const Placement& placement,
                            const Look& look);
    static void ShowPictureIfAny(engine::Image* picture);
};
