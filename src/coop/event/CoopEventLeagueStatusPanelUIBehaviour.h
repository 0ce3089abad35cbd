#pragma once

#include <array>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/data/JSONNode.h"
#include "engine/math/Vector.h"
#include "src/ui/UIImageElementConfig.h"
#include "src/ui/UITextElementConfig.h"

namespace engine {
class Image;
class RectTransform;
class Text;
}  // namespace engine

// The co-op event window's league status tab, for co-ops below the top
// league: the league's title over a picture of the leagues with the co-op's
// logo and boat placed on it, laid out by the server's configuration.
class CoopEventLeagueStatusPanelUIBehaviour : public engine::Component {
public:
    enum class ShipAndLogoShowType { ShipAndLogo = 0, ImageAndLogo = 1, Logo = 2, Ship = 3 };

    // The panel's layout, every list indexed by league position (0 the top).
    class Settings {
    public:
        explicit Settings(const engine::JSONNode& jsonNode);

        // Each moves its element to entry `league` of its list; a league
        // outside a list leaves that element where it is.
        void SetShip(engine::RectTransform* ship, int league) const;
        void SetLogo(engine::RectTransform* logo, engine::RectTransform* logoSign, engine::RectTransform* logoBottom,
                     int league) const;
        // Disabled for a league outside the list.
        void SetCurrentLeagueImage(engine::Image* image, int league) const;

        ConfigData::UIImageElementConfig backgroundImage;
        ConfigData::UITextElementConfig titleText;
        ConfigData::UIImageElementConfig titlePanel;
        std::vector<ConfigData::UIImageElementConfig> currentLeagueImageList;
        ShipAndLogoShowType shipAndLogoShowType = ShipAndLogoShowType::ShipAndLogo;
        std::string logoSuffix;
        std::string logoSignSuffix;
        std::string logoBottomSuffix;
        std::vector<engine::Vector2> shipPositionList;
        std::vector<engine::Vector2> logoPositionList;
        std::vector<engine::Vector2> logoSizeList;
        std::vector<engine::Vector3> logoRotationList;
        std::vector<engine::Vector2> logoSignPositionList;
        std::vector<engine::Vector2> logoSignSizeList;
        std::vector<engine::Vector2> logoBottomPositionList;
        std::vector<engine::Vector2> logoBottomSizeList;
    };

    // Reads "outmap_coop_event"."league_panel_params" when there is one.
    static void InitParams(const engine::JSONNode& config);
    static void ResetStaticParams();
    static const std::shared_ptr<Settings>& settings() { return state.settings; }

    // Once, when the window initialises.
    void Inititalize() {}
    void Initialize() { Inititalize(); }
    // Each time the panel is selected or refilled.
    void Set();

    void HideShips();
    // Shows the one boat of the race's colour for that logo (boat 1 for a
    // logo the race does not know).
    void UpdateBoatByCoopFlag(const std::string& clan_logo);
    // Moves the boat and the logo onto the mark of league 1 to 4.
    void UpdateCoopPosition(int league);

    engine::Ref<engine::Text> leagueText;
    engine::Ref<engine::Image> leagueTextPanel;
    engine::Ref<engine::Image> currentLeagueImage;
    engine::Ref<engine::Image> background;
    engine::Ref<engine::RectTransform> leagueShip1, leagueShip2, leagueShip3, leagueShip4;
    engine::Ref<engine::RectTransform> coopIconObject;
    engine::Ref<engine::Image> coopImage;
    engine::Ref<engine::RectTransform> coopIconSignObject;
    engine::Ref<engine::Image> coopSignImage;
    engine::Ref<engine::RectTransform> coopIconBottomObject;
    engine::Ref<engine::Image> coopBottomImage;
    engine::Ref<engine::RectTransform> boatObject;
    std::array<engine::Ref<engine::Image>, 8> boats;

private:
    struct State {
        std::shared_ptr<Settings> settings;
    };
    static State state;
};
