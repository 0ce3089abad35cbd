#pragma once

// What the adventure buildings' templates may name: the trophy display's
// components, the flag cloth's block "outmapFlag", the competition
// building's shield block "outmapAdventureCompetition" and the place block
// "adventurePlace" ({"position": [x, y] or [x, y, z]}, the object's local
// position).
class OutmapAdventureTemplates {
public:
    static void Register();
};
