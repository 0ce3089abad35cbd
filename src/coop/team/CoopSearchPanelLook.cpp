/*
 * Builds the search tab's widgets in code and hands them to the behaviour that drives them. Build
 * puts the query field and its two buttons on one bar, stores them in the search object's
 * references, then creates the scroll list below with CoopRow as the maker of its rows. CoopRow
 * likewise fills the references of the row component it adds. Nothing here reacts to input or
 * loads data.
 */
#include "src/coop/team/CoopSearchPanelLook.h"

#include <string>

#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Text.h"
#include "src/coop/team/CoopSearchPanelElementUIBehaviour.h"
#include "src/coop/team/CoopSearchPanelUIBehaviour.h"
#include "src/coop/team/CoopUnlockedWindowLook.h"
#include "src/services/LocalizationManager.h"
#include "src/ui/BuiltInLook.h"
#include "src/ui/ScrollRectUIBehaviour.h"

namespace {

using engine::Vector2;
using SearchLook = CoopSearchPanelLook;
using engine::kWhite;

// Child positions count from the row's left edge: with a width of 1440, left is -720, so the logo
// is centred at -650 and spans -696 to -604, inside the paper that starts at -710.
engine::GameObject* CoopRow(engine::GameObject& holder) {
    const Vector2 size = SearchLook::kRowSize;
    engine::GameObject* root = holder.CreateChild("Coop");
    BuiltInLook::Place(*root, {0.0f, 1.0f}, {0.0f, 0.0f}, size);
    auto* row = root->AddComponent<CoopSearchPanelElementUIBehaviour>();
    BuiltInLook::Image(*root, "Paper", {0.0f, 0.0f}, {size.x - 20.0f, size.y - 12.0f}, BuiltInLook::kPaper, true);
    root->AddComponent<engine::Button>();
    const float left = -size.x * 0.5f;
    row->logoImage = BuiltInLook::Image(*root, "Logo", {left + 70.0f, 0.0f}, {92.0f, 92.0f}, kWhite);
    row->titleText = BuiltInLook::AddText(*root, "Title", {left + 420.0f, 0.0f}, {520.0f, 60.0f}, 40,
                                          BuiltInLook::kTitleInk);
    engine::Image* language = BuiltInLook::Image(*root, "Language", {left + 830.0f, 0.0f}, {200.0f, 60.0f},
                                                 CoopUnlockedWindowLook::kBlue);
    BuiltInLook::AddText(language->gameObject(), "Name", {0.0f, 0.0f}, {184.0f, 48.0f}, 30, kWhite);
    // The row keeps the badge's object, not its image, so switching it off takes the name inside
    // with it.
    row->languageIcon = &language->gameObject();
    row->coopType = BuiltInLook::AddText(*root, "Type", {left + 1050.0f, 0.0f}, {200.0f, 56.0f}, 34,
                                         BuiltInLook::kInk);
    row->membersText = BuiltInLook::AddText(*root, "Members", {left + 1230.0f, 0.0f}, {140.0f, 56.0f}, 34,
                                            BuiltInLook::kInk);
    engine::Image* star = BuiltInLook::Image(*root, "LevelStar", {left + 1370.0f, 0.0f}, {84.0f, 84.0f}, kWhite);
    BuiltInLook::SetIcon(star, "hud_level");
    row->lvlText = BuiltInLook::AddText(star->gameObject(), "Level", {0.0f, -2.0f}, {70.0f, 40.0f}, 28,
                                        BuiltInLook::kInk);
    return root;
}

// The caption is a child of the button and smaller by a fixed margin: a 260 by 88 button gets a
// 240 by 76 caption.
engine::Button* CaptionedButton(engine::GameObject& parent, const std::string& name, Vector2 position, Vector2 size,
                                engine::Color colour, const char* key) {
    engine::Button* button = BuiltInLook::TintedButton(parent, name, position, size, colour).button;
    engine::Text* caption = BuiltInLook::AddText(button->gameObject(), "Caption", {0.0f, 0.0f},
                                                 {size.x - 20.0f, size.y - 12.0f}, 34, kWhite);
    BuiltInLook::SetText(caption, LocalizationManager::GetText(key));
    return button;
}

}  // namespace

void CoopSearchPanelLook::Build(engine::GameObject& panel, CoopSearchPanelUIBehaviour& search) {
    const float barY = 195.0f;
    // Shares the field's centre but is 12 units larger both ways, which leaves a 6-unit border
    // around it.
    BuiltInLook::Image(panel, "FieldFrame", {-200.0f, barY}, {812.0f, 88.0f}, BuiltInLook::kTitleInk);
    engine::Image* face = BuiltInLook::Image(panel, "Field", {-200.0f, barY}, {800.0f, 76.0f}, kWhite, true);
    auto* field = face->gameObject().AddComponent<engine::InputField>();
    field->SetCharacterLimit(24);
    engine::Text* typed = BuiltInLook::AddText(face->gameObject(), "Text", {0.0f, 0.0f}, {760.0f, 60.0f}, 38,
                                               BuiltInLook::kInk);
    // CoopSearchPanelUIBehaviour::Initialize finds this child by its name to give it the localised
    // hint, so the name must stay the same in both places.
    BuiltInLook::AddText(face->gameObject(), "Placeholder", {0.0f, 0.0f}, {760.0f, 60.0f}, 32,
                         {0.55f, 0.48f, 0.40f, 1.0f});
    field->SetTextComponent(typed);
    search.inputField = field;
    search.applyButton = CaptionedButton(panel, "ApplyButton", {380.0f, barY}, {260.0f, 88.0f}, BuiltInLook::kGreen,
                                         "COOP_WINDOW_SEARCH_APPLY_BUTTON");
    // Sits exactly where the apply button does; UpdateInputFieldButtons shows one of the two at a
    // time.
    search.cancelButton = CaptionedButton(panel, "CancelButton", {380.0f, barY}, {260.0f, 88.0f},
                                          CoopUnlockedWindowLook::kRed, "COOP_WINDOW_SEARCH_CANCEL_BUTTON");
    // 195 - 70 - 280 puts the list's centre at -155 and its top edge at 125, clear of the buttons'
    // lower edge at 151.
    const float listY = barY - 70.0f - kListView.y * 0.5f;
    // 560 / 112 gives 5 rows in view; the added 0.5 rounds to the nearest whole, so a quotient
    // just under 5 is not cut to 4.
    search.mainScrollRect = &BuiltInLook::ScrollList(panel, "Coops", {0.0f, listY}, kListView, false,
                                                     {1, static_cast<int>(kListView.y / kRowSize.y + 0.5f)}, CoopRow);
}
