#pragma once

#include "src/core/MainManager.h"
#include "src/core/UserInfo.h"
#include "src/net/api/WWWManager.h"

namespace tutorial_mark {

// A tutorial shown once stores its mark in the player's record, sent whole;
// the request layer resends it on failure, so nothing waits for its answer.
inline void Store(bool MainManager::UserInfo::*mark) {
    if (MainManager::myUserInfo) {
        (*MainManager::myUserInfo).*mark = true;
    }
    WWWManager::Singleton().SendUser();
}

}  // namespace tutorial_mark
