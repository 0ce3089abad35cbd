#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/Canvas.h"

namespace engine {
class Image;
class Sprite;
class Text;
class GameObject;
}  // namespace engine

class PreloaderUIBehaviour;

// What a player sees of the cold start, as engine objects the renderer
// draws: the preloader (logo, loading bar, its texts, the player id) while
// it is shown (it makes way for the terms window that ends a first run),
// and, in a scene without the farm camera (which draws the real map), a
// stand-in farm from the world's bundles. The preloader and
// the window system keep their state as plain values; this view follows it every frame and only shows it.
// Added to the farm scene only when the client draws (a window or a
// screenshot), so the headless run is unchanged.
class ColdStartView : public engine::Component {
public:
    explicit ColdStartView(engine::Ref<PreloaderUIBehaviour> preloader);

protected:
    void Awake() override;
    void LateUpdate() override;

private:
    void BuildFarm();
    void BuildPreloader();

    engine::Ref<PreloaderUIBehaviour> preloader_;
    engine::Ref<engine::GameObject> farm_;
    engine::Ref<engine::GameObject> preloaderRoot_;
    engine::Ref<engine::Canvas> preloaderCanvas_;
    engine::Ref<engine::Image> barFill_;
    engine::Ref<engine::Text> percent_;
    engine::Ref<engine::Text> loadingText_;
    engine::Ref<engine::Text> uidText_;
    engine::Ref<engine::GameObject> barRoot_;
    // The HUD object last veiled or unveiled, and which: the HUD is touched
    // only when either changes, not every frame of the farm.
    engine::Ref<engine::GameObject> veiledHud_;
    bool hudVeiled_ = false;
    std::vector<bool> placed_;  // the farm's pieces already shown
    bool farmBuilt_ = false;
    bool standIn_ = true;  // no farm camera in the scene: the view draws a farm of its own
};
