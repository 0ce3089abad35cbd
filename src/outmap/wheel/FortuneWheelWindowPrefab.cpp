#include "src/outmap/wheel/FortuneWheelWindowPrefab.h"

FortuneWheelWindowPrefab::~FortuneWheelWindowPrefab() = default;
void FortuneWheelWindowPrefab::Initialize(const InitData& data) { BaseWindowPrefabUIBehaviour::Initialize(data); }
void FortuneWheelWindowPrefab::OnStartShow() {}
void FortuneWheelWindowPrefab::Hide() {}
void FortuneWheelWindowPrefab::UpdateUIElements(bool /*fromPerSecondUpdate*/) {}
void FortuneWheelWindowPrefab::PerSecondUpdate() {}
void FortuneWheelWindowPrefab::UpdateProgress() {}
void FortuneWheelWindowPrefab::UpdateWheelElements() {}
void FortuneWheelWindowPrefab::UpdateWheelElementParticleScale() {}
FortuneWheelWindowPrefab::Stack FortuneWheelWindowPrefab::GetItem(int /*index*/) { return nullptr; }
bool FortuneWheelWindowPrefab::IsWaitToCollect(const Stack& /*item*/) { return false; }
engine::Routine FortuneWheelWindowPrefab::ShowSpinByHandAnimation(engine::Ref<FortuneWheelWindowPrefab> /*body*/) {
    co_return;
}
void FortuneWheelWindowPrefab::Update() { HandleAdFlags(); }
