#include "src/outmap/wheel/FortuneWheelElementUIBehaviour.h"

void FortuneWheelElementUIBehaviour::Initialize(IWheelUI* wheel, int index) {
    parentWheel = wheel;
    virtualNumber = index;
}
void FortuneWheelElementUIBehaviour::UpdateElement(bool /*immediate*/) {}
void FortuneWheelElementUIBehaviour::UpdateParticleScale(float k) { particleMultiplier = k; }
void FortuneWheelElementUIBehaviour::SetAlpha(engine::Graphic* /*graphic*/, float /*alpha*/) {}
