#pragma once

#include <memory>

#include "engine/core/Component.h"

class QuestEntity;

// The season quest window (season events), beside its window component.
// Its rows and rewards come with the season events; it already keeps the
// quest it was opened on and opens through the window queue.
class SeasonEventQuestUIBehaviour : public engine::Component {
public:
    using QuestPtr = std::shared_ptr<QuestEntity>;

    // Fills the window with the quest and opens it.
    void questEntity(QuestPtr quest);
    const QuestPtr& questEntity() const { return m_QuestEntity; }

private:
    QuestPtr m_QuestEntity;
};
