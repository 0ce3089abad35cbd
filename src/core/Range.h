#pragma once

#include "engine/data/JSONNode.h"
#include "src/core/MainManager.h"

// An integer range, used for market prices and random counts.
class MainManager::Range {
public:
    Range() = default;
    Range(int from_, int to_) : from(from_), to(to_) {}
    // Ints "from" and "to", each 0 when missing.
    explicit Range(const engine::JSONNode& jsonNode);

    int from = 0;
    int to = 0;

    friend bool operator==(const Range&, const Range&) = default;
    friend void EngineRecordRead(const engine::JSONNode& node, Range& range);
    friend engine::JSONNode EngineRecordWrite(const Range& range);
};
