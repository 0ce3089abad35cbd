#pragma once

// The prize wheel's template blocks: "wheelSlot" turns a slot to its place
// on the disc ({"angle": degrees}); "wheelWindow" sets the balloon seller
// wheel window's durations, the flight's end offset and the pictures its
// parts load by name ({"pictures": [[object name, picture name], ...]}).
class CompetitionWheelTemplateProperties {
public:
    static void Register();
};
