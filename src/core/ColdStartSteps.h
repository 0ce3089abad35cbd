#pragma once

#include <array>
#include <string_view>
#include <vector>

#include "engine/core/Routine.h"
#include "engine/data/JSONNode.h"

class MainManager;

// The ordered steps of the cold start, each list written once in the order
// the client needs them: the resets of every class-level state, the hand-over
// of the game settings' sections to their owners, the farm's first loads and
// the re-application of the kept state after an adventure. Each run keeps the
// labels of the steps it ran, for the tests and the run's summary.
class ColdStartSteps {
public:
    enum class Kind { ResetStaticParams, InitConfig, FirstLoads, InitByStaticParams };

    struct Step {
        std::string_view label;
        void (*run)();
    };
    struct ConfigStep {
        std::string_view label;
        void (*run)(const engine::JSONNode& document);
    };
    struct FarmStep {
        std::string_view label;
        void (*run)(MainManager& root);
        // A step that spans frames: awaited to its end before the next.
        engine::Routine (*await)(MainManager& root) = nullptr;
    };

    static void RunResets();
    static void RunHandOver(const engine::JSONNode& document);
    // Stops after the step that found a migrating player (the farm goes no
    // further then); false in that case.
    static bool RunFirstLoads(MainManager& root);
    // Spans frames (the windows start over frames): awaited by the caller.
    static engine::Routine RunInitByStaticParams(MainManager& root);

    // The labels the last run of a kind went through, in order.
    static const std::vector<std::string_view>& Ran(Kind kind);

    // Forgets every run's labels, as a fresh process has none.
    static void ResetStaticParams() { state = State{}; }

private:
    // The class-level state, as a fresh process has it; ResetStaticParams replaces it whole.
    struct State {
        std::array<std::vector<std::string_view>, 4> ran;
    };
    static State state;
    // The record of a kind, emptied for a new run.
    static std::vector<std::string_view>& Record(Kind kind);
};
