#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace testserver {

// The co-op's command lines as the server writes and reads them: the
// separator, the command, each field after a separator of its own, and a
// closing separator. Every client carries the same ten letters; the server
// keeps its own copy so that it never depends on the client's headers.
class CoopCommandLine {
public:
    // No letter repeats, so no two copies of it can overlap and no field
    // can run into the separator after it.
    static constexpr std::string_view kSeparator = "zqxjvkwpmb";

    // A line of the command and its fields, in order.
    static std::string Compose(std::string_view command, const std::vector<std::string>& fields);
    // The pieces between separators, empty ones kept: a command line's first
    // piece is empty and its second the command; plain text is one piece.
    static std::vector<std::string> Parts(std::string_view text);
    // The command a chat text carries, or empty text for a plain line.
    static std::string CommandOf(std::string_view text);
};

}  // namespace testserver
