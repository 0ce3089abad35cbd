#pragma once

#include <optional>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/math/Vector.h"
#include "src/ui/BaseUIBehaviour.h"

namespace engine {
class Image;
class Text;
}  // namespace engine

// The window under the curtain while the player sails between the farm and
// the sanctuary island: where the ship goes, and the ship.
class TravelSanctuaryUIBehaviour : public engine::Component,
                                   public BaseUIBehaviour::IPreInitialize,
                                   public BaseUIBehaviour::IInitialize {
public:
    // The component on the registry's travel window, or null.
    static TravelSanctuaryUIBehaviour* Current();

    void PreInitialize(BaseUIBehaviour& window) override;
    void Initialize(BaseUIBehaviour& window) override;

    // The ship picture of the sanctuary's bundle (the shared null sprite when
    // it has none); a size of (0, 0) keeps the body's own size. Kept until
    // the body is in, which comes with the first travel.
    void SetIconWithSize(const std::string& iconName, const std::string& iconType, engine::Vector2 size,
                         engine::Vector2 pos);
    // The header; the first travel asks for the window's body
    // ("Prefabs/TravelSanctuaryWindow" of the island's bundle, loaded on the
    // first visit and not at the farm's start), which takes the header and
    // the picture when it arrives.
    void Set(const std::string& header);
    void Hide();

    engine::Ref<engine::Text> headerText;
    engine::Ref<engine::Image> shipImage;
    engine::Ref<BaseUIBehaviour> baseUI;

    static constexpr const char* kBodyTemplate = "TravelSanctuaryWindow";
    // The body from the bundle has arrived (or was there already).
    bool hasBody() const { return static_cast<bool>(headerText) || static_cast<bool>(shipImage); }

private:
    // The body's parts, found by name.
    void FindParts();
    void LoadBody();
    void ApplyHeader();
    void ApplyIcon();

    std::string m_Header;
    struct Icon {
        std::string name;
        std::string type;
        engine::Vector2 size{0, 0};
        engine::Vector2 pos{0, 0};
    };
    std::optional<Icon> m_Icon;
    bool m_BodyRequested = false;
};
