#include "src/farm/objects/SkeletonCullingBehaviour.h"

void SkeletonCullingBehaviour::SetCullingState(CullState state) { m_CullState = state; }
