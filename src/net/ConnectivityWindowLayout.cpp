/*
 * Builds the no-internet and maintenance windows out of engine objects and opens or closes their
 * bodies. Each LayOut function lets Common prepare the shared parts, adds its own texts and stores
 * all of them in a feature component on the holder, which later code works with. InitializeBody,
 * ShowBody and CloseBody take both kinds of body and act on the one that fits the current scene.
 */
#include "src/net/ConnectivityWindowLayout.h"

#include <string>

#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "src/adventure/ui/AdventureUIBaseWindow.h"
#include "src/core/MainManager.h"
#include "src/net/MaintenanceUIBehaviour.h"
#include "src/net/NoInternetUIBehaviour.h"
#include "src/ui/BaseUIBehaviour.h"
#include "src/ui/UIWindowTable.h"

namespace {

// With the anchors on the parent's corners and no size difference, the rectangle fills its parent
// and follows its size.
void Stretch(engine::RectTransform& rect) {
    rect.SetAnchorMin(engine::Vector2{0.0f, 0.0f});
    rect.SetAnchorMax(engine::Vector2{1.0f, 1.0f});
    rect.SetSizeDelta(engine::Vector2{0.0f, 0.0f});
    rect.SetAnchoredPosition(engine::Vector2{0.0f, 0.0f});
}

// A rectangle anchored at its parent's centre.
engine::RectTransform& Centred(engine::GameObject& object, engine::Vector2 size, engine::Vector2 at) {
    engine::RectTransform& rect = *engine::RectTransform::Of(object);
    rect.SetAnchorMin(engine::Vector2{0.5f, 0.5f});
    rect.SetAnchorMax(engine::Vector2{0.5f, 0.5f});
    // Both anchors are the same point, so the size delta is the full size of the rectangle.
    rect.SetSizeDelta(size);
    rect.SetAnchoredPosition(at);
    return rect;
}

// Dark words: without its picture the background is a plain light quad.
constexpr engine::Color kTextColour{0.12f, 0.14f, 0.2f, 1.0f};

// Takes over a child of that name, and its Text, when the parent already has one; place, size,
// font and colour are set anew either way.
engine::Text* AddText(engine::GameObject& parent, const std::string& name, engine::Vector2 size, engine::Vector2 at,
                      int fontSize, engine::Color colour = kTextColour) {
    engine::GameObject* object = parent.FindChild(name);
    if (object == nullptr) {
        object = parent.CreateChild(name);
    }
    Centred(*object, size, at);
    engine::Text* text = object->GetComponent<engine::Text>();
    if (text == nullptr) {
        text = object->AddComponent<engine::Text>();
    }
    text->SetFontSize(fontSize);
    text->SetResizeTextMaxSize(fontSize);
    // Half the size by integer division: a 72 title gets a range of 36 to 72, the 48 caption one
    // of 24 to 48.
    text->SetResizeTextMinSize(fontSize / 2);
    text->SetAlignment(engine::TextAnchor::MiddleCenter);
    // Words take no taps. The caption covers 380 by 100 of the 420 by 120 button, and taps there
    // must reach the button's face.
    text->SetRaycastTarget(false);
    text->SetColor(colour);
    return text;
}

// Plain pointers into the window's object tree, which owns the objects. Common sets all four
// before it returns.
struct Controls {
    engine::Image* background = nullptr;
    engine::Button* tryAgain = nullptr;
    engine::Text* caption = nullptr;
    engine::GameObject* body = nullptr;
};

// What both windows share: the holder over the whole canvas, the picture
// behind the window base, the try-again button low in the body, no back button.
Controls Common(engine::GameObject& holder, BaseUIBehaviour& window) {
    Controls controls;
    Stretch(*engine::RectTransform::Of(holder));
    engine::GameObject* picture = holder.FindChild(UIWindowTable::kHolderBackground);
    if (picture == nullptr) {
        picture = holder.CreateChild(std::string(UIWindowTable::kHolderBackground));
    }
    Centred(*picture, engine::Vector2{1926.0f, 1240.0f}, engine::Vector2{0.0f, 0.0f});
    controls.background = picture->GetComponent<engine::Image>();
    if (controls.background == nullptr) {
        controls.background = picture->AddComponent<engine::Image>();
    }
    // Under the body, the picture catches the taps the body lets through.
    controls.background->SetRaycastTarget(true);

    engine::GameObject& object = window.gameObject();
    // The reference is cleared even if the window has no back button object to switch off.
    window.backButton.Reset();
    if (engine::GameObject* back = object.FindChild(UIWindowTable::kWindowBackButton)) {
        back->SetActive(false);
    }
    controls.body = object.FindChild(UIWindowTable::kWindowBody);
    // Only a body created here is stretched; one that already exists keeps its own rectangle.
    if (controls.body == nullptr) {
        controls.body = object.CreateChild(std::string(UIWindowTable::kWindowBody));
        Stretch(*engine::RectTransform::Of(*controls.body));
    }
    engine::GameObject* button = controls.body->CreateChild("TryAgainButton");
    // With centred pivots the button spans -360 to -240 in height, the description -150 to 150 and
    // the title 190 to 310, so none of them overlap. Moving or enlarging one means checking the
    // others.
    Centred(*button, engine::Vector2{420.0f, 120.0f}, engine::Vector2{0.0f, -300.0f});
    engine::Image* face = button->AddComponent<engine::Image>();
    face->SetColor(engine::Color{0.35f, 0.7f, 0.25f, 1.0f});
    controls.tryAgain = button->AddComponent<engine::Button>();
    controls.caption = AddText(*button, "Text", engine::Vector2{380.0f, 100.0f}, engine::Vector2{0.0f, 0.0f}, 48,
                               engine::Color{1.0f, 1.0f, 1.0f, 1.0f});
    return controls;
}

}  // namespace

NoInternetUIBehaviour& ConnectivityWindowLayout::LayOutNoInternet(engine::GameObject& holder, BaseUIBehaviour& window) {
    const Controls controls = Common(holder, window);
    // The feature sits on the holder, not on the window's own object, and gets at the window
    // through baseUI. A feature already on the holder is kept and its references are replaced.
    NoInternetUIBehaviour* feature = holder.GetComponent<NoInternetUIBehaviour>();
    if (feature == nullptr) {
        feature = holder.AddComponent<NoInternetUIBehaviour>();
    }
    engine::GameObject& body = *controls.body;
    feature->titleText = AddText(body, "Title", {1200.0f, 120.0f}, {0.0f, 250.0f}, 72);
    feature->descText = AddText(body, "Description", {1200.0f, 300.0f}, {0.0f, 0.0f}, 44);
    // This pair lies exactly over Title and Description, so only one pair may be visible at a
    // time. The layout itself hides neither.
    feature->titleNotRespondingText = AddText(body, "TitleNotResponding", {1200.0f, 120.0f}, {0.0f, 250.0f}, 72);
    feature->descNotRespondingText = AddText(body, "DescriptionNotResponding", {1200.0f, 300.0f}, {0.0f, 0.0f}, 44);
    feature->tryAgainButton = controls.tryAgain;
    feature->tryAgainButtonText = controls.caption;
    feature->shadowBackground = controls.background;
    feature->backgroundTransform = &controls.background->rectTransform();
    feature->baseUI = &window;
    return *feature;
}

MaintenanceUIBehaviour& ConnectivityWindowLayout::LayOutMaintenance(engine::GameObject& holder,
                                                                    BaseUIBehaviour& window) {
    const Controls controls = Common(holder, window);
    MaintenanceUIBehaviour* feature = holder.GetComponent<MaintenanceUIBehaviour>();
    if (feature == nullptr) {
        feature = holder.AddComponent<MaintenanceUIBehaviour>();
    }
    engine::GameObject& body = *controls.body;
    // The header, the description and the button caption are the three texts that
    // CheckMaintenanceManager::ReadAnswer fills from the status file, so all three have to be set
    // here.
    feature->headerText = AddText(body, "Header", {1200.0f, 120.0f}, {0.0f, 250.0f}, 72);
    feature->descriptionText = AddText(body, "Description", {1200.0f, 300.0f}, {0.0f, 0.0f}, 44);
    feature->tryAgainButton = controls.tryAgain;
    feature->tryAgainButtonText = controls.caption;
    feature->background = controls.background;
    feature->backgroundTransform = &controls.background->rectTransform();
    feature->baseUI = &window;
    return *feature;
}

// The scene is looked up at each call. Either pointer may be null, and a null body for the current
// scene means nothing happens; the other one is not used in its place.
void ConnectivityWindowLayout::InitializeBody(BaseUIBehaviour* farm, Adventures::AdventureUIBaseWindow* adventure) {
    if (MainManager::IsOnMainScene()) {
        if (farm != nullptr) {
            farm->Initialize();
        }
    } else if (adventure != nullptr) {
        adventure->Initialize();
    }
}

// A body that is already open only gets its input back and is not shown a second time. On the main
// scene a body that is closed or still hiding goes through Show; the adventure body is judged by
// isActive alone.
void ConnectivityWindowLayout::ShowBody(BaseUIBehaviour* farm, Adventures::AdventureUIBaseWindow* adventure) {
    if (MainManager::IsOnMainScene()) {
        if (farm != nullptr) {
            // A body still leaving after try-again comes back with its own
            // show; making it interactable would let its hide run out.
            if (farm->isActive() && !farm->isHiding()) {
                farm->SetInteractable(true);
            } else {
                farm->Show();
            }
        }
    } else if (adventure != nullptr) {
        if (adventure->isActive()) {
            adventure->SetInteractable(true);
        } else {
            adventure->SetAndShow();
        }
    }
}

// Closes the body that belongs to the scene at the time of this call, which need not be the one
// ShowBody opened if the scene has changed since. There is no test for an open body, so Hide or
// Close is called on a closed one too.
void ConnectivityWindowLayout::CloseBody(BaseUIBehaviour* farm, Adventures::AdventureUIBaseWindow* adventure) {
    if (MainManager::IsOnMainScene()) {
        if (farm != nullptr) {
            farm->Hide();
        }
    } else if (adventure != nullptr) {
        adventure->Close();
    }
}
