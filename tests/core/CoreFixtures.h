/*
 * Reads a fixture file whole and parses it as JSON.
 */
#pragma once

#include <fstream>
#include <sstream>
#include <string>

#include "engine/data/JSONNode.h"
#include "tests/support/TestEnv.h"

namespace corefixtures {

inline engine::JSONNode Load(const std::string& relative) {
    std::ifstream file(testsupport::FixturesDir() / relative);
    std::stringstream text;
    // If the file did not open, this adds nothing and Parse gets an empty string.
    text << file.rdbuf();
    return engine::JSONNode::Parse(text.str());
}

}  // namespace corefixtures
