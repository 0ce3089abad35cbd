#pragma once

#include <string>

#include "engine/core/Component.h"
#include "src/ui/BaseUIBehaviour.h"

// The quest list window: one card per quest of the shown list. Its look and
// cards come with the quest windows; what the list's refresh asks of it is
// here.
class QuestsUIBehaviour : public engine::Component,
                          public BaseUIBehaviour::IPreInitialize,
                          public BaseUIBehaviour::IInitialize {
public:
    // The window's component on the quest list window, or null.
    static QuestsUIBehaviour* Current();

    void PreInitialize(BaseUIBehaviour& window) override;
    void Initialize(BaseUIBehaviour& window) override;

    // true: remembers the scroll state; false: puts it back.
    void UpdateProcedure(bool remember);
    // The selected card (its quest's title shows in the header).
    void number(int value);
    int number() const { return m_Number; }
    // The number of cards, without scrolling back to the start.
    void SetElementCount(int count);

    int m_PrevNumber = 0;
    // The quest character the list looks for.
    std::string searchQuestCharacter;

private:
    int m_Number = 0;
};
