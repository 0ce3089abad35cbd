#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

// The project's sorting layers, back to front. Renderers name their layer;
// a layer drawn later covers an earlier one whatever their orders in layer.
// The farm's table (kProjectLayers) is there from the start: the ground,
// the objects' shadows, the field plots and the decoration tiles lie under
// everything else, and "Sky" carries what must float over the map (an
// object being moved). "Default" is always there (first unless the table
// places it); a name the table lacks sorts as Default, so a typo in data
// draws, just not in front.
class SortingLayer {
public:
    static constexpr const char* kDefault = "Default";
    static const std::vector<std::string>& ProjectLayers();

    // Back to front. "Default" is added first when the list lacks it;
    // repeated names keep their first place.
    static void SetLayers(std::vector<std::string> backToFront);
    static const std::vector<std::string>& layers();

    // Position of the layer back to front; an unknown name gives Default's.
    static int GetLayerValueFromName(std::string_view name);
    // A layer's id is its place in the table as set (SetLayers renumbers);
    // an unknown name gives Default's, an unknown id an empty name.
    static int NameToID(std::string_view name);
    static std::string IDToName(int id);
    // Changes whenever the table is set, so a position worked out from a
    // name can be kept until then.
    static std::uint64_t tableNumber();

    // Back to the project's table.
    static void ResetStaticParams();
};

}  // namespace engine
