#pragma once

#include <string>
#include <vector>

// Decorations of limited life (map objects); only the list the id forms read
// exists until built.
class DecorationLifeTimeBehaviour {
private:
    // The class-level state, as a fresh process has it; ResetStaticParams replaces it whole.
    struct State {
        std::vector<std::string> nameIdList;
    };
    static State state;

public:
    // Server ids of the decorations with a limited life.
    static inline std::vector<std::string>& nameIdList = state.nameIdList;

    static void ResetStaticParams() { state = State{}; }
};
inline DecorationLifeTimeBehaviour::State DecorationLifeTimeBehaviour::state;
