#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class Text;
}  // namespace engine

// The co-op window's search tab (co-op team). The list and its query come
// with the search's own feature; until then the tab shows its caption and
// keeps the mark to scroll back to the list's start when next shown.
class CoopSearchPanelUIBehaviour : public engine::Component {
public:
    // Set when the player's co-op changed under the list (a member joined).
    static bool& isNeedToScrollToStart() { return state.isNeedToScrollToStart; }
    static void ResetStaticParams() { state = State{}; }

    void Initialize();
    void Set();
    // Clears the query.
    void Reset();

    engine::Ref<engine::Text> captionText;

private:
    // The class-level state, as a fresh process has it; ResetStaticParams replaces it whole.
    struct State {
        bool isNeedToScrollToStart = false;
    };
    static State state;
};
