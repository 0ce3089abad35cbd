#include "src/outmap/wheel/FortuneWheelUIBehaviour.h"

#include "src/outmap/wheel/FortuneWheelWindowPrefab.h"

FortuneWheelUIBehaviour* FortuneWheelUIBehaviour::Current() { return nullptr; }
void FortuneWheelUIBehaviour::Initialize(BaseUIBehaviour& window) { BaseWindowUIBehaviour::Initialize(window); }
void FortuneWheelUIBehaviour::OnStartShow() { BaseWindowUIBehaviour::OnStartShow(); }
void FortuneWheelUIBehaviour::Close() { BaseWindowUIBehaviour::Close(); }
void FortuneWheelUIBehaviour::Hide() {}
void FortuneWheelUIBehaviour::UpdateUI() {}
FortuneWheelWindowPrefab* FortuneWheelUIBehaviour::mainPrefabWindow() const {
    return dynamic_cast<FortuneWheelWindowPrefab*>(basePrefabWindow.Get());
}
