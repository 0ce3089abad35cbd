/*
 * Builds co-op command lines from a command and its fields, and splits texts back into those
 * pieces; what Compose joins, Parts takes apart again as long as no field holds the separator
 * itself.
 */
#include "tools/testserver/lib/CoopCommandLine.h"

namespace testserver {

std::string CoopCommandLine::Compose(std::string_view command, const std::vector<std::string>& fields) {
    std::string line(kSeparator);
    line += command;
    for (const std::string& field : fields) {
        line += kSeparator;
        line += field;
    }
    line += kSeparator;
    return line;
}

std::vector<std::string> CoopCommandLine::Parts(std::string_view text) {
    std::vector<std::string> parts;
    std::size_t start = 0;
    while (true) {
        const std::size_t end = text.find(kSeparator, start);
        if (end == std::string_view::npos) {
            parts.emplace_back(text.substr(start));
            return parts;
        }
        parts.emplace_back(text.substr(start, end - start));
        start = end + kSeparator.size();
    }
}

std::string CoopCommandLine::CommandOf(std::string_view text) {
    const std::vector<std::string> parts = Parts(text);
    // Text before the first separator makes the front piece non-empty, so a chat line with a
    // separator somewhere in its middle still counts as plain.
    return parts.size() >= 2 && parts.front().empty() ? parts[1] : std::string();
}

}  // namespace testserver
