#pragma once

#include <string>

#include "engine/math/Vector.h"
#include "src/ui/BuiltInLook.h"

class AchievementTabUIBehaviour;
class ScrollRectUIBehaviour;

// What the achievements window builds its look from when the scene brings
// no art: tabs with their badges, the three lists and their rows.
class AchievementsWindowLook : public BuiltInLook {
public:
    static constexpr engine::Vector2 kPanelSize{1560.0f, 940.0f};
    static constexpr engine::Vector2 kListView{1440.0f, 640.0f};
    static constexpr engine::Vector2 kRowSize{1440.0f, 160.0f};
    static constexpr engine::Vector2 kRankRowSize{1440.0f, 106.0f};
    static constexpr engine::Vector2 kTrophySize{240.0f, 213.0f};
    static constexpr engine::Color kTab{0.93f, 0.84f, 0.66f, 1.0f};
    static constexpr engine::Color kTabSelected{0.99f, 0.76f, 0.30f, 1.0f};
    static constexpr engine::Color kTrack{0.55f, 0.42f, 0.28f, 1.0f};
    static constexpr engine::Color kBlue{0.24f, 0.52f, 0.84f, 1.0f};

    static AchievementTabUIBehaviour& Tab(engine::GameObject& parent, const std::string& name,
                                          engine::Vector2 position);
    // A list of rows from the element type's own builder, `cells` in view.
    enum class Rows { Achievements, Rank, Trophies };
    static ScrollRectUIBehaviour& List(engine::GameObject& parent, const std::string& name, Rows rows);
};
