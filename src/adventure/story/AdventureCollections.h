#pragma once

#include <string>
#include <vector>

#include "engine/core/Task.h"
#include "engine/data/JSONNode.h"

namespace Adventures {

class AdventureObject;

// The adventure collections (adventure story and economy). The wallet reports
// spent energy to them, and the player hoists one of their flags on the
// farm's flagpole; the collections' items, their random flights and windows
// come with the adventure economy. Today the spending is summed and each
// report recorded.
class AdventureCollections {
public:
    struct EnergyReport {
        int delta = 0;
        const AdventureObject* obj = nullptr;
    };

    void UpdateUsedEnergy(int delta, const AdventureObject* obj) {
        usedEnergy += delta;
        // Kept only for inspection during the call's frame; never dereferenced.
        reports.push_back({delta, obj});
    }

    // Keeps the chosen flag in the player's settings record, sends the record
    // and hoists the flag on the farm's flagpole at once.
    void SaveFlag(const std::string& newFlag);

    // Reads the collections' configuration ("TextAssets/adventure_collections"
    // of the bundle "adventure_collections"): its "flags" become the flag
    // table, each with its picture from the same bundle, the collections are
    // made when there are none, and the farm's flagpole shows the chosen
    // flag. A missing asset or a flag id that is no plain name leaves that
    // out, said once in the log. A table already loaded is kept (only the
    // flagpole is shown again) until the cold start's reset clears it.
    static engine::Task<> LoadConfig();

    // The island's start-up reads, in this order, the meta's "collections",
    // the built-in configuration, the meta's "collections_progress" and the
    // island's "drop_pool"; the collections' items come with the adventure
    // economy.
    void UpdateStaticServerParams(const engine::JSONNode& node);
    void InitConfigFromBundle();
    void UpdateDynamicParams(const engine::JSONNode& node);
    void ParseRandomItems(const engine::JSONNode& node);

    // The progress sent with every island save ("collections"): each item's
    // count under its server key, "used_energy" and "at_least_one_collected".
    // No item is counted in the client yet, so only the energy spent goes.
    engine::JSONNode GetProgressJSON() const;

    int usedEnergy = 0;
    std::vector<EnergyReport> reports;
};

}  // namespace Adventures
