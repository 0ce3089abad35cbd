#pragma once

#include <map>
#include <optional>
#include <vector>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class Text;
}  // namespace engine

// The co-op window's tab that asks members for items (co-op team). The wallet
// reads its class-level table of fish ids, which adding treats as nothing to
// store; the co-op subsystem fills it from the fishing spots. The item choice
// comes with the requests' own feature; until then the tab shows its caption.
class CoopUnlockedAddRequestUIBehaviour : public engine::Component {
public:
    void Initialize();
    void Set();

    engine::Ref<engine::Text> captionText;

    class AddRequestElementItem {
    public:
        // Fish name id -> the fishing unlock level.
    private:
        // The class-level state, as a fresh process has it; ResetStaticParams replaces it whole.
        struct State {
            std::map<std::string, int, std::less<>> fishList;
            // The materials the mine gives; absent until the request item
            // catalogue is built.
            std::optional<std::vector<std::string>> mineResourceList;
            // The materials that drop at random; absent until the request
            // item catalogue is built.
            std::optional<std::vector<std::string>> randomDropResourceList;
        };
        static State state;

    public:
        static inline std::map<std::string, int, std::less<>>& fishList = state.fishList;
        static inline std::optional<std::vector<std::string>>& randomDropResourceList = state.randomDropResourceList;
        static inline std::optional<std::vector<std::string>>& mineResourceList = state.mineResourceList;

        static void ResetStaticParams() { state = State{}; }
    };
};
inline CoopUnlockedAddRequestUIBehaviour::AddRequestElementItem::State
    CoopUnlockedAddRequestUIBehaviour::AddRequestElementItem::state;
