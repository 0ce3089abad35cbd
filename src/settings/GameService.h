#pragma once

#include <string>

// The game-account sign-in (platform services); answers neutrally until that subsystem is built.
class GameService {
public:
    static bool isLoggedIn();
    static std::string uid();
};
