/*
 * Builds the object trees for task rows, reward slots and quest cards, and returns each one's
 * behaviour with its references already filled in. TaskRow and CardTaskRow both start from
 * RowBase, which derives the shared layout from the row's size and icon side; TaskRow then adds
 * its buttons and the ruby skip. No quest data is read here, so texts and icons wait for the
 * behaviours to be given a task, item or quest. Positions inside a row are measured from its
 * centre, so left and down are negative.
 */
#include "src/features/quests/QuestWindowLook.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "src/bank/RubyApproveBehaviour.h"
#include "src/features/quests/QuestElementUIBehaviour.h"
#include "src/features/quests/QuestsElementUIBehaviour.h"
#include "src/ui/ItemCountElementUIBehaviour.h"

namespace {

using engine::Vector2;

// The parts both kinds of rows share: paper, icon with its loading mark,
// the two texts and the tick.
QuestElementUIBehaviour& RowBase(engine::GameObject& parent, const std::string& name, Vector2 position, Vector2 size,
                                 float iconSide, Vector2 textCentre, float textWidth, int fontSize) {
    engine::GameObject* object = parent.CreateChild(name);
    BuiltInLook::Place(*object, position, size);
    auto* row = object->AddComponent<QuestElementUIBehaviour>();
    BuiltInLook::Image(*object, "Paper", {0.0f, 0.0f}, size, BuiltInLook::kPaper);
    // Puts the icon's left edge 14 units inside the row's left edge. The 860 wide row with a 120
    // icon gives -430 + 60 + 14 = -356; the 360 wide card row with an 80 icon gives -180 + 40 + 14
    // = -126.
    const float iconX = -size.x * 0.5f + iconSide * 0.5f + 14.0f;
    row->taskIcon = BuiltInLook::Image(*object, "Icon", {iconX, 0.0f}, {iconSide, iconSide}, QuestWindowLook::kWhite);
    engine::Image* loading =
        BuiltInLook::Image(*object, "Loading", {iconX, 0.0f}, {iconSide * 0.4f, iconSide * 0.4f}, QuestWindowLook::kDivider);
    // The loading mark lies on the icon's centre, so it starts hidden. The row keeps the object,
    // not the image, to switch the whole mark on and off.
    loading->gameObject().SetActive(false);
    row->loadingImageGO = &loading->gameObject();
    // Two lines of 36% of the row's height stand 0.55 of a line above and below the text centre.
    // In a 150 high row they are 54 high at +29.7 and -29.7, which leaves a 5.4 gap; changing one
    // factor alone can make them overlap.
    const float lineHeight = size.y * 0.36f;
    row->descriptionText = BuiltInLook::AddText(*object, "Description", {textCentre.x, textCentre.y + lineHeight * 0.55f},
                                                {textWidth, lineHeight}, fontSize, BuiltInLook::kInk);
    row->progressText = BuiltInLook::AddText(*object, "Progress", {textCentre.x, textCentre.y - lineHeight * 0.55f},
                                             {textWidth, lineHeight}, fontSize, BuiltInLook::kTitleInk);
    // The tick sits on the icon's lower right corner, clear of the texts.
    const float tickSide = iconSide * 0.42f;
    engine::Image* tick = BuiltInLook::Image(*object, "Tick", {iconX + iconSide * 0.38f, -iconSide * 0.32f},
                                             {tickSide, tickSide}, BuiltInLook::kGreen);
    BuiltInLook::SetIcon(tick, "tool_apply");
    row->completeTick = &tick->gameObject();
    return *row;
}

// Returns the button and hands its caption back through the reference, so the caller can store
// both on the row in one statement. The caption box is 16 narrower and 10 lower than the button:
// 154 by 70 for a 170 by 80 one.
engine::Button* CaptionButton(engine::GameObject& parent, const std::string& name, Vector2 position, Vector2 size,
                              engine::Color colour, engine::Ref<engine::Text>& caption) {
    engine::Button* button = BuiltInLook::Button(parent, name, position, size, colour);
    caption = BuiltInLook::AddText(button->gameObject(), "Caption", {0.0f, 0.0f}, {size.x - 16.0f, size.y - 10.0f}, 32,
                                   QuestWindowLook::kWhite);
    return button;
}

}  // namespace

// Across the row the text ends at x 80, the show and home buttons span 85 to 255 and the skip
// spans 265 to 415, inside the half width of 430. Widening one of them means moving its
// neighbours.
QuestElementUIBehaviour& QuestWindowLook::TaskRow(engine::GameObject& parent, const std::string& name,
                                                  Vector2 position) {
    QuestElementUIBehaviour& row = RowBase(parent, name, position, kRowSize, 120.0f, {-120.0f, 0.0f}, 400.0f, 34);
    engine::GameObject& object = row.gameObject();
    // Both buttons take the same rectangle, so showing them together would stack them.
    row.showButton = CaptionButton(object, "ShowButton", {170.0f, 0.0f}, {170.0f, 80.0f}, kGreen, row.showButtonText);
    row.homeButton = CaptionButton(object, "HomeButton", {170.0f, 0.0f}, {170.0f, 80.0f}, kBlue, row.homeButtonText);
    engine::Button* skip = BuiltInLook::Button(object, "SkipButton", {340.0f, 0.0f}, {150.0f, 96.0f}, kRuby);
    // The approval behaviour sits on the skip button's own object and is given both that button
    // and the overlay it arms. The row keeps a reference as well, through which ResetTaskApprovals
    // puts the skip back to its first tap.
    auto* approve = skip->gameObject().AddComponent<RubyApproveBehaviour>();
    approve->button = skip;
    // Brighter while armed: the next tap spends.
    engine::Image* armed = BuiltInLook::Image(skip->gameObject(), "Armed", {0.0f, 0.0f}, {150.0f, 96.0f},
                                              {1.0f, 0.45f, 0.55f, 1.0f});
    armed->gameObject().SetActive(false);
    approve->approveObject = &armed->gameObject();
    row.skipTextButtonText = BuiltInLook::AddText(skip->gameObject(), "Label", {0.0f, 24.0f}, {140.0f, 36.0f}, 26, kWhite);
    row.skipPriceButtonText =
        BuiltInLook::AddText(skip->gameObject(), "Price", {-22.0f, 0.0f}, {90.0f, 56.0f}, 40, kWhite);
    engine::Image* ruby = BuiltInLook::Image(skip->gameObject(), "Ruby", {40.0f, 0.0f}, {44.0f, 44.0f}, kWhite);
    // SetIcon reports whether the icon could be set. When it could not, the plain white image is
    // tinted pale pink, so it still stands out on the button beside the price.
    if (!BuiltInLook::SetIcon(ruby, "ruby")) {
        ruby->SetColor({1.0f, 0.80f, 0.85f, 1.0f});
    }
    row.rubyApproveBehaviour = approve;
    return row;
}

// The show, home and skip references stay unset on a card row, so code that handles both kinds of
// rows has to test them before use.
QuestElementUIBehaviour& QuestWindowLook::CardTaskRow(engine::GameObject& parent, const std::string& name,
                                                      Vector2 position) {
    return RowBase(parent, name, position, kCardRowSize, 80.0f, {40.0f, 0.0f}, 250.0f, 26);
}

ItemCountElementUIBehaviour& QuestWindowLook::RewardSlot(engine::GameObject& parent, const std::string& name,
                                                         Vector2 position) {
    // The icon spans y -38 to 82 and the count -94 to -46, so both fit the 200 high paper with 8
    // units between them.
    engine::GameObject* object = parent.CreateChild(name);
    BuiltInLook::Place(*object, position, {170.0f, 200.0f});
    BuiltInLook::Image(*object, "Paper", {0.0f, 0.0f}, {170.0f, 200.0f}, kPaper);
    auto* slot = object->AddComponent<ItemCountElementUIBehaviour>();
    slot->itemImage = BuiltInLook::Image(*object, "Icon", {0.0f, 22.0f}, {120.0f, 120.0f}, kWhite);
    slot->countText = BuiltInLook::AddText(*object, "Count", {0.0f, -70.0f}, {160.0f, 48.0f}, 36, kInk);
    return *slot;
}

// The root is 40 wider than the body, which leaves a 20 unit strip on each side of the paper for
// the transparent catcher. The behaviour sits on the root, so the scaling it applies there grows
// the whole card.
QuestsElementUIBehaviour& QuestWindowLook::Card(engine::GameObject& holder) {
    engine::GameObject* root = holder.CreateChild("QuestCard");
    BuiltInLook::Place(*root, {0.0f, 1.0f}, {0.0f, 0.0f}, {kCardSize.x + 40.0f, kCardSize.y});
    // Transparent, to take the taps between the cards' papers.
    auto* catcher = root->AddComponent<engine::Image>();
    catcher->SetColor({1.0f, 1.0f, 1.0f, 0.0f});
    auto* card = root->AddComponent<QuestsElementUIBehaviour>();
    engine::GameObject* body = root->CreateChild("Body");
    BuiltInLook::Place(*body, {0.0f, 0.0f}, kCardSize);
    engine::Button* paper = BuiltInLook::Button(*body, "Paper", {0.0f, 0.0f}, kCardSize, kPaper);
    card->button = paper;
    // What the paper shows lies on it: a tap on the portrait or a line
    // reaches the paper's button, also while a pointer at the card makes
    // them take taps.
    engine::GameObject& face = paper->gameObject();
    card->characterImage = BuiltInLook::Image(face, "Portrait", {0.0f, 180.0f}, {200.0f, 200.0f}, kWhite);
    card->titleText = BuiltInLook::AddText(face, "Title", {0.0f, 38.0f}, {360.0f, 44.0f}, 32, kTitleInk);
    engine::GameObject* tasks = face.CreateChild("Tasks");
    BuiltInLook::Place(*tasks, {0.0f, -140.0f}, {kCardRowSize.x, kCardRowSize.y * 3.0f + 16.0f});
    // Rows run from top to bottom at a pitch of 96 + 8 = 104, giving y 104, 0 and -104. Together
    // they fill the panel's height of 96 * 3 + 16 = 304 exactly. The returned rows are not kept:
    // the card's Initialize finds them again under tasksPanel, so they have to stay its children.
    for (int i = 0; i < 3; ++i) {
        CardTaskRow(*tasks, "Task" + std::to_string(i), {0.0f, (1.0f - static_cast<float>(i)) * (kCardRowSize.y + 8.0f)});
    }
    card->tasksPanel = tasks;
    // Stands in the same place as the tasks. Both panels are left active here; OnVirtualNumberSet
    // shows one and hides the other once a quest is bound.
    engine::GameObject* done = face.CreateChild("Completed");
    BuiltInLook::Place(*done, {0.0f, -140.0f}, {kCardRowSize.x, kCardRowSize.y * 3.0f});
    card->completedText = BuiltInLook::AddText(*done, "Text", {0.0f, 60.0f}, {340.0f, 70.0f}, 48, kTitleInk);
    engine::Button* claim = BuiltInLook::Button(*done, "ClaimButton", {0.0f, -60.0f}, {280.0f, 90.0f}, kGreen);
    card->claimButton = claim;
    card->claimButtonText = BuiltInLook::AddText(claim->gameObject(), "Caption", {0.0f, 0.0f}, {260.0f, 80.0f}, 38, kWhite);
    card->completedPanel = done;
    // A card whose curve value is 1 is drawn 0.08 above its default scale, so 1.08 for a default
    // of 1.
    card->inc = 0.08f;
    return *card;
}
