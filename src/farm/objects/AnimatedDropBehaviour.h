#pragma once

#include <functional>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Routine.h"
#include "engine/math/Vector.h"

// The icon of an item being spent: shown with "-count", it moves from where
// the item is taken to where it goes while it fades, then reports that it
// landed. The map object registry spawns it (MapObjectsManager::InstateAnimatedDrop).
class AnimatedDropBehaviour : public engine::Component {
public:
    using Landed = std::function<void(const std::string& name_id, int count)>;

    // Seconds between the starts of two drops of one action, and of one flight.
    static constexpr float orderDelay = 0.15f;
    static constexpr float flightTime = 0.6f;

    void Set(const std::string& name_id, int count, engine::Vector2 start, engine::Vector2 end, int order,
             float startDelay, Landed callback);
    const std::string& text() const { return m_Text; }
    // 1 while waiting, falling to 0 over the flight.
    float alpha() const { return m_Alpha; }

private:
    engine::Routine Fly(engine::Vector2 start, engine::Vector2 end, float delay);

    std::string m_NameId;
    int m_Count = 0;
    std::string m_Text;
    float m_Alpha = 1.f;
    Landed m_Callback;
};
