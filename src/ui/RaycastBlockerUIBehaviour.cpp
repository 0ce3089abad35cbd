/*
 * Passes pointer clicks on to OnClick and empties the vertex list, drawing nothing.
 */
#include "src/ui/RaycastBlockerUIBehaviour.h"

void RaycastBlockerUIBehaviour::OnPointerClick(const engine::PointerEventData& /*data*/) {
    OnClick.Emit();
}

void RaycastBlockerUIBehaviour::OnPopulateMesh(std::vector<engine::UIVertex>& triangles) {
    triangles.clear();
}
