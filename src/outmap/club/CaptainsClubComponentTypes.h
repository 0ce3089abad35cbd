#pragma once

// The captains club's component types and the window body's template block.
class CaptainsClubComponentTypes {
public:
    static void Register();
};
