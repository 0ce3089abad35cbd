#pragma once

#include <memory>

#include "src/coop/event/CoopEventBehaviour.h"

// The window that celebrates a completed board task and flies its points to
// the event window. It comes with its own feature; until then nothing opens.
class CoopEventTaskCompleteUIBehaviour {
public:
    static void Set(const std::shared_ptr<CoopEventBehaviour::EventTask>& task);
};
