#include "src/ui/RaycastBlockerUIBehaviour.h"

#include "src/services/AudioManager.h"

void RaycastBlockerUIBehaviour::OnPopulateMesh(std::vector<engine::UIVertex>& triangles) { triangles.clear(); }

void RaycastBlockerUIBehaviour::OnPointerDown(const engine::PointerEventData& /*data*/) {
    isPointerDown = true;
    AudioManager* audio = AudioManager::Singleton();
    if (audio != nullptr && audio->isInitialized()) {
        audio->Play("ui_click");
    }
}

void RaycastBlockerUIBehaviour::OnBeginDrag(const engine::PointerEventData& /*data*/) { m_IsDrag = true; }

void RaycastBlockerUIBehaviour::OnDrag(const engine::PointerEventData& /*data*/) {}

void RaycastBlockerUIBehaviour::OnEndDrag(const engine::PointerEventData& /*data*/) { m_IsDrag = false; }

void RaycastBlockerUIBehaviour::OnPointerClick(const engine::PointerEventData& /*data*/) {
    if (!m_IsDrag) {
        OnClick.Emit();
    }
}
