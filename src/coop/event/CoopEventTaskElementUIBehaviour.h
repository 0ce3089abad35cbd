#pragma once

#include <memory>

#include "engine/core/Component.h"
#include "src/coop/event/CoopEventBehaviour.h"

// One task row of the co-op event board (co-op event). Its panels come with
// that subsystem; until then it keeps the task it was bound to.
class CoopEventTaskElementUIBehaviour : public engine::Component {
public:
    // Binds the row to the task and shows its active, cancelled, own, other
    // member's or loading panel.
    void SetEventTask(std::shared_ptr<CoopEventBehaviour::EventTask> task);
    const std::shared_ptr<CoopEventBehaviour::EventTask>& eventTask() const { return m_EventTask; }

private:
    std::shared_ptr<CoopEventBehaviour::EventTask> m_EventTask;
};
