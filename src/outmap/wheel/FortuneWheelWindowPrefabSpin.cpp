#include "src/outmap/wheel/FortuneWheelWindowPrefab.h"

void FortuneWheelWindowPrefab::OnStartSpinWheel(float rotationSpeed) { wheelRotationSpeed = rotationSpeed; }
void FortuneWheelWindowPrefab::StartRotateWheel() {}
engine::Routine FortuneWheelWindowPrefab::AnimateSpinWheel(engine::Ref<FortuneWheelWindowPrefab> /*body*/) { co_return; }
void FortuneWheelWindowPrefab::StepSpiningWheelStart() {}
void FortuneWheelWindowPrefab::StepSpiningWheel() {}
void FortuneWheelWindowPrefab::SpiningWheelStop(float /*angle*/) {}
void FortuneWheelWindowPrefab::StepSpiningWheelEnd() {}
void FortuneWheelWindowPrefab::DefaultSpiningWheel() {}
