/*
 * Fills the travel window in two steps, since its body may still be loading when the travel
 * begins. Set and SetIconWithSize store the header and the picture first and then apply them,
 * which does nothing while the part is missing. LoadBody asks for the body once, builds it under
 * the window and applies both stored values again when it arrives.
 */
#include "src/sanctuary/TravelSanctuaryUIBehaviour.h"

#include "engine/assets/ObjectTemplate.h"
#include "engine/assets/ObjectTemplateBuilder.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "src/services/MainManagerAssetLoaders.h"
#include "src/services/MainManagerSprites.h"
#include "src/services/TextUtil.h"
#include "src/ui/UIManager.h"
#include "src/ui/UIWindowTable.h"
#include "src/ui/WindowPart.h"

namespace {

// The island's bundle holds the window's body and the ship's picture; they
// are asked for on the first travel, not at the farm's start.
constexpr const char* kSanctuaryBundle = "sanctuary_island";
constexpr const char* kHeaderPart = "HeaderText";
constexpr const char* kShipPart = "ShipImage";

// Falls back to the window's own object, so a window without a separate body child still gets its
// parts.
engine::GameObject& BodyOf(BaseUIBehaviour& window) {
    engine::GameObject* body = window.gameObject().FindChild(UIWindowTable::kWindowBody);
    return body != nullptr ? *body : window.gameObject();
}

}  // namespace

TravelSanctuaryUIBehaviour* TravelSanctuaryUIBehaviour::Current() {
    return WindowPart<TravelSanctuaryUIBehaviour>(&UIManager::visitingSanctuaryUI);
}

void TravelSanctuaryUIBehaviour::PreInitialize(BaseUIBehaviour& window) { baseUI = &window; }

void TravelSanctuaryUIBehaviour::Initialize(BaseUIBehaviour& window) {
    baseUI = &window;
    // Nothing closes the travel but the travel itself.
    if (engine::Button* back = window.backButton.Get()) {
        back->gameObject().SetActive(false);
    }
}

void TravelSanctuaryUIBehaviour::LoadBody() {
    // A body that is already in place is found here, and then nothing is loaded. One of the two
    // parts is enough for hasBody.
    FindParts();
    if (hasBody() || m_BodyRequested) {
        return;
    }
    // Set before the load starts, so another travel during the load does not build a second body.
    m_BodyRequested = true;
    // The load may finish after the window is gone; the callback goes through this reference and
    // stops when the component or its window no longer answers.
    const engine::Ref<TravelSanctuaryUIBehaviour> self(this);
    auto load = MainManagerAssetLoaders::LoadPrefabAsync(kBodyTemplate, nullptr, kSanctuaryBundle);
    load.Then([self](const MainManagerAssetLoaders::AssetPtr<engine::ObjectTemplate>& prefab) {
        TravelSanctuaryUIBehaviour* travel = self.Get();
        BaseUIBehaviour* window = travel != nullptr ? travel->baseUI.Get() : nullptr;
        if (window == nullptr) {
            return;
        }
        if (!prefab) {
            // The next travel asks again.
            travel->m_BodyRequested = false;
            engine::Log::Warning("The sanctuary's travel window has no body \"", kBodyTemplate, "\"");
            return;
        }
        const engine::ObjectTemplateBuilder::Result built = engine::ObjectTemplateBuilder::Build(*prefab, &BodyOf(*window));
        // The request flag stays set here: unlike a body that could not be loaded, one that is no
        // template is not asked for again.
        if (built.malformed || built.root == nullptr) {
            engine::Log::Error("The sanctuary's travel window body \"", kBodyTemplate, "\" is not a template");
            return;
        }
        // The parts exist only once the build is done, so they are looked up again before the
        // stored header and picture are applied.
        travel->FindParts();
        // The new parts fade with the window.
        window->UpdateVisuals();
        travel->ApplyHeader();
        travel->ApplyIcon();
    });
}

void TravelSanctuaryUIBehaviour::FindParts() {
    BaseUIBehaviour* window = baseUI.Get();
    if (window == nullptr) {
        return;
    }
    // The parts stand in the body template's root, under the window's body.
    engine::GameObject& body = BodyOf(*window);
    engine::GameObject* root = body.FindChild(kBodyTemplate);
    // The template's root is searched first, then the body itself. A part already found is kept,
    // so repeated calls fill only the gaps.
    for (engine::GameObject* holder : {root, &body}) {
        if (holder == nullptr) {
            continue;
        }
        if (!headerText) {
            if (engine::GameObject* part = holder->FindChild(kHeaderPart)) {
                headerText = part->GetComponent<engine::Text>();
            }
        }
        if (!shipImage) {
            if (engine::GameObject* part = holder->FindChild(kShipPart)) {
                shipImage = part->GetComponent<engine::Image>();
            }
        }
    }
}

void TravelSanctuaryUIBehaviour::SetIconWithSize(const std::string& iconName, const std::string& iconType,
                                                 engine::Vector2 size, engine::Vector2 pos) {
    m_Icon = Icon{iconName, iconType, size, pos};
    ApplyIcon();
}

// Runs both when a picture is set and when the body arrives; it waits for whichever of the two
// comes last.
void TravelSanctuaryUIBehaviour::ApplyIcon() {
    engine::Image* image = shipImage.Get();
    if (image == nullptr || !m_Icon) {
        return;
    }
    if (m_Icon->name.empty()) {
        image->SetSprite(MainManagerSprites::nullSprite());
    } else {
        (void)MainManagerSprites::LoadSpriteBaseAsync(m_Icon->name, m_Icon->type, engine::Ref<engine::Image>(image),
                                                      kSanctuaryBundle, false);
    }
    if (engine::RectTransform* rect = engine::RectTransform::Of(image->gameObject())) {
        // One axis other than 0 is enough to apply both: (120, 0) sets the width to 120 and the
        // height to 0, while (0, 0) leaves the size alone. The position has no such exception and
        // is set even at (0, 0).
        if (m_Icon->size.x != 0.f || m_Icon->size.y != 0.f) {
            rect->SetSizeDelta(m_Icon->size);
        }
        rect->SetLocalPosition(engine::Vector3{m_Icon->pos.x, m_Icon->pos.y, 0.f});
    }
}

void TravelSanctuaryUIBehaviour::Set(const std::string& header) {
    // A window whose initialization has not run yet has not handed itself over, so it is looked up
    // on the same object.
    if (!baseUI) {
        baseUI = GetComponent<BaseUIBehaviour>();
    }
    if (BaseUIBehaviour* window = baseUI.Get()) {
        window->CheckIsInitialized();
    }
    // Stored before the load is asked for, because the load's callback takes the header from here.
    // The ApplyHeader below serves a body that is already in.
    m_Header = header;
    LoadBody();
    ApplyHeader();
}

void TravelSanctuaryUIBehaviour::ApplyHeader() {
    if (engine::Text* text = headerText.Get()) {
        TextUtil::SetText(text, m_Header, true);
    }
}

void TravelSanctuaryUIBehaviour::Hide() {
    if (BaseUIBehaviour* window = baseUI.Get()) {
        window->Hide();
    }
}
