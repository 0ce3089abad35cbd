#pragma once

#include <map>
#include <optional>
#include <string>
#include <vector>

#include "engine/data/JSONNode.h"
#include "src/events/competitions/PostmanBehaviour.h"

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

    // Today's postman task when the request counts for the postman's contest
    // ("event" "archi") while the postman stands on the farm with his contest
    // loaded; none otherwise. Field, tree and animal answers share it.
    static std::optional<PostmanBehaviour::EventTaskItem> TodaysPostmanTask(const Params& params);
    // The task's points go to the contest when it asks for this name id.
    static void CountForPostman(const std::optional<PostmanBehaviour::EventTaskItem>& task, const std::string& nameId);
};
