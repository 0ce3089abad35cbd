#pragma once

// What the adventure buildings' templates may name: the trophy display's
// components, the flag cloth's block "outmapFlag" and the competition
// building's shield block "outmapAdventureCompetition" (their parts are
// placed by the engine's "place" block).
class OutmapAdventureTemplates {
public:
    static void Register();
};
