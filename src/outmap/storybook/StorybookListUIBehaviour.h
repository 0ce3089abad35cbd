#pragma once

#include <string>

// The storybook's list of stories (outer map).
class StorybookListUIBehaviour {
private:
    // The class-level state, as a fresh process has it; ResetStaticParams replaces it whole.
    struct State {
        std::string searchStoryName;
    };
    static State state;

public:
    // The name id (a recipe's) whose story the list opens on; empty for none.
    static inline std::string& searchStoryName = state.searchStoryName;

    static void ResetStaticParams() { state = State{}; }
};
inline StorybookListUIBehaviour::State StorybookListUIBehaviour::state;
