/*
 * Turns an object into a chat row, either by building its parts or by binding parts that a
 * template already carries. Both ways meet in SetUpRow, which looks the parts up by name through
 * FindRowParts, stops if one is missing, and otherwise adds the row component and hands it the
 * parts, sizes, colours and sprites. Build runs BuildRowParts first, so the names and components
 * made there must match the ones FindRowParts asks for. The row starts with its visit button and
 * request panel hidden when built here; filling in a message is left to the row component.
 */
#include "src/coop/team/CoopChatElementLook.h"

#include <string_view>

#include "engine/core/GameObject.h"
#include "engine/scene/Animation.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "src/coop/team/CoopChatElementUIBehaviour.h"
#include "src/services/MainManagerSprites.h"
#include "src/ui/BuiltInLook.h"
#include "src/ui/TargetUIBehaviour.h"

namespace {

using engine::Color;
using engine::kWhite;
using engine::Vector2;

// Each pair is a main and a secondary ink. Built texts start in the pair for other players'
// messages, and SetUpRow gives the row both pairs to choose from.
constexpr Color kOwnInk{0.10f, 0.22f, 0.40f, 1.0f};
constexpr Color kOwnSecondary{0.28f, 0.42f, 0.60f, 1.0f};
constexpr Color kOtherInk{0.30f, 0.19f, 0.09f, 1.0f};
constexpr Color kOtherSecondary{0.55f, 0.40f, 0.22f, 1.0f};
constexpr Color kFrame{0.62f, 0.45f, 0.26f, 1.0f};
constexpr Color kBarBack{0.55f, 0.42f, 0.28f, 1.0f};
constexpr Color kChatVisit{0.25f, 0.55f, 0.85f, 1.0f};

constexpr Vector2 kTopLeft{0.f, 1.f};
constexpr Vector2 kTopRight{1.f, 1.f};
// Measured from the row's top left corner. Centred at 745 and 1150 wide, the message runs from 170
// to 1320, clear of the avatar frame that ends at 131.
constexpr Vector2 kMessagePosition{745.f, -100.f};
constexpr Vector2 kMessageSize{1150.f, 80.f};

// Makes the object cover its parent exactly and follow its size: with the anchors in opposite
// corners, a size delta of zero adds nothing to the parent's size. An object without a
// RectTransform gets one first.
void Stretch(engine::GameObject& object) {
    auto* rect = object.GetComponent<engine::RectTransform>();
    if (rect == nullptr) {
        rect = object.AddComponent<engine::RectTransform>();
    }
    rect->SetAnchorMin({0.f, 0.f});
    rect->SetAnchorMax({1.f, 1.f});
    rect->SetAnchoredPosition({0.f, 0.f});
    rect->SetSizeDelta({0.f, 0.f});
}

// --- the built-in look: the parts as the world's template lays them out ---

engine::Text* RowWordsText(engine::GameObject& parent, const char* name, Vector2 anchor, Vector2 position, Vector2 size,
                        int fontSize, Color colour, engine::TextAnchor alignment) {
    engine::Text* text = BuiltInLook::AddText(parent, name, position, size, fontSize, colour);
    // Placed a second time because AddText is given no anchor; this call ties the text to the
    // wanted one.
    BuiltInLook::Place(text->gameObject(), anchor, position, size);
    text->SetAlignment(alignment);
    // Best fit scales the font to the box, so a long name or number shrinks instead of running
    // over its neighbours.
    text->SetResizeTextForBestFit(true);
    return text;
}

// A button drawn by its face image, with a caption.
void RowFacedButton(engine::GameObject& parent, const char* name, Vector2 anchor, Vector2 position, Vector2 size,
                 Vector2 faceSize, Color colour, Vector2 captionSize, int captionFont) {
    engine::GameObject* object = parent.CreateChild(name);
    BuiltInLook::Place(*object, anchor, position, size);
    // The button gets no target graphic here. TintedFace adds it later by way of the "Face" child,
    // so built and template buttons take their tints from the same code.
    object->AddComponent<engine::Button>();
    BuiltInLook::Image(*object, "Face", {0.f, 0.f}, faceSize, colour);
    BuiltInLook::AddText(*object, "Caption", {0.f, 0.f}, captionSize, captionFont, kWhite);
}

void BuildRowDonationPanel(engine::GameObject& main) {
    engine::GameObject* panel = main.CreateChild("RequestPanel");
    // Anchored to the row's bottom edge: centred 90 above it and 160 high, the panel spans 10 to
    // 170, whatever the row's height.
    BuiltInLook::Place(*panel, {0.5f, 0.f}, {60.f, 90.f}, {1180.f, 160.f});
    BuiltInLook::Image(*panel, "ItemBack", {-510.f, 0.f}, {144.f, 144.f}, BuiltInLook::kParchment);
    BuiltInLook::Image(*panel, "Item", {-510.f, 0.f}, {120.f, 120.f}, kWhite)->SetPreserveAspect(true);
    // The barn and silo icons share one spot, so showing both would stack them.
    BuiltInLook::Image(*panel, "BarnIcon", {-370.f, 40.f}, {52.f, 52.f}, kWhite)->SetPreserveAspect(true);
    BuiltInLook::Image(*panel, "SiloIcon", {-370.f, 40.f}, {52.f, 52.f}, kWhite)->SetPreserveAspect(true);
    RowWordsText(*panel, "Have", {0.5f, 0.5f}, {-290.f, 40.f}, {100.f, 50.f}, 36, kOtherInk, engine::TextAnchor::MiddleLeft);
    RowWordsText(*panel, "Donated", {0.5f, 0.5f}, {-60.f, 40.f}, {240.f, 50.f}, 36, kOtherInk,
              engine::TextAnchor::MiddleCenter);
    // The bar runs from -400 to 100 and the donate button from 310 to 550, measured from the
    // panel's centre. The fill is stretched over the bar and becomes the slider's fill rect in
    // SetUpRow.
    engine::Image* back = BuiltInLook::Image(*panel, "Progress", {-150.f, -35.f}, {500.f, 34.f}, kBarBack);
    engine::Image* fill = BuiltInLook::Image(back->gameObject(), "Fill", {0.f, 0.f}, {500.f, 34.f}, BuiltInLook::kGreen);
    Stretch(fill->gameObject());
    RowFacedButton(*panel, "DonateButton", {0.5f, 0.5f}, {430.f, 0.f}, {240.f, 100.f}, {240.f, 100.f}, BuiltInLook::kGreen,
                {200.f, 70.f}, 38);
    // Hidden last, as an ordinary message has no request to show.
    panel->SetActive(false);
}

// Makes each part that RowParts::complete() demands, under the name FindRowParts looks for.
// Renaming a part, or leaving out its component, in one of the two functions makes SetUpRow give
// up on the row.
void BuildRowParts(engine::GameObject& row) {
    engine::GameObject* main = row.CreateChild("MainPanel");
    Stretch(*main);
    engine::Image* background =
        BuiltInLook::Image(*main, "Background", {0.f, 0.f}, {CoopChatElementLook::kRowWidth,
                                                                CoopChatElementLook::kDefaultHeight}, kWhite, true);
    // Stretched so that the background follows the row when its height changes; the size passed
    // above is only the start.
    Stretch(background->gameObject());
    // FindRowParts takes the image and the button from this same object.
    background->gameObject().AddComponent<engine::Button>();

    engine::GameObject* frame = main->CreateChild("AvatarFrame");
    BuiltInLook::Place(*frame, kTopLeft, {75.f, -75.f}, {112.f, 112.f});
    BuiltInLook::Image(*frame, "Frame", {0.f, 0.f}, {112.f, 112.f}, kFrame);
    engine::GameObject* avatar = frame->CreateChild("Avatar");
    BuiltInLook::Place(*avatar, {0.f, 0.f}, {98.f, 98.f});
    avatar->AddComponent<engine::RawImage>();

    RowWordsText(*main, "Name", kTopLeft, {360.f, -35.f}, {400.f, 50.f}, 36, kOtherInk, engine::TextAnchor::MiddleLeft);
    RowWordsText(*main, "Role", kTopLeft, {720.f, -35.f}, {260.f, 44.f}, 28, kOtherSecondary,
              engine::TextAnchor::MiddleLeft);
    RowWordsText(*main, "Time", kTopRight, {-120.f, -35.f}, {200.f, 44.f}, 28, kOtherSecondary,
              engine::TextAnchor::MiddleRight);
    RowWordsText(*main, "Message", kTopLeft, kMessagePosition, kMessageSize, 34, kOtherInk, engine::TextAnchor::UpperLeft);
    RowWordsText(*main, "EventText", {0.5f, 0.5f}, {0.f, 0.f}, {1300.f, 70.f}, 34, kOtherInk,
              engine::TextAnchor::MiddleCenter);
    RowFacedButton(*main, "VisitButton", {1.f, 0.5f}, {-130.f, -22.f}, {200.f, 80.f}, {190.f, 84.f}, kChatVisit,
                {170.f, 64.f}, 36);
    main->FindChild("VisitButton")->SetActive(false);
    BuildRowDonationPanel(*main);
}

// --- setting up the parts, from the template or the built-in look ---

engine::GameObject* RowPart(engine::GameObject* parent, std::string_view name) {
    // Passes a null parent on as a null result, so a missing part makes the lookups below it null
    // too and FindRowParts needs no check at each level.
    return parent != nullptr ? parent->FindChild(name) : nullptr;
}

template <typename T>
T* RowPartOf(engine::GameObject* parent, std::string_view name) {
    engine::GameObject* object = RowPart(parent, name);
    return object != nullptr ? object->GetComponent<T>() : nullptr;
}

// Players' words are never read as markup.
engine::Text* RowWords(engine::GameObject* parent, std::string_view name) {
    // Used for the texts that carry names, messages and counts. Button captions are fetched with
    // RowPartOf and keep their markup setting.
    engine::Text* text = RowPartOf<engine::Text>(parent, name);
    if (text != nullptr) {
        text->SetSupportRichText(false);
    }
    return text;
}

// The press and disabled tints over the button's face.
engine::Button* TintedFace(engine::GameObject* button) {
    engine::Button* control = button != nullptr ? button->GetComponent<engine::Button>() : nullptr;
    engine::Image* face = RowPartOf<engine::Image>(button, "Face");
    // Checked before anything is added, so a button without its control or face is left as it was.
    // The caller then stores null, because complete() asks for the button's object and caption but
    // not for these two.
    if (control == nullptr || face == nullptr) {
        return nullptr;
    }
    auto* target = button->AddComponent<TargetUIBehaviour>();
    control->SetTargetGraphic(target);
    target->selectable = control;
    TargetUIBehaviour::Target look;
    look.hasColor = true;
    look.graphic = face;
    look.pressedEffect.color = BuiltInLook::kPressedTint;
    look.disabledEffect.color = BuiltInLook::kDisabledTint;
    // Unmutes all five effects, though only the pressed and disabled ones are given a colour here;
    // the others keep the colour they start with.
    for (TargetUIBehaviour::Effect* effect :
         {&look.normalEffect, &look.selectedEffect, &look.highlightedEffect, &look.pressedEffect,
          &look.disabledEffect}) {
        effect->mute = false;
    }
    // Added once it is filled in, since push_back takes the values as they stand at that moment.
    target->targets.push_back(look);
    return control;
}

// The parts of one row as found by name, borrowed from the object tree and not owned. It lives
// only for the length of SetUpRow.
struct RowParts {
    engine::GameObject* main = nullptr;
    engine::Image* background = nullptr;
    engine::Button* backgroundButton = nullptr;
    engine::GameObject* frame = nullptr;
    engine::RawImage* avatar = nullptr;
    engine::Text *name = nullptr, *role = nullptr, *time = nullptr, *message = nullptr, *eventText = nullptr;
    engine::GameObject* visit = nullptr;
    engine::Text* visitCaption = nullptr;
    engine::GameObject* panel = nullptr;
    engine::Image* item = nullptr;
    engine::GameObject *barn = nullptr, *silo = nullptr;
    engine::Text *have = nullptr, *donated = nullptr;
    engine::Image* progress = nullptr;
    engine::RectTransform* fill = nullptr;
    engine::GameObject* donate = nullptr;
    engine::Text* donateCaption = nullptr;

    // All or nothing: one missing part rejects the row, so SetUpRow can use the parts after this
    // check without testing them again.
    bool complete() const {
        return main && background && backgroundButton && frame && avatar && name && role && time && message &&
               eventText && visit && visitCaption && panel && item && barn && silo && have && donated && progress &&
               fill && donate && donateCaption;
    }
};

// Walks down from the row level by level: the main panel, then its children, then the children of
// the frame, the buttons, the request panel and the bar. A missing part is left null and is
// reported by complete(), not here.
RowParts FindRowParts(engine::GameObject& row) {
    RowParts p;
    p.main = RowPart(&row, "MainPanel");
    p.background = RowPartOf<engine::Image>(p.main, "Background");
    p.backgroundButton = RowPartOf<engine::Button>(p.main, "Background");
    p.frame = RowPart(p.main, "AvatarFrame");
    p.avatar = RowPartOf<engine::RawImage>(p.frame, "Avatar");
    p.name = RowWords(p.main, "Name");
    p.role = RowWords(p.main, "Role");
    p.time = RowWords(p.main, "Time");
    p.message = RowWords(p.main, "Message");
    p.eventText = RowWords(p.main, "EventText");
    p.visit = RowPart(p.main, "VisitButton");
    p.visitCaption = RowPartOf<engine::Text>(p.visit, "Caption");
    p.panel = RowPart(p.main, "RequestPanel");
    p.item = RowPartOf<engine::Image>(p.panel, "Item");
    p.barn = RowPart(p.panel, "BarnIcon");
    p.silo = RowPart(p.panel, "SiloIcon");
    p.have = RowWords(p.panel, "Have");
    p.donated = RowWords(p.panel, "Donated");
    p.progress = RowPartOf<engine::Image>(p.panel, "Progress");
    // The bar is held as an image, so its object can be asked for only when the image was found.
    engine::GameObject* fill = RowPart(p.progress != nullptr ? &p.progress->gameObject() : nullptr, "Fill");
    p.fill = fill != nullptr ? fill->GetComponent<engine::RectTransform>() : nullptr;
    p.donate = RowPart(p.panel, "DonateButton");
    p.donateCaption = RowPartOf<engine::Text>(p.donate, "Caption");
    return p;
}

// Does nothing for an object without an image, which can occur in a template because complete()
// asks for the icon objects alone.
void SetRowIcon(engine::GameObject* object, const char* icon) {
    if (engine::Image* image = object != nullptr ? object->GetComponent<engine::Image>() : nullptr) {
        image->SetSprite(MainManagerSprites::LoadSpriteIcon(icon));
    }
}

// Binds the found parts to a new row component, or returns null when a part is missing. A rejected
// object gets no new component, though the texts that were found have had rich text switched off
// already. The object must have a RectTransform, which Build and Bind both see to.
CoopChatElementUIBehaviour* SetUpRow(engine::GameObject& object, bool isTMPText) {
    const RowParts p = FindRowParts(object);
    if (!p.complete()) {
        return nullptr;
    }
    using Look = CoopChatElementLook;
    engine::RectTransform::Of(object)->SetSizeDelta({Look::kRowWidth, Look::kDefaultHeight});
    auto* row = object.AddComponent<CoopChatElementUIBehaviour>();
    auto* fitter = object.AddComponent<engine::LayoutElement>();
    fitter->SetPreferredWidth(Look::kRowWidth);
    row->aspectRatioFitter = fitter;
    row->rowWidth = Look::kRowWidth;
    // Aspects are width over height, so a taller row has a smaller one: a row of 1400 by 200 would
    // give 7, and one of 1400 by 350 would give 4. The width stays the same in all three.
    row->defaultPanelAspect = Look::kRowWidth / Look::kDefaultHeight;
    row->largePanelAspect = Look::kRowWidth / Look::kRequestHeight;
    row->systemPanelAspect = Look::kRowWidth / Look::kEventHeight;
    auto* tap = object.AddComponent<engine::Animation>();
    tap->AddClip(Look::kTapClip, 0.2f);
    row->tapAnimation = tap;

    row->mainPanel = p.main->GetComponent<engine::RectTransform>();
    // Sliced drawing keeps the sprite's borders undistorted while the row takes on different
    // heights.
    p.background->SetType(engine::Image::Type::Sliced);
    row->backgroundImage = p.background;
    row->backgroundButton = p.backgroundButton;
    row->messageNormalSprite = MainManagerSprites::LoadSpriteWindowBackground("coop_chat_message_normal");
    row->messageOwnSprite = MainManagerSprites::LoadSpriteWindowBackground("coop_chat_message_own");
    row->messageLeaderSprite = MainManagerSprites::LoadSpriteWindowBackground("coop_chat_message_leader");
    row->messageSpecialSprite = MainManagerSprites::LoadSpriteWindowBackground("coop_chat_message_special");
    row->messageOwnMainColor = kOwnInk;
    row->messageOwnSecColor = kOwnSecondary;
    row->messageOtherMainColor = kOtherInk;
    row->messageOtherSecColor = kOtherSecondary;

    row->playerAvatarFrame = p.frame;
    row->playerAvatar = p.avatar;
    row->playerName = p.name;
    row->coopMembershipType = p.role;
    row->messageTimeText = p.time;
    // The same constants that BuildRowParts places the message with, so going back to the default
    // restores the built layout. A template row gets these values too, not the ones it came with.
    row->messagePositionDefault = kMessagePosition;
    row->messageSizeDeltaDefault = kMessageSize;
    // Keeps the left edge and gives up room on the right: 620 - 450 = 170, as with the default 745
    // - 575 = 170, but the text ends at 1070 instead of 1320.
    row->messagePositionHelp = {620.f, -100.f};
    row->messageSizeDeltaHelp = {900.f, 80.f};
    // The same text goes into one of two fields, and the flag decides which; the other is not set
    // here.
    if (isTMPText) {
        row->messageTMP = p.message;
    } else {
        row->messageTextSimple = p.message;
    }
    row->coopEventText = p.eventText;
    row->visitButton = TintedFace(p.visit);
    row->visitButtonText = p.visitCaption;

    row->requestPanel = p.panel;
    row->requestMaterialImage = p.item;
    SetRowIcon(p.barn, "coop_chat_barn");
    SetRowIcon(p.silo, "coop_chat_silo");
    row->barnIcon = p.barn;
    row->siloIcon = p.silo;
    row->haveText = p.have;
    row->donatedText = p.donated;
    auto* bar = p.progress->gameObject().AddComponent<engine::Slider>();
    // The slider only displays progress, so the player cannot drag it.
    bar->SetInteractable(false);
    bar->SetFillRect(p.fill);
    row->requestDonateProgress = bar;
    row->donateButton = TintedFace(p.donate);
    row->donateButtonText = p.donateCaption;
    return row;
}

}  // namespace

// Expects an object without row parts, since the parts are created with no look at what is there.
// The result is dereferenced unchecked, which holds as long as BuildRowParts makes all that
// complete() asks for.
CoopChatElementUIBehaviour& CoopChatElementLook::Build(engine::GameObject& rowObject, bool isTMPText) {
    // An object that already has a RectTransform keeps its place; its size is set in SetUpRow
    // either way.
    if (rowObject.GetComponent<engine::RectTransform>() == nullptr) {
        BuiltInLook::Place(rowObject, {0.f, 0.f}, {kRowWidth, kDefaultHeight});
    }
    BuildRowParts(rowObject);
    return *SetUpRow(rowObject, isTMPText);
}

// Takes over a template's parts and creates none of its own. Null means that the object has no
// RectTransform, is already a row, or lacks a part; the second test keeps a repeated call from
// adding the row's components twice.
CoopChatElementUIBehaviour* CoopChatElementLook::Bind(engine::GameObject& rowObject, bool isTMPText) {
    if (rowObject.GetComponent<engine::RectTransform>() == nullptr ||
        rowObject.GetComponent<CoopChatElementUIBehaviour>() != nullptr) {
        return nullptr;
    }
    return SetUpRow(rowObject, isTMPText);
}
