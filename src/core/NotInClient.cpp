/*
 * Counts reaches per label in one shared state and logs the first reach of each, unless a quiet
 * scope is alive. Labels and Count read that state, and a reset empties it.
 */
#include "src/core/NotInClient.h"

#include <map>

#include "engine/core/Log.h"

namespace {

struct State {
    std::vector<std::string> labels;
    // std::less<> lets a string_view be looked up without building a string.
    std::map<std::string, std::size_t, std::less<>> counts;
};

State& TheState() {
    static State state;
    return state;
}

// Outside the state: a reset inside a quiet scope must not end the scope.
int g_quietScopes = 0;

}  // namespace

void NotInClient::Reached(std::string_view label) {
    State& state = TheState();
    const auto it = state.counts.find(label);
    if (it != state.counts.end()) {
        ++it->second;
        return;
    }
    state.counts.emplace(std::string(label), 1);
    state.labels.emplace_back(label);
    // A label first reached in a quiet scope is already counted, so it isn't logged afterwards
    // either, until a reset.
    if (g_quietScopes == 0) {
        engine::Log::Info("Not in the client: ", label);
    }
}

const std::vector<std::string>& NotInClient::Labels() { return TheState().labels; }

std::size_t NotInClient::Count(std::string_view label) {
    const State& state = TheState();
    const auto it = state.counts.find(label);
    return it == state.counts.end() ? 0 : it->second;
}

void NotInClient::ResetStaticParams() { TheState() = State{}; }

NotInClient::QuietScope::QuietScope() { ++g_quietScopes; }

NotInClient::QuietScope::~QuietScope() { --g_quietScopes; }
