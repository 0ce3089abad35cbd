/*
 * Builds the widgets of three panels in code: the paged help, the notice for when there is no
 * event, and the loading message. Each builder adds its behaviour component to the given panel,
 * lays a card of one common size on it, and stores the created texts and buttons in the
 * component's fields. The builders only create and wire up: the help chapters and the no-event
 * texts are filled in elsewhere, while the loading text is set here.
 */
#include "src/coop/event/CoopEventHelpPanelsLook.h"

#include <string>

#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/HorizontalLayoutGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "src/coop/event/CoopEventHelpInfoPanelUIBehaviour.h"
#include "src/coop/event/CoopEventHelpers.h"
#include "src/coop/event/CoopEventLoadingUIBehaviour.h"
#include "src/coop/event/CoopEventNoEventPanelUIBehaviour.h"
#include "src/services/LocalizationManager.h"
#include "src/ui/TargetUIBehaviour.h"

namespace {

using coop_event::kAreaY;
using engine::Vector2;
using engine::kWhite;
constexpr engine::Color kDot{0.62f, 0.52f, 0.40f, 1.0f};
constexpr engine::Color kDotSelected{0.16f, 0.68f, 0.90f, 1.0f};
// Shared by all three panels. The help arrows and the dot row are placed from it, but the other
// contents use fixed offsets, so a new size means checking those by hand.
constexpr Vector2 kCard{1260.0f, 600.0f};

engine::Image* Card(engine::GameObject& panel) {
    return BuiltInLook::Image(panel, "Card", {0.0f, kAreaY}, kCard, BuiltInLook::kPaper);
}

// A text that wraps over several lines inside its box, shrinking to fit.
engine::Text* Paragraph(engine::GameObject& parent, const std::string& name, Vector2 position, Vector2 size,
                        int fontSize) {
    engine::Text* text = BuiltInLook::AddText(parent, name, position, size, fontSize, BuiltInLook::kInk);
    text->SetHorizontalOverflow(engine::HorizontalWrapMode::Wrap);
    return text;
}

// An arrow button on a round background the league tints.
engine::Button* Arrow(engine::GameObject& parent, const std::string& name, float x, const char* icon,
                      engine::Ref<engine::Image>& background) {
    // The arrow hangs on the panel, not on the card, and uses the card's own height kAreaY to stay
    // level with its middle.
    BuiltInLook::StateButton arrow = BuiltInLook::TintedButton(parent, name, {x, kAreaY}, {110.0f, 110.0f}, kWhite);
    // Handed out separately because the league tint goes on this face; the icon is its own image
    // and stays white.
    background = arrow.face;
    engine::Image* glyph = BuiltInLook::Image(arrow.button->gameObject(), "Icon", {0.0f, 0.0f}, {80.0f, 80.0f}, kWhite);
    BuiltInLook::SetIcon(glyph, icon);
    return arrow.button;
}

}  // namespace

// Has to run before the component's Initialize, which reads the dots panel and both buttons set
// here.
CoopEventHelpInfoPanelUIBehaviour* CoopEventHelpPanelsLook::BuildHelp(engine::GameObject& panel) {
    auto* help = panel.AddComponent<CoopEventHelpInfoPanelUIBehaviour>();
    engine::Image* card = Card(panel);
    help->titleText = AddText(card->gameObject(), "Title", {0.0f, 230.0f}, {1100.0f, 80.0f}, 50, kTitleInk);
    // Heights on the card: the title covers 190 to 270 and this box -190 to 170, which leaves the
    // dot row around -250 free.
    help->descText = Paragraph(card->gameObject(), "Description", {0.0f, -10.0f}, {1120.0f, 360.0f}, 38);
    // Half the card is 630, so the arrows are centred at -710 and 710; being 110 wide, they stand
    // 25 clear of its edges.
    help->prevButton = Arrow(panel, "PrevButton", -kCard.x * 0.5f - 80.0f, "ui_coop_event_help_prev", help->prevButtonBackground);
    help->nextButton = Arrow(panel, "NextButton", kCard.x * 0.5f + 80.0f, "ui_coop_event_help_next", help->nextButtonBackground);

    engine::GameObject* dots = card->gameObject().CreateChild("DotsPanel");
    // Each dot takes 44: its own 28 plus the spacing of 16 set below. Changing either number means
    // changing this width too.
    Place(*dots, {0.0f, -kCard.y * 0.5f + 50.0f}, {kDots * 44.0f, 36.0f});
    auto* row = dots->AddComponent<engine::HorizontalLayoutGroup>();
    row->SetSpacing(16.0f);
    row->SetChildAlignment(engine::TextAnchor::MiddleCenter);
    // With control and expansion off, the row leaves the dots at 28 by 28 and packs them in the
    // middle instead of stretching them across its width.
    row->SetChildControlWidth(false);
    row->SetChildControlHeight(false);
    row->SetChildForceExpandWidth(false);
    row->SetChildForceExpandHeight(false);
    for (int k = 0; k < kDots; ++k) {
        engine::Image* dot = Image(*dots, "Dot" + std::to_string(k), {0.0f, 0.0f}, {28.0f, 28.0f}, kWhite);
        ColourStates(dot->gameObject(), *dot, kDot, kDotSelected);
    }
    help->dotsPanel = dots;
    return help;
}

CoopEventNoEventPanelUIBehaviour* CoopEventHelpPanelsLook::BuildNoEvent(engine::GameObject& panel) {
    auto* noEvent = panel.AddComponent<CoopEventNoEventPanelUIBehaviour>();
    engine::Image* card = Card(panel);
    engine::Image* boat = Image(card->gameObject(), "Picture", {0.0f, 150.0f}, {200.0f, 200.0f}, kWhite);
    SetIcon(boat, "ui_coop_event_no_event");
    noEvent->descriptionText = Paragraph(card->gameObject(), "Description", {0.0f, -60.0f}, {1100.0f, 180.0f}, 42);
    // Centred 250 to either side and 420 wide, the two buttons leave a gap of 80 between them.
    noEvent->showResultsButton = CaptionedButton(card->gameObject(), "ShowResultsButton", {-250.0f, -220.0f},
                                                 {420.0f, 96.0f}, kGreen, 36);
    noEvent->changeStatusButton = CaptionedButton(card->gameObject(), "ChangeStatusButton", {250.0f, -220.0f},
                                                  {420.0f, 96.0f}, kBadge, 36);
    return noEvent;
}

CoopEventLoadingUIBehaviour* CoopEventHelpPanelsLook::BuildLoading(engine::GameObject& panel) {
    auto* loading = panel.AddComponent<CoopEventLoadingUIBehaviour>();
    engine::Image* card = Card(panel);
    engine::Image* buoy = Image(card->gameObject(), "Picture", {0.0f, 90.0f}, {160.0f, 160.0f}, kWhite);
    SetIcon(buoy, "ui_coop_event_help");
    loading->descriptionText = AddText(card->gameObject(), "Description", {0.0f, -80.0f}, {1100.0f, 90.0f}, 46,
                                       kTitleInk);
    // Looked up once, while building, so a later change of language does not reach this text
    // through here.
    SetText(loading->descriptionText.Get(), LocalizationManager::GetText("COOP_EVENT_WINDOW_LOADING_TEXT"));
    return loading;
}
