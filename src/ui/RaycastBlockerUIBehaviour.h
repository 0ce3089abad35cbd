#pragma once

#include "engine/core/Event.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/IPointerClickHandler.h"

// An interface graphic that draws nothing and catches taps where its
// rectangle is (while its ray-cast target flag is on): the back curtain of a
// window, a blocker in front of a list. A tap raises OnClick.
class RaycastBlockerUIBehaviour : public engine::Graphic, public engine::IPointerClickHandler {
public:
    RaycastBlockerUIBehaviour() = default;
    engine::Event<> OnClick;
    void OnPointerClick(const engine::PointerEventData& data) override;

protected:
    void OnPopulateMesh(std::vector<engine::UIVertex>& triangles) override;
};
