#pragma once

#include "engine/data/JSONNode.h"
#include "src/core/MainManager.h"

// Weights of the six stages of a loading bar and the step counts of the
// stages advanced by steps. The weights default to a bar of 100; the game
// settings may change the weights, never the step counts.
class MainManager::LoaderScaleConfig {
public:
    LoaderScaleConfig() = default;
    explicit LoaderScaleConfig(const engine::JSONNode& node) { UpdateParams(node); }
    // The record used by the bar of the travel window.
    static LoaderScaleConfig Adventure();

    float data_loading = 10.f;
    float asset_bundle_loading = 60.f;
    float data_parsing = 1.f;
    float map_init = 18.f;
    float window_init = 8.f;
    float last_steps = 3.f;
    int stepsCount1 = 12;
    int stepsCount3 = 3;
    int stepsCount4 = 0;
    int stepsCount5 = 0;
    int stepsCount6 = 2;

    // Each weight key present with a value above 0 replaces its weight.
    void UpdateParams(const engine::JSONNode& node);

    float Weight(LoaderScaleType stage) const;
    // Steps of a stage; the bundle stage has none.
    int StepsCount(LoaderScaleType stage) const;
    // Sum of the weights of the stages before `stage`.
    float Base(LoaderScaleType stage) const;
    float End(LoaderScaleType stage) const { return Base(stage) + Weight(stage); }
    float Total() const;
};
