#pragma once

#include <string>
#include <utility>
#include <vector>

namespace testserver {

// The server side of the adventure save's check value. The save travels as a
// form whose values are Base64 texts, followed by "hs" and "ht": "hs" is the
// MD5 (lower-case hex) of the decoded texts in form order, then the key the
// server handed out with the adventure meta, then "ht". "ht" is six digits.
class AdventureSaveCheck {
public:
    // The form's fields in order (decoded from the body, not the query).
    static bool Matches(const std::vector<std::pair<std::string, std::string>>& formFields, const std::string& key);
    // The text of the Base64-decoded bytes, or nullopt-like false when the text is not Base64.
    static bool Decode64(const std::string& text, std::string& out);
    static bool IsSaveCommand(const std::string& command);
};

}  // namespace testserver
