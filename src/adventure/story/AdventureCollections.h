#pragma once

#include <vector>

namespace Adventures {

class AdventureObject;

// The adventure collections (adventure story and economy). The wallet reports
// spent energy to them; the collections' items, their random flights and
// windows come with the adventure economy. Today the spending is summed and
// each report recorded.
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

    int usedEnergy = 0;
    std::vector<EnergyReport> reports;
};

}  // namespace Adventures
