#pragma once

// The HUD's adventure icons by the names the adventure bundles' templates give
// them ("AdventureEventIconUIBehaviour", "AdventureCompetitionEventIconUI"),
// and the reader of the room an icon takes in the HUD's bottom-right row
// ("eventIcon": {"margin": 150}). Registered once when the client starts
// (ClientComponentTypes); again is harmless.
class AdventureCompetitionComponentTypes {
public:
    static void Register();
};
