/*
 * Answers as signed out: isLoggedIn is false and uid is an empty string.
 */
#include "src/settings/GameService.h"

#include "src/core/NotInClient.h"

bool GameService::isLoggedIn() {
    NotInClient::Reached("GameService::isLoggedIn");
    return false;
}

std::string GameService::uid() {
    NotInClient::Reached("GameService::uid");
    return std::string();
}
