#pragma once

#include <string>

#include "engine/math/Vector.h"
#include "src/ui/BuiltInLook.h"

class QuestElementUIBehaviour;
class QuestsElementUIBehaviour;
class ItemCountElementUIBehaviour;

// What the quest windows build their look from when the scene brings no art:
// task rows, quest cards and reward slots on the parchment, in the colours
// the other windows use.
class QuestWindowLook : public BuiltInLook {
public:
    static constexpr engine::Color kRuby{0.86f, 0.16f, 0.30f, 1.0f};
    static constexpr engine::Color kBlue{0.24f, 0.52f, 0.84f, 1.0f};
    static constexpr engine::Color kDivider{0.62f, 0.45f, 0.26f, 1.0f};
    static constexpr engine::Color kWhite{1.0f, 1.0f, 1.0f, 1.0f};
    static constexpr engine::Vector2 kRowSize{860.0f, 150.0f};
    static constexpr engine::Vector2 kCardRowSize{360.0f, 96.0f};
    static constexpr engine::Vector2 kCardSize{400.0f, 600.0f};

    // A task row of the quest window: icon, text, progress, the show and
    // home buttons and the two-tap ruby skip.
    static QuestElementUIBehaviour& TaskRow(engine::GameObject& parent, const std::string& name,
                                            engine::Vector2 position);
    // A task row of a card: icon, text, progress and tick only.
    static QuestElementUIBehaviour& CardTaskRow(engine::GameObject& parent, const std::string& name,
                                                engine::Vector2 position);
    // A reward slot: the icon over its count.
    static ItemCountElementUIBehaviour& RewardSlot(engine::GameObject& parent, const std::string& name,
                                                   engine::Vector2 position);
    // A quest card as the list's element template makes it.
    static QuestsElementUIBehaviour& Card(engine::GameObject& holder);
};
