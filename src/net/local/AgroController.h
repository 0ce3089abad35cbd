#pragma once

#include <map>
#include <string>
#include <vector>

#include "engine/data/JSONNode.h"

// The local answers of field harvests: a batch of plots gives each plot's
// crop and extra material and the crop's experience, and the plots are left
// empty in the local copy.
class AgroController {
public:
    using Params = std::map<std::string, std::string>;

    // "Agrobatch/work": the plots of "ids" (joined by ","). A plot the copy
    // lacks is skipped.
    static engine::JSONNode collect(const Params& params);

    // The ids of a batch parameter, empty pieces left out.
    static std::vector<std::string> SplitIds(const std::string& ids);
};
