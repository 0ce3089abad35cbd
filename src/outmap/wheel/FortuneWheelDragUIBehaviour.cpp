#include "src/outmap/wheel/FortuneWheelDragUIBehaviour.h"

void FortuneWheelDragUIBehaviour::OnPointerDown(const engine::PointerEventData& /*data*/) {}
void FortuneWheelDragUIBehaviour::OnPointerUp(const engine::PointerEventData& /*data*/) {}
void FortuneWheelDragUIBehaviour::OnBeginDrag(const engine::PointerEventData& /*data*/) {}
void FortuneWheelDragUIBehaviour::OnEndDrag(const engine::PointerEventData& /*data*/) {}
void FortuneWheelDragUIBehaviour::OnDrag(const engine::PointerEventData& /*data*/) {}
