#pragma once

#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

#include "src/services/MissingContent.h"

namespace testsupport {

// The text keys and pictures the client asked for and did not find whose
// names hold any of `parts`: what one feature's window lacks, beside the
// misses of the rest of the farm. Header only: the support library does not
// link the client.
inline std::vector<std::string> MissingContentNamed(std::initializer_list<std::string_view> parts) {
    std::vector<std::string> missing;
    for (const auto* names : {&MissingContent::Texts(), &MissingContent::Pictures()}) {
        for (const std::string& name : *names) {
            for (const std::string_view part : parts) {
                if (name.find(part) != std::string::npos) {
                    missing.push_back(name);
                    break;
                }
            }
        }
    }
    return missing;
}

}  // namespace testsupport
