#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "engine/data/JSONNode.h"
#include "src/adventure/travel/AdventureSaveManager.h"

namespace Adventures {

// The island's save document as typed fields, and its one writer and one
// reader. Each walks a table of the document's keys in the order the writer
// adds them, so a key is written and read in one row each, and the order the
// server receives is the table's.
class AdventureSaveDocument {
public:
    using SaveObjectDelta = AdventureSaveManager::SaveObjectDelta;
    // Template id -> the numbers of its objects, as decimal texts.
    using NumbersByTemplate = std::map<std::string, std::vector<std::string>>;

    // --- root ---
    // None when the document names no island (it is then nobody's save).
    std::optional<std::string> id;
    int version = 0;
    // Sections kept by the story and economy (objects as the server sends them).
    engine::JSONNode quest;
    engine::JSONNode productionLimits;
    engine::JSONNode production;
    // Item id -> amount.
    std::map<std::string, int> backpack;
    engine::JSONNode objectsShortcut;
    // --- "map" ---
    std::vector<SaveObjectDelta> objectsDelta;
    NumbersByTemplate objectsRemoved;
    NumbersByTemplate objectsRandom;
    bool objectsRandomInit = false;
    // Only a competition island writes its random picks and event id.
    bool competition = false;
    std::optional<std::string> eid;
    // --- the character ---
    std::optional<std::pair<double, double>> playerPosition;
    std::optional<bool> playerRotation;
    // --- completion and tutorials ---
    std::int64_t completedTs = 0;
    bool completed = false;
    std::optional<bool> rewardCollected;
    std::optional<bool> bombTutorialCompleted;

    // Every key the document lacks keeps its default.
    static AdventureSaveDocument Read(const engine::JSONNode& save);
    // The document with "version" 2.
    engine::JSONNode Write() const;

    // The keys in the writer's order, root and "map" (for tests that look
    // at what the server received).
    static std::vector<std::string> RootKeys();
    static std::vector<std::string> MapKeys();

    // A coordinate as written: the nearest hundredth, halves to even.
    static double RoundToHundredths(double value);
    // The integer a decimal text spells, or none (logged by the writer).
    static std::optional<std::int64_t> DecimalNumber(const std::string& text);
};

}  // namespace Adventures
