#include "src/coop/team/CoopChatElementLook.h"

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

namespace {

using engine::Color;
using engine::kWhite;
using engine::Vector2;

constexpr Color kOwnInk{0.10f, 0.22f, 0.40f, 1.0f};
constexpr Color kOwnSecondary{0.28f, 0.42f, 0.60f, 1.0f};
constexpr Color kOtherInk{0.30f, 0.19f, 0.09f, 1.0f};
constexpr Color kOtherSecondary{0.55f, 0.40f, 0.22f, 1.0f};
constexpr Color kFrame{0.62f, 0.45f, 0.26f, 1.0f};
constexpr Color kBarBack{0.55f, 0.42f, 0.28f, 1.0f};
constexpr Color kChatVisit{0.25f, 0.55f, 0.85f, 1.0f};

constexpr Vector2 kTopLeft{0.f, 1.f};
constexpr Vector2 kTopRight{1.f, 1.f};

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

// A text of players' words: never read as markup.
engine::Text* PlainText(engine::GameObject& parent, const char* name, Vector2 anchor, Vector2 position, Vector2 size,
                        int fontSize, Color colour, engine::TextAnchor alignment) {
    engine::Text* text = BuiltInLook::AddText(parent, name, position, size, fontSize, colour);
    BuiltInLook::Place(text->gameObject(), anchor, position, size);
    text->SetSupportRichText(false);
    text->SetAlignment(alignment);
    text->SetResizeTextForBestFit(true);
    return text;
}

void DonationPanel(CoopChatElementUIBehaviour& row, engine::GameObject& object) {
    engine::GameObject* panel = object.CreateChild("RequestPanel");
    BuiltInLook::Place(*panel, {0.5f, 0.f}, {60.f, 90.f}, {1180.f, 160.f});
    row.requestPanel = panel;
    BuiltInLook::Image(*panel, "ItemBack", {-510.f, 0.f}, {144.f, 144.f}, BuiltInLook::kParchment);
    engine::Image* item = BuiltInLook::Image(*panel, "Item", {-510.f, 0.f}, {120.f, 120.f}, kWhite);
    item->SetPreserveAspect(true);
    row.requestMaterialImage = item;

    engine::Image* barn = BuiltInLook::Image(*panel, "BarnIcon", {-370.f, 40.f}, {52.f, 52.f}, kWhite);
    barn->SetSprite(MainManagerSprites::LoadSpriteIcon("coop_chat_barn"));
    barn->SetPreserveAspect(true);
    row.barnIcon = &barn->gameObject();
    engine::Image* silo = BuiltInLook::Image(*panel, "SiloIcon", {-370.f, 40.f}, {52.f, 52.f}, kWhite);
    silo->SetSprite(MainManagerSprites::LoadSpriteIcon("coop_chat_silo"));
    silo->SetPreserveAspect(true);
    row.siloIcon = &silo->gameObject();
    row.haveText = PlainText(*panel, "Have", {0.5f, 0.5f}, {-290.f, 40.f}, {100.f, 50.f}, 36, kOtherInk,
                             engine::TextAnchor::MiddleLeft);
    row.donatedText = PlainText(*panel, "Donated", {0.5f, 0.5f}, {-60.f, 40.f}, {240.f, 50.f}, 36, kOtherInk,
                                engine::TextAnchor::MiddleCenter);

    engine::Image* back = BuiltInLook::Image(*panel, "Progress", {-150.f, -35.f}, {500.f, 34.f}, kBarBack);
    engine::Image* fill = BuiltInLook::Image(back->gameObject(), "Fill", {0.f, 0.f}, {500.f, 34.f}, BuiltInLook::kGreen);
    auto* fillRect = fill->gameObject().GetComponent<engine::RectTransform>();
    fillRect->SetAnchorMin({0.f, 0.f});
    fillRect->SetAnchorMax({1.f, 1.f});
    fillRect->SetSizeDelta({0.f, 0.f});
    auto* bar = back->gameObject().AddComponent<engine::Slider>();
    bar->SetInteractable(false);
    bar->SetFillRect(fillRect);
    row.requestDonateProgress = bar;

    const BuiltInLook::StateButton donate =
        BuiltInLook::TintedButton(*panel, "DonateButton", {430.f, 0.f}, {240.f, 100.f}, BuiltInLook::kGreen);
    row.donateButton = donate.button;
    row.donateButtonText = BuiltInLook::AddText(donate.button->gameObject(), "Caption", {0.f, 0.f}, {200.f, 70.f}, 38,
                                                kWhite);
    panel->SetActive(false);
}

}  // namespace

CoopChatElementUIBehaviour& CoopChatElementLook::Build(engine::GameObject& rowObject, bool isTMPText) {
    engine::GameObject* object = &rowObject;
    if (object->GetComponent<engine::RectTransform>() == nullptr) {
        BuiltInLook::Place(*object, {0.f, 0.f}, {kRowWidth, kDefaultHeight});
    } else {
        object->GetComponent<engine::RectTransform>()->SetSizeDelta({kRowWidth, kDefaultHeight});
    }
    auto* row = object->AddComponent<CoopChatElementUIBehaviour>();
    auto* fitter = object->AddComponent<engine::LayoutElement>();
    fitter->SetPreferredWidth(kRowWidth);
    row->aspectRatioFitter = fitter;
    row->rowWidth = kRowWidth;
    row->defaultPanelAspect = kRowWidth / kDefaultHeight;
    row->largePanelAspect = kRowWidth / kRequestHeight;
    row->systemPanelAspect = kRowWidth / kEventHeight;
    auto* tap = object->AddComponent<engine::Animation>();
    tap->AddClip(kTapClip, 0.2f);
    row->tapAnimation = tap;

    engine::GameObject* main = object->CreateChild("MainPanel");
    Stretch(*main);
    row->mainPanel = main->GetComponent<engine::RectTransform>();
    engine::Image* background = BuiltInLook::Image(*main, "Background", {0.f, 0.f}, {kRowWidth, kDefaultHeight}, kWhite, true);
    Stretch(background->gameObject());
    background->SetType(engine::Image::Type::Sliced);
    row->backgroundImage = background;
    row->backgroundButton = background->gameObject().AddComponent<engine::Button>();
    row->messageNormalSprite = MainManagerSprites::LoadSpriteWindowBackground("coop_chat_message_normal");
    row->messageOwnSprite = MainManagerSprites::LoadSpriteWindowBackground("coop_chat_message_own");
    row->messageLeaderSprite = MainManagerSprites::LoadSpriteWindowBackground("coop_chat_message_leader");
    row->messageSpecialSprite = MainManagerSprites::LoadSpriteWindowBackground("coop_chat_message_special");
    row->messageOwnMainColor = kOwnInk;
    row->messageOwnSecColor = kOwnSecondary;
    row->messageOtherMainColor = kOtherInk;
    row->messageOtherSecColor = kOtherSecondary;

    engine::GameObject* frame = main->CreateChild("AvatarFrame");
    BuiltInLook::Place(*frame, kTopLeft, {75.f, -75.f}, {112.f, 112.f});
    BuiltInLook::Image(*frame, "Frame", {0.f, 0.f}, {112.f, 112.f}, kFrame);
    row->playerAvatarFrame = frame;
    engine::GameObject* avatar = frame->CreateChild("Avatar");
    BuiltInLook::Place(*avatar, {0.f, 0.f}, {98.f, 98.f});
    row->playerAvatar = avatar->AddComponent<engine::RawImage>();

    row->playerName = PlainText(*main, "Name", kTopLeft, {360.f, -35.f}, {400.f, 50.f}, 36, kOtherInk,
                                engine::TextAnchor::MiddleLeft);
    row->coopMembershipType = PlainText(*main, "Role", kTopLeft, {720.f, -35.f}, {260.f, 44.f}, 28, kOtherSecondary,
                                        engine::TextAnchor::MiddleLeft);
    row->messageTimeText = PlainText(*main, "Time", kTopRight, {-120.f, -35.f}, {200.f, 44.f}, 28, kOtherSecondary,
                                     engine::TextAnchor::MiddleRight);

    row->messagePositionDefault = {745.f, -100.f};
    row->messageSizeDeltaDefault = {1150.f, 80.f};
    row->messagePositionHelp = {620.f, -100.f};
    row->messageSizeDeltaHelp = {900.f, 80.f};
    engine::Text* message = PlainText(*main, "Message", kTopLeft, row->messagePositionDefault,
                                      row->messageSizeDeltaDefault, 34, kOtherInk, engine::TextAnchor::UpperLeft);
    if (isTMPText) {
        row->messageTMP = message;
    } else {
        row->messageTextSimple = message;
    }
    row->coopEventText = PlainText(*main, "EventText", {0.5f, 0.5f}, {0.f, 0.f}, {1300.f, 70.f}, 34, kOtherInk,
                                   engine::TextAnchor::MiddleCenter);

    const BuiltInLook::StateButton visit =
        BuiltInLook::TintedButton(*main, "VisitButton", {0.f, 0.f}, {190.f, 84.f}, kChatVisit);
    BuiltInLook::Place(visit.button->gameObject(), {1.f, 0.5f}, {-130.f, -22.f}, {200.f, 80.f});
    row->visitButton = visit.button;
    row->visitButtonText =
        BuiltInLook::AddText(visit.button->gameObject(), "Caption", {0.f, 0.f}, {170.f, 64.f}, 36, kWhite);
    visit.button->gameObject().SetActive(false);

    DonationPanel(*row, *main);
    return *row;
}
