#pragma once

#include <algorithm>
#include <cctype>
#include <string>

namespace testserver {

// ASCII lower case, for texts compared regardless of case (HTTP header names,
// co-op names searched for). One copy for the folder: its sources compile in
// batches, where two files' helpers of one name clash.
inline std::string Lower(std::string text) {
    std::transform(text.begin(), text.end(), text.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return text;
}

}  // namespace testserver
