/*
 * Fits a co-op window's body to the canvas height; repeated calls replace the scale, never
 * compound it.
 */
#include "src/coop/team/CoopWindowScale.h"

#include "engine/ui/RectTransform.h"
#include "src/ui/BuiltInLook.h"

void CoopWindowScale::Apply(engine::RectTransform* body) {
    if (body == nullptr) {
        return;
    }
    const float scale = ForCanvasHeight(BuiltInLook::CanvasHeight());
    body->SetLocalScale({scale, scale, scale});
}
