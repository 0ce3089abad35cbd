#pragma once

#include <map>
#include <string>

#include "engine/data/JSONNode.h"
#include "src/net/local/LocalServerController.h"

// The local answers of production buildings: starting a recipe in a
// building's queue, collecting what is finished and finishing a run for
// rubies, answered from the local copy's map, recipes and storage.
class BuildingController : public LocalServerController {
public:
    static engine::JSONNode speedupRecipe(const Params& urlParams);
    static engine::JSONNode addToQueue(const Params& urlParams);
    static engine::JSONNode collect(const Params& urlParams);

    // Handlers no command is routed to.
    // Raises the building's completion event; answers an empty object.
    static engine::JSONNode complete(const Params& urlParams);
    // Finishes a building's construction now; the mine charges its unlock cost.
    static engine::JSONNode completeBuild(const Params& urlParams);
    // Credits an automatic building's product when it is ready.
    static engine::JSONNode collectAutoProduce(const Params& urlParams);
    static engine::JSONNode diggingMine(const Params& urlParams);
};
