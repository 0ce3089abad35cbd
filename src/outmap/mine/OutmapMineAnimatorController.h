#pragma once

#include <memory>

#include "engine/scene/AnimatorController.h"

// The controller the mine's skeletal child plays: "idle" looping, "hover"
// once on "hoverT" and back, "production" (the mining clip) on "mineT",
// held at its end until "resetFromProductionT" brings the mine back to
// idle, and "resetT" to idle from anywhere. The mine's override fills the
// slots with the clips loaded for it; a slot left empty plays a clip of no
// length, so a mine without its mining clip ends a mining at once.
class OutmapMineAnimatorController {
public:
    static const std::shared_ptr<engine::AnimatorController>& Shared();

private:
    static std::shared_ptr<engine::AnimatorController> Build();
};
