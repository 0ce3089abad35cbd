#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class RectTransform;
}

// A row of the competitions' leaderboard list: a band header or a place. The
// list lays its rows out from the top of its content; a row without data is
// hidden and takes no room.
class CompetitionLeaderboardBaseElementUIBehaviour : public engine::Component {
public:
    virtual bool HasData() const;
    virtual bool IsMyElement() const;
    // Puts the row's top at newPosY; returns where the next row goes (below
    // this one and the margin), or newPosY when the row shows nothing.
    virtual float SetNewPositionY(float newPosY, float margin);

    // The row's vertical position in the content (0 at the top, negative down).
    float PositionY() const;
    float Height() const;

    engine::Ref<engine::RectTransform> rectTransform;

protected:
    // The row's own rectangle when the template set none.
    engine::RectTransform* Rect();
};
