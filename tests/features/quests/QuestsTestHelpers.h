#pragma once

// What the quests' and rewards' tests name the same way in every file: kept
// once here, so that the files compiled together do not carry two
// definitions of one name.

namespace queststests {

// The player the stand-in's world opens the farm for.
inline constexpr const char* kUid = "100001";

}  // namespace queststests
