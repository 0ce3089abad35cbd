/*
 * Keeps one image at the pointer while an item is selected and deactivates its object otherwise.
 * Setting a name builds the image if needed, loads the icon and places it; Update then moves it
 * each frame.
 */
#include "src/farm/objects/CursorUIBehaviour.h"

#include <utility>

#include "engine/core/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "src/farm/map/CameraManager.h"
#include "src/core/MainManager.h"
#include "src/services/MainManagerSprites.h"

namespace {

// Reference pixels of the canvas.
constexpr float kIconSize = 96.f;

}  // namespace

void CursorUIBehaviour::Awake() {
    Build();
    // A name may have been set before this runs, and then the cursor must stay visible.
    if (!m_SelectedNameId) {
        gameObject().SetActive(false);
    }
}

// Called from Awake and from the setter, whichever comes first; once image is set, it does
// nothing.
void CursorUIBehaviour::Build() {
    if (image) {
        return;
    }
    engine::RectTransform* rect = engine::RectTransform::Of(gameObject());
    rect->SetSizeDelta(engine::Vector2{kIconSize, kIconSize});
    image = gameObject().GetComponent<engine::Image>();
    if (!image) {
        image = gameObject().AddComponent<engine::Image>();
    }
    // The cursor never takes the touch that carries it.
    image->SetRaycastTarget(false);
}

void CursorUIBehaviour::selectedNameId(std::optional<std::string> name_id) {
    Build();
    m_SelectedNameId = std::move(name_id);
    if (m_SelectedNameId) {
        image->SetSprite(MainManager::LoadSpriteIcon(*m_SelectedNameId, false));
    }
    gameObject().SetActive(m_SelectedNameId.has_value());
    // Placing it right away keeps the icon from appearing at its old position until the next
    // frame.
    Update();
}

HudUIBehaviour::Icon CursorUIBehaviour::icon() const {
    // With nothing selected the name is empty, and before Build the rectangle is null.
    return HudUIBehaviour::Icon(m_SelectedNameId.value_or(std::string()),
                                image ? engine::RectTransform::Of(image->gameObject()) : nullptr);
}

void CursorUIBehaviour::Update() {
    if (!m_SelectedNameId) {
        return;
    }
    if (const CameraManager* camera = CameraManager::Singleton()) {
        engine::RectTransform::Of(gameObject())->SetPosition(camera->pointerPosition());
    }
}
