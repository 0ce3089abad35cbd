#pragma once

#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace testserver {

using Pairs = std::vector<std::pair<std::string, std::string>>;

// The game server's reading of query and form text: pairs split on "&",
// the first "=" separates name and value, "%XX" and "+" decoded the way the
// server side's scripting language does it. Order and duplicates are kept.
class FormCodec {
public:
    static std::string Decode(std::string_view text);
    static std::string Encode(std::string_view text);
    static Pairs Parse(std::string_view text);
    // First value of a name, or nullptr.
    static const std::string* Find(const Pairs& pairs, std::string_view name);
};

}  // namespace testserver
