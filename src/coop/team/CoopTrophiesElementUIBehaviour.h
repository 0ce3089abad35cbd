#pragma once

#include <memory>
#include <vector>

#include "engine/core/Ref.h"
#include "src/coop/team/CoopHouseBehaviour.h"
#include "src/ui/ScrollRectElementUIBehaviour.h"

namespace engine {
class Text;
}  // namespace engine
class CoopTrophiesItemElementUIBehaviour;

// One league's row of the trophies tab: the league's title and its cups for
// the first, second and third place.
class CoopTrophiesElementUIBehaviour : public ScrollRectElementUIBehaviour {
public:
    void Initialize(ScrollRectUIBehaviour* list) override;
    void OnVirtualNumberSet(int virtualNumber) override;
    void trophyData(const std::shared_ptr<CoopHouseBehaviour::CoopTrophy>& value);

    engine::Ref<engine::Text> leagueText;
    std::vector<engine::Ref<CoopTrophiesItemElementUIBehaviour>> m_Elements;
    int leagueIndex = 0;
};
