#pragma once

#include "engine/core/Ref.h"
#include "engine/core/Task.h"

class BaseMapObjectBehaviour;

// What a kind component of a building around the farm does to set up its
// look: it asks its building's visual component, whatever variant that is.
class OutmapKindContent {
public:
    // The visual component's content task; a completed one without it.
    static engine::Task<> Initialize(const engine::Ref<BaseMapObjectBehaviour>& base);
};
