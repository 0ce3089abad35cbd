/*
 * Tests for keys only: an empty value counts as present, and an empty list of names passes.
 */
#include "src/net/local/LocalServerController.h"

#include <algorithm>

bool LocalServerController::requireFields(const std::vector<std::string>& names, const Params& params) {
    return std::all_of(names.begin(), names.end(), [&params](const std::string& name) { return params.contains(name); });
}
