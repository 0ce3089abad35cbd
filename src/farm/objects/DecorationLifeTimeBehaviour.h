#pragma once

#include <string>
#include <vector>

#include "src/core/NotInClient.h"

namespace engine {
class GameObject;
}  // namespace engine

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

    // --- the removal timer the radial menu shows ----------------------------------
    // Seconds until the decoration of that map object goes, 0 for one
    // without a limited life.
    static double RemoveLeftTime(const engine::GameObject& decoration);

    static void ResetStaticParams() { state = State{}; }
};
inline DecorationLifeTimeBehaviour::State DecorationLifeTimeBehaviour::state;
// The limited life's timer comes with the decorations' lifetime; none until then.
inline double DecorationLifeTimeBehaviour::RemoveLeftTime(const engine::GameObject& /*decoration*/) {
    NotInClient::Reached("DecorationLifeTimeBehaviour::RemoveLeftTime");
    return 0;
}
