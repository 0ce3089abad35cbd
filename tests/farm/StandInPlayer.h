#pragma once

// The player the stand-in server's default world is made for. The farm tests
// of a folder are compiled together in batches, so his id is kept once here
// rather than in every test's anonymous namespace.
namespace standinplayer {

inline constexpr const char* kUid = "100001";

}  // namespace standinplayer
