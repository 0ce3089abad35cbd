#pragma once

#include <optional>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/data/JSONNode.h"
#include "engine/math/Vector.h"

class SanctuaryMapObjectBehaviour;

// A hurdle of the sanctuary island: a still picture from configuration that
// blocks the tiles it stands on.
class SanctuaryHurdleBehaviour : public engine::Component {
public:
    struct Data {
        // The atlas that holds the picture; the folder's own sprite without one.
        std::optional<std::string> atlasName;
        std::string spriteFolder = "Sanctuary";
        // The picture's name.
        std::string name_id;
        engine::Vector2Int pos{0, 0};
        engine::Vector2Int size{1, 1};

        // One record per key of the "hurdles" object, in the keys' order;
        // empty for anything but an object.
        static std::vector<Data> ParserArray(const engine::JSONNode& node);
    };

    // The atlas looked in when the hurdle's own picture is missing.
    static constexpr const char* kFallbackAtlas = "SanctuaryHurdles";

    // Registers the hurdle under map_id (0 gives a new id), marks its
    // footprint and starts loading its picture.
    void SetData(const Data& record, std::uint64_t map_id);
    const Data& data() const { return m_Data; }

    engine::Ref<SanctuaryMapObjectBehaviour> mapObjectBehaviour;

    void Awake() override;

private:
    engine::Routine LoadPicture(Data record);
    Data m_Data;
};
