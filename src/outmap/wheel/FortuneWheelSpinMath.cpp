#include "src/outmap/wheel/FortuneWheelMath.h"

namespace FortuneWheelMath {

float FingerAngle(float /*dx*/, float /*dy*/) { return 0.0f; }
float ReleaseSpeed(float /*cumulateAngle*/, double /*dragSeconds*/, float /*lastAngle*/, float /*prevLastAngle*/) {
    return 0.0f;
}
StopTurn SpiningWheelStop(float z, float /*targetAngle*/, float /*roundAngle*/, float /*stopTimePerTurn*/) {
    return StopTurn{z, z, 0.0f, 0.0f};
}

}  // namespace FortuneWheelMath
