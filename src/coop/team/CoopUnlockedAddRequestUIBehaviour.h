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
    // The categories of requestable items.
    enum class AddRequestElementItemType { Crops = 0, Trees = 1, Animals = 2, Recipes_1 = 3, Recipes_2 = 4, Recipes_3 = 5, Fish = 6, Ore = 7, Other = 8 };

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
            // Requestable item name id -> its category; filled by the
            // request window's catalogue, empty until then.
            std::map<std::string, AddRequestElementItemType, std::less<>> itemTypes;
        };
        static State state;

    public:
        static inline std::map<std::string, int, std::less<>>& fishList = state.fishList;
        static inline std::optional<std::vector<std::string>>& randomDropResourceList = state.randomDropResourceList;
        static inline std::optional<std::vector<std::string>>& mineResourceList = state.mineResourceList;

        static inline std::map<std::string, AddRequestElementItemType, std::less<>>& itemTypes = state.itemTypes;
        // The category of a requestable item; none for an unknown one.
        static std::optional<AddRequestElementItemType> TypeOf(const std::string& nameId) {
            const auto found = itemTypes.find(nameId);
            return found == itemTypes.end() ? std::nullopt : std::optional(found->second);
        }

        static void ResetStaticParams() { state = State{}; }
    };
};
inline CoopUnlockedAddRequestUIBehaviour::AddRequestElementItem::State
    CoopUnlockedAddRequestUIBehaviour::AddRequestElementItem::state;
