/*
 * Supplies the stage weights and step counts from which a loading bar's position is worked out.
 * Base gives where a stage starts, Weight how much it spans, and Total the length of the bar, all
 * in the units of the record's own weights.
 */
#include "src/core/LoaderScaleConfig.h"


// These weights add up to about 1.091, not 100, so values from this record cannot be mixed with
// those of a default one. The step counts keep their defaults.
MainManager::LoaderScaleConfig MainManager::LoaderScaleConfig::Adventure() {
    LoaderScaleConfig config;
    config.data_loading = 0.f;
    config.asset_bundle_loading = 0.02f;
    config.data_parsing = 0.02f;
    config.map_init = 0.85f;
    config.window_init = 0.2f;
    config.last_steps = 0.001f;
    return config;
}

void MainManager::LoaderScaleConfig::UpdateParams(const engine::JSONNode& node) {
    const auto take = [&node](const char* key, float& field) {
        if (!node.HasKey(key)) {
            return;
        }
        const float value = static_cast<float>(node[key].AsDouble());
        // Zero, negative and NaN values all fail this test and leave the weight as it was, so
        // settings cannot remove a stage.
        if (value > 0.f) {
            field = value;
        }
    };
    take("data_loading", data_loading);
    take("asset_bundle_loading", asset_bundle_loading);
    take("data_parsing", data_parsing);
    take("map_init", map_init);
    take("window_init", window_init);
    take("last_steps", last_steps);
}

float MainManager::LoaderScaleConfig::Weight(LoaderScaleType stage) const {
    switch (stage) {
        case LoaderScaleType::DATA_LOADING: return data_loading;
        case LoaderScaleType::ASSET_BUNDLE_LOADING: return asset_bundle_loading;
        case LoaderScaleType::DATA_PARSING: return data_parsing;
        case LoaderScaleType::MAP_INIT: return map_init;
        case LoaderScaleType::WINDOW_INIT: return window_init;
        case LoaderScaleType::LAST_STEPS: return last_steps;
    }
    // Reached only by a value outside the enumerators.
    return 0.f;
}

int MainManager::LoaderScaleConfig::StepsCount(LoaderScaleType stage) const {
    switch (stage) {
        case LoaderScaleType::DATA_LOADING: return stepsCount1;
        case LoaderScaleType::ASSET_BUNDLE_LOADING: return 0;
        case LoaderScaleType::DATA_PARSING: return stepsCount3;
        case LoaderScaleType::MAP_INIT: return stepsCount4;
        case LoaderScaleType::WINDOW_INIT: return stepsCount5;
        case LoaderScaleType::LAST_STEPS: return stepsCount6;
    }
    return 0;
}

float MainManager::LoaderScaleConfig::Base(LoaderScaleType stage) const {
    float sum = 0.f;
    // Relies on the enumerators running from 0 in bar order. With the default weights MAP_INIT
    // starts at 10 + 60 + 1 = 71 and ends at 89.
    for (int s = 0; s < static_cast<int>(stage); ++s) {
        sum += Weight(static_cast<LoaderScaleType>(s));
    }
    return sum;
}

float MainManager::LoaderScaleConfig::Total() const {
    return data_loading + asset_bundle_loading + data_parsing + map_init + window_init + last_steps;
}
