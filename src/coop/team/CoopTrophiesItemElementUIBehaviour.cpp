/*
 * Shows a cup's picture and count in one cell, and writes the count even when there is no image.
 */
#include "src/coop/team/CoopTrophiesItemElementUIBehaviour.h"

#include <string>

#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "src/ui/BuiltInLook.h"

void CoopTrophiesItemElementUIBehaviour::Set(std::shared_ptr<const engine::Sprite> trophySprite, int count,
                                             bool isAlphaForZero) {
    if (engine::Image* image = trophyImage.Get()) {
        image->SetSprite(std::move(trophySprite));
        image->SetPreserveAspect(true);
        if (isAlphaForZero) {
            engine::Color colour = image->color();
            // Both cases write the alpha, so a reused cell that goes from 0 to 2 cups returns to
            // full strength.
            colour.a = count < 1 ? 0.5f : 1.0f;
            image->SetColor(colour);
        }
    }
    BuiltInLook::SetText(countText.Get(), std::to_string(count));
}
