#pragma once

#include "src/core/MainManager.h"
#include "src/core/Settings.h"
#include "src/core/TimeManager.h"

// Small pieces that several of the network layer's sources share. The
// folder's sources are compiled together in batches, so each is kept once
// here rather than in every source's anonymous namespace.
namespace NetHelpers {

// The game clock the connection checks time their probes and retries by.
inline double Now() { return TimeManager::currentTime(); }

// Whether the server's settings turn the new coin counter on: with it the
// client's own bookkeeping, not each answer, holds the balances.
inline bool IsNewCoinsCounter() {
    return MainManager::settings && MainManager::settings->is_new_coins_counter;
}

}  // namespace NetHelpers
