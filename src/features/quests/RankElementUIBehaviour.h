#pragma once

#include "engine/core/Ref.h"
#include "src/ui/ScrollRectElementUIBehaviour.h"

class PlayerStatElementUIBehaviour;

// A line of the ranking among the neighbours.
class RankElementUIBehaviour : public ScrollRectElementUIBehaviour {
public:
    void OnVirtualNumberSet(int virtualNumber) override;

    engine::Ref<PlayerStatElementUIBehaviour> playerStatUI;
};
