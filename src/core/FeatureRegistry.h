#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/data/JSONNode.h"

// The class-level hooks of every feature, called from one place each in a
// fixed order: the resets of every cold start, the hand-over of the game
// settings' sections, the farm's first loads and the re-application after an
// adventure. The order is the registry's, not the order in which owners
// install their hooks; a step whose owner is not built yet is reported as
// unregistered (logged, listed in the run's report), never silently skipped.
//
// Beside the ordered steps, features install entry points the farm build,
// the cold start and the rebuild after an adventure reach by name
// ("OrderBoardBehaviour::LoadData"). A call to a name nobody installed is
// logged once and recorded as unregistered; an unanswered condition reads
// false, so callers wait or refuse instead of pretending a feature is ready.
class FeatureRegistry {
public:
    enum class Kind {
        ResetStaticParams,   // every cold start, no argument
        InitConfig,          // the game settings' hand-over, argument: the settings document
        Initialize,          // the farm's first loads, argument: the configuration document
        InitByStaticParams,  // the farm rebuilt after an adventure, no argument
    };
    // Each hook receives the argument of its run (a null node for kinds without one).
    using Hook = std::function<void(const engine::JSONNode&)>;

    struct Report {
        std::vector<std::string> called;
        std::vector<std::string> unregistered;
    };

    // The fixed step names of a kind, in calling order.
    static const std::vector<std::string>& Order(Kind kind);
    static const char* KindName(Kind kind);

    // Installs (or replaces) the hook of a step. False, logged, when the name
    // is not a step of that kind.
    static bool Install(Kind kind, std::string_view step, Hook hook);
    static bool IsInstalled(Kind kind, std::string_view step);
    // Calls every step of the kind in order.
    static Report Run(Kind kind, const engine::JSONNode& argument = engine::JSONNode());
    // The report of the last run of a kind.
    static const Report& LastReport(Kind kind);

    // --- entry points by name ---
    using Action = std::function<void(const engine::JSONNode&)>;
    using Condition = std::function<bool()>;
    static void InstallAction(std::string_view name, Action action);
    static void InstallCondition(std::string_view name, Condition condition);
    static bool HasAction(std::string_view name);
    static void Call(std::string_view name, const engine::JSONNode& input = engine::JSONNode());
    static bool Ask(std::string_view name);
    // Whether a feature's first data has arrived. A feature that is not in
    // the client has no data to wait for: the wait is skipped (logged once).
    static bool Awaited(std::string_view name);
    // The actions called since the last ForgetCalls, in order: "name", or
    // "name (unregistered)"; a long session keeps the most recent thousands.
    static const std::vector<std::string>& Calls();
    // Conditions asked that nobody answers, each once.
    static const std::vector<std::string>& UnansweredConditions();
    // Forgets the call record (not the installed entry points).
    static void ForgetCalls();
    // Drops the entry points by name (the ordered steps stay).
    static void ClearNamedHooks();

    // Drops every installed hook, entry point and report.
    static void ResetStaticParams();
};
