#pragma once

#include <string>

namespace testserver {

// The MD5 digest of the bytes as 32 lower-case hex digits: what the game's
// signatures and save checks compare against.
std::string Md5Hex(const std::string& bytes);

}  // namespace testserver
