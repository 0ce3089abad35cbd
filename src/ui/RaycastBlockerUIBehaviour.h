#pragma once

#include <vector>

#include "engine/core/Event.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/IBeginDragHandler.h"
#include "engine/ui/IDragHandler.h"
#include "engine/ui/IEndDragHandler.h"
#include "engine/ui/IPointerClickHandler.h"
#include "engine/ui/IPointerDownHandler.h"

// An invisible touch catcher: a graphic with an empty mesh that still takes
// the pointer over its rectangle while its ray-cast target flag is on. A tap
// calls OnClick; a drag that began on it swallows the click.
class RaycastBlockerUIBehaviour : public engine::Graphic,
                                  public engine::IPointerDownHandler,
                                  public engine::IBeginDragHandler,
                                  public engine::IDragHandler,
                                  public engine::IEndDragHandler,
                                  public engine::IPointerClickHandler {
public:
    // A press began on it; the camera clears it at every release.
    bool isPointerDown = false;
    engine::Event<> OnClick;

    bool isDrag() const { return m_IsDrag; }

    void OnPointerDown(const engine::PointerEventData& data) override;
    void OnBeginDrag(const engine::PointerEventData& data) override;
    void OnDrag(const engine::PointerEventData& data) override;
    void OnEndDrag(const engine::PointerEventData& data) override;
    void OnPointerClick(const engine::PointerEventData& data) override;

protected:
    void OnPopulateMesh(std::vector<engine::UIVertex>& triangles) override;

private:
    bool m_IsDrag = false;
};
