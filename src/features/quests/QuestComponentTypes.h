#pragma once

// The level-up window by the name the farm interface gives it. Registered once
// when the client starts (ClientComponentTypes); again is harmless.
class QuestComponentTypes {
public:
    static void Register();
};
