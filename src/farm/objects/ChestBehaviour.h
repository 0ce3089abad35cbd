#pragma once

#include <memory>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/data/JSONNode.h"
#include "engine/math/Vector.h"
#include "src/core/Item.h"

namespace engine {
class Animator;
class Sprite;
class SpriteRenderer;
}  // namespace engine
class MapObjectBehaviour;

// A treasure chest on the farm map (map id 501 + its index), some hanging
// from a balloon. A tap opens it once: the server's bonus of rubies, coins
// and at most one material flies out and the chest leaves the map.
class ChestBehaviour : public engine::Component {
public:
    // One chest placement of the catalogue ("conf_positions").
    struct Location {
        int index = 0;
        bool isBalloon = false;
        // Client bottom tile.
        int x = 0;
        int y = 0;
        bool r = false;
        engine::Vector2Int serverPos;

        // Pairs without "x" or "y" are skipped; a chest inside a locked zone
        // whose sign is a balloon's is a balloon chest.
        static std::vector<Location> ParserArray(const engine::JSONNode& node);
    };

    // The first chest the player opens asks the rate-the-game window with
    // its own trigger.
    static constexpr std::uint64_t kFirstChestMapId = 502;
    static constexpr const char* OPEN_TRIGGER = "open";
    // After the drop starts, the chest stays this long before it goes.
    static constexpr float kRemoveSeconds = 1.f;
    // The rate-the-game question waits this long after the opening.
    static constexpr float kRateTheGameDelay = 4.f;

    // Template parts; found by name when the template leaves them unset.
    engine::Ref<engine::SpriteRenderer> ballonSprite;
    engine::Ref<MapObjectBehaviour> mapObjectBehaviour;
    engine::Ref<engine::Animator> animator;
    std::shared_ptr<const engine::Sprite> openSprite;
    std::shared_ptr<const engine::Sprite> openBalloonSprite;

    // What the opening gave: rubies and coins always, a material when any.
    std::vector<MainManager::Item> drop;
    // Server seconds of the last accepted tap.
    double lastClickTime = 0;
    bool hasRemoveProcess() const { return m_RemoveProcess; }

    // Shows the balloon and hides the chest's own picture.
    void SetBalloonChest();
    bool isBalloonChest = false;

    // Sends the opening, unless an earlier one may still be on its way
    // (younger than the answer wait) or the chest is already going.
    void Open();
    // The answer: the drop flies out and the chest goes.
    void OpenHandler(const engine::JSONNode& answer);
    // The drop an opening answer gives.
    static std::vector<MainManager::Item> DropOf(const engine::JSONNode& answer);

protected:
    void Awake() override;
    void Start() override;

private:
    engine::Routine RemoveProcess();
    bool m_RemoveProcess = false;
};
