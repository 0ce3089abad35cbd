#pragma once

#include <array>
#include <string_view>

namespace Adventures {

class AdventureSectorManager;

// What the island's fog is drawn with, by the names its main bundle holds
// them under (the world's fog pictures use the same names). The scene sets
// the fog manager's look from them once the island's bundles are open.
class AdventureFogLook {
public:
    // The template every fog picture is copied from: one sprite renderer.
    static constexpr std::string_view kTemplate = "adventure_fog";
    // The sprites for a picture over one cell, two cells and four cells.
    static constexpr std::array<std::string_view, 3> kSprites1x1{"adventure_fog_1x1_a", "adventure_fog_1x1_b",
                                                                 "adventure_fog_1x1_c"};
    static constexpr std::array<std::string_view, 2> kSprites2x1{"adventure_fog_2x1_a", "adventure_fog_2x1_b"};
    static constexpr std::array<std::string_view, 2> kSprites2x2{"adventure_fog_2x2_a", "adventure_fog_2x2_b"};
    // The ring a ground tap leaves where the character is sent.
    static constexpr std::string_view kTapEffectTemplate = "adventure_tap_effect";
    static constexpr std::string_view kTapEffectSprite = "adventure_tap_ring";
    // The fog is drawn over the map's objects and under the sky's clouds.
    static constexpr std::string_view kSortingLayer = "Sky";
    static constexpr int kSortingOrder = -10;

    // Fills what the manager's look still lacks (template, sprite lists)
    // from the island's bundles; what a test or the scene set stays.
    static void Fill(AdventureSectorManager& manager);

    // The templates' block that dresses a sprite renderer from the island's
    // bundles: {"sprite": name, "sortingLayer": name, "sortingOrder": n}.
    static constexpr std::string_view kTemplateBlock = "adventureSprite";
    static void RegisterTemplateBlock();
};

}  // namespace Adventures
