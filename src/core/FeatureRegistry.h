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

    // Drops every installed hook and report.
    static void ResetStaticParams();
};
