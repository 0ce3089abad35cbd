#include "src/outmap/wheel/FortuneWheelMath.h"

namespace FortuneWheelMath {

WindowState DeriveState(const StateInputs& /*in*/) { return WindowState::WaitStartVideo; }
bool SpinWaitsToBeCollected(const StateInputs& /*in*/) { return false; }
float SlotAngle(int /*slot*/, int /*slotCount*/) { return 0.0f; }
}  // namespace FortuneWheelMath
