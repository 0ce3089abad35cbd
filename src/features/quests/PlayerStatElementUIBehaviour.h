#pragma once

#include <climits>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/math/Vector.h"
#include "src/core/UserData.h"

namespace engine {
class Image;
class RawImage;
class Text;
}  // namespace engine

// One player's line in a ranking: place, avatar, name and the ranked value.
class PlayerStatElementUIBehaviour : public engine::Component {
public:
    // A player's public record with the place and the value ranked.
    class Data {
    public:
        explicit Data(std::string uid, int rankValue = 0);

        // Greater value first.
        static bool Compare(const Data& a, const Data& b) { return a.value > b.value; }
        // Places of a list already in order: 1 for the first, one more each
        // time the value drops, equal values sharing one.
        static void Place(std::vector<Data>& list);

        std::shared_ptr<MainManager::UserData> user;
        int place = 0;
        int value = 0;
    };

    const Data* data() const { return m_Data ? &*m_Data : nullptr; }
    void data(const Data& value);

    engine::Ref<engine::RawImage> avatarImage;
    // The background's colour by place; entry 0 past the table's end.
    std::vector<engine::Color> colors;
    engine::Ref<engine::Image> background;
    engine::Ref<engine::Text> placeText;
    engine::Ref<engine::Text> playerText;
    engine::Ref<engine::Text> valueText;
    int maxPlace = INT_MAX;

private:
    std::optional<Data> m_Data;
};
