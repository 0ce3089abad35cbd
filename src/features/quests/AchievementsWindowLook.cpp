/*
 * Builds the parts of a window in code: tabs, scroll lists and the rows those lists are made of.
 * List picks a row builder and a grid for it and passes both to the shared scroll list. Each row
 * builder creates a child under the holder it gets, adds the element component and stores the
 * images and texts it makes in that component's references. No player data is read here, so rows
 * come out without any until their components fill them. Offsets are worked out from the sizes in
 * the look's header, so a changed size there moves the columns here.
 */
#include "src/features/quests/AchievementsWindowLook.h"

#include <memory>

#include "engine/assets/AnimationClip.h"
#include "engine/core/GameObject.h"
#include "engine/scene/Animation.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/RectMask2D.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "src/features/quests/AchievementTabUIBehaviour.h"
#include "src/features/quests/AchievementsElementUIBehaviour.h"
#include "src/features/quests/PlayerStatElementUIBehaviour.h"
#include "src/features/quests/RankElementUIBehaviour.h"
#include "src/features/quests/TrophiesElementUIBehaviour.h"
#include "src/ui/CountUIBehaviour.h"
#include "src/ui/ItemCountElementUIBehaviour.h"
#include "src/ui/ScrollRectUIBehaviour.h"
#include "src/ui/TargetUIBehaviour.h"

namespace {

using engine::kWhite;
using engine::Vector2;
using Look = AchievementsWindowLook;
// AchievementRow places the slots from -120 in steps of 120 inside a box 360 wide, so three of
// them are centred; another count needs a new start offset and box width too.
constexpr int kAchievementRewardSlots = 3;

// The track object itself carries the slider and the counter, and only the fill and the text are
// children. The returned counter holds both the slider and the text, so the caller needs to keep
// just this one reference.
CountUIBehaviour& Bar(engine::GameObject& parent, Vector2 position, Vector2 size) {
    engine::Image* track = BuiltInLook::Image(parent, "ProgressBar", position, size, Look::kTrack);
    engine::GameObject& barObject = track->gameObject();
    auto* bar = barObject.AddComponent<engine::Slider>();
    engine::GameObject* fillObject = barObject.CreateChild("Fill");
    // Anchors at opposite corners with a zero size delta make the fill cover its whole parent, so
    // it follows the track's size without numbers of its own.
    engine::RectTransform& fill = *engine::RectTransform::Of(*fillObject);
    fill.SetAnchorMin({0.0f, 0.0f});
    fill.SetAnchorMax({1.0f, 1.0f});
    fill.SetSizeDelta({0.0f, 0.0f});
    auto* fillImage = fillObject->AddComponent<engine::Image>();
    fillImage->SetColor(BuiltInLook::kGreen);
    // The fill is decoration and must not catch touches.
    fillImage->SetRaycastTarget(false);
    bar->SetFillRect(&fill);
    // The range is 0 to 1, so the slider's value is a fraction of the goal and not the raw count.
    bar->SetMinValue(0.0f);
    bar->SetMaxValue(1.0f);
    auto* counter = barObject.AddComponent<CountUIBehaviour>();
    counter->slider = bar;
    counter->progress = true;
    counter->text = BuiltInLook::AddText(barObject, "Text", {0.0f, 0.0f}, {size.x - 10.0f, size.y}, 26, kWhite);
    return *counter;
}

// The icon is 84 high around y 18 and so spans -24 to 60; the count is 38 high around -48 and
// spans -67 to -29. They stay clear of each other and inside the 140 high slot, which a larger
// icon or font box would break.
ItemCountElementUIBehaviour& RewardSlot(engine::GameObject& parent, const std::string& name, Vector2 position) {
    engine::GameObject* object = parent.CreateChild(name);
    BuiltInLook::Place(*object, position, {110.0f, 140.0f});
    auto* slot = object->AddComponent<ItemCountElementUIBehaviour>();
    slot->itemImage = BuiltInLook::Image(*object, "Icon", {0.0f, 18.0f}, {84.0f, 84.0f}, kWhite);
    slot->countText = BuiltInLook::AddText(*object, "Count", {0.0f, -48.0f}, {110.0f, 38.0f}, 28, BuiltInLook::kInk);
    return *slot;
}

// The collect button's call for attention: it swells by a tenth and back
// once a second while a reward waits.
std::shared_ptr<const engine::AnimationClip> CollectPulse() {
    auto pulse = std::make_shared<engine::AnimationClip>(AchievementsElementUIBehaviour::BUTTON_ANIMATION);
    pulse->length = 1.0f;
    pulse->isLooping = true;
    // The scale goes 1.0, 1.1, 1.0 at 0, 0.5 and 1 second. The last key repeats the first and sits
    // at the clip's length, so the loop closes without a jump.
    const engine::AnimationCurve swell{{0.0f, 1.0f, 0.0f, 0.0f}, {0.5f, 1.1f, 0.0f, 0.0f}, {1.0f, 1.0f, 0.0f, 0.0f}};
    // Both axes share one curve, which keeps the button's proportions while it swells.
    for (const auto property : {engine::AnimationClip::Property::LocalScaleX, engine::AnimationClip::Property::LocalScaleY}) {
        pulse->curves.push_back(engine::AnimationClip::Curve{"", property, swell});
    }
    return pulse;
}

// Columns are offsets from the row's centre. With a width of 1440, left is -720: the icon lands at
// -630, the trophy at -490, the texts at -180, the rewards at 260 and the button at 570. The texts
// end at 50, the rewards span 80 to 440 and the button starts at 455, so there is little room to
// widen one column alone.
engine::GameObject* AchievementRow(engine::GameObject& holder) {
    const Vector2 size = Look::kRowSize;
    engine::GameObject* root = holder.CreateChild("Achievement");
    BuiltInLook::Place(*root, {0.0f, 1.0f}, {0.0f, 0.0f}, size);
    auto* row = root->AddComponent<AchievementsElementUIBehaviour>();
    BuiltInLook::Image(*root, "Paper", {0.0f, 0.0f}, {size.x - 20.0f, size.y - 14.0f}, BuiltInLook::kPaper);
    const float left = -size.x * 0.5f;
    row->itemImage = BuiltInLook::Image(*root, "Icon", {left + 90.0f, 0.0f}, {120.0f, 120.0f}, kWhite);
    row->trophieBackground = BuiltInLook::Image(*root, "TrophyBackground", {left + 230.0f, 12.0f}, {100.0f, 100.0f}, kWhite);
    row->trophieItemImage = BuiltInLook::Image(*root, "TrophyIcon", {left + 230.0f, 12.0f}, {60.0f, 60.0f}, kWhite);
    row->levelText = BuiltInLook::AddText(*root, "Level", {left + 230.0f, -52.0f}, {130.0f, 34.0f}, 26, BuiltInLook::kTitleInk);
    const float textX = left + 540.0f;
    row->headerText = BuiltInLook::AddText(*root, "Header", {textX, 44.0f}, {460.0f, 46.0f}, 36, BuiltInLook::kTitleInk);
    row->descriptionText = BuiltInLook::AddText(*root, "Description", {textX, 2.0f}, {460.0f, 36.0f}, 26, BuiltInLook::kInk);
    row->progressBar = &Bar(*root, {textX, -44.0f}, {440.0f, 36.0f});
    engine::GameObject* rewards = root->CreateChild("Rewards");
    BuiltInLook::Place(*rewards, {260.0f, 0.0f}, {360.0f, 140.0f});
    for (int i = 0; i < kAchievementRewardSlots; ++i) {
        // Slots land at -120, 0 and 120; at 110 wide they leave gaps of 10. They are appended left
        // to right, so an index in m_Elements is also the slot's place on screen.
        row->m_Elements.emplace_back(&RewardSlot(*rewards, "Reward" + std::to_string(i), {-120.0f + 120.0f * i, 0.0f}));
    }
    engine::Button* collect = BuiltInLook::TintedButton(*root, "CollectButton", {size.x * 0.5f - 150.0f, 0.0f},
                                                        {230.0f, 96.0f}, BuiltInLook::kGreen)
                                  .button;
    row->button = collect;
    row->buttonText = BuiltInLook::AddText(collect->gameObject(), "Caption", {0.0f, 0.0f}, {210.0f, 84.0f}, 34, kWhite);
    // The animation sits on the button's own object, so the caption, its child, scales along with
    // it. The clip is only registered here under the name the row component defines, and the
    // component gets the reference to control it.
    auto* attention = collect->gameObject().AddComponent<engine::Animation>();
    attention->AddClip(AchievementsElementUIBehaviour::BUTTON_ANIMATION, CollectPulse(),
                       engine::Animation::WrapMode::Loop);
    row->buttonAnimation = attention;
    return root;
}

// The row has two levels: the root carries the rank element, and a child of the same size carries
// the player line with its texts and avatar. The link between them is playerStatUI, set at the
// end.
engine::GameObject* RankRow(engine::GameObject& holder) {
    const Vector2 size = Look::kRankRowSize;
    engine::GameObject* root = holder.CreateChild("Rank");
    BuiltInLook::Place(*root, {0.0f, 1.0f}, {0.0f, 0.0f}, size);
    auto* row = root->AddComponent<RankElementUIBehaviour>();
    engine::GameObject* lineObject = root->CreateChild("Player");
    BuiltInLook::Place(*lineObject, {0.0f, 0.0f}, size);
    auto* line = lineObject->AddComponent<PlayerStatElementUIBehaviour>();
    // The background starts in the plain paper colour, which is also entry 0 of the colours below;
    // the medal colours therefore sit at indices 1 to 3, matching the places.
    line->background = BuiltInLook::Image(*lineObject, "Background", {0.0f, 0.0f}, {size.x - 20.0f, size.y - 12.0f},
                                          BuiltInLook::kPaper);
    // Gold, silver and bronze for the first three places.
    line->colors = {BuiltInLook::kPaper, {0.99f, 0.80f, 0.30f, 1.0f}, {0.82f, 0.84f, 0.88f, 1.0f},
                    {0.86f, 0.62f, 0.42f, 1.0f}};
    // Place, avatar and name are measured from the left edge, at -640, -520 and -160; value and
    // trophy from the right edge, at 480 and 630.
    const float left = -size.x * 0.5f;
    line->placeText = BuiltInLook::AddText(*lineObject, "Place", {left + 80.0f, 0.0f}, {110.0f, 70.0f}, 44, BuiltInLook::kTitleInk);
    engine::GameObject* avatarObject = lineObject->CreateChild("Avatar");
    BuiltInLook::Place(*avatarObject, {left + 200.0f, 0.0f}, {80.0f, 80.0f});
    line->avatarImage = avatarObject->AddComponent<engine::RawImage>();
    line->playerText = BuiltInLook::AddText(*lineObject, "Name", {left + 560.0f, 0.0f}, {560.0f, 60.0f}, 38, BuiltInLook::kInk);
    line->valueText = BuiltInLook::AddText(*lineObject, "Value", {size.x * 0.5f - 240.0f, 0.0f}, {200.0f, 60.0f}, 40,
                                           BuiltInLook::kTitleInk);
    engine::Image* trophy = BuiltInLook::Image(*lineObject, "Trophy", {size.x * 0.5f - 90.0f, 0.0f}, {70.0f, 70.0f}, kWhite);
    // The icon is the same on each row, so the component keeps no reference to this image.
    BuiltInLook::SetIcon(trophy, "trophy");
    row->playerStatUI = line;
    return root;
}

// The background and the smaller icon share the centre at y 18, so the icon lies in the middle of
// it. The background reaches down to -57 and the level text begins at -59, just below.
engine::GameObject* TrophyRow(engine::GameObject& holder) {
    const Vector2 size = Look::kTrophySize;
    engine::GameObject* root = holder.CreateChild("Trophy");
    BuiltInLook::Place(*root, {0.0f, 1.0f}, {0.0f, 0.0f}, size);
    auto* row = root->AddComponent<TrophiesElementUIBehaviour>();
    BuiltInLook::Image(*root, "Paper", {0.0f, 0.0f}, {size.x - 16.0f, size.y - 16.0f}, BuiltInLook::kPaper);
    row->trophieBackground = BuiltInLook::Image(*root, "TrophyBackground", {0.0f, 18.0f}, {150.0f, 150.0f}, kWhite);
    row->itemImage = BuiltInLook::Image(*root, "Icon", {0.0f, 18.0f}, {96.0f, 96.0f}, kWhite);
    row->levelText = BuiltInLook::AddText(*root, "Level", {0.0f, -78.0f}, {210.0f, 38.0f}, 28, BuiltInLook::kTitleInk);
    return root;
}

}  // namespace

AchievementTabUIBehaviour& AchievementsWindowLook::Tab(engine::GameObject& parent, const std::string& name,
                                                       Vector2 position) {
    const Vector2 size{228.0f, 84.0f};
    engine::GameObject* tab = parent.CreateChild(name);
    BuiltInLook::Place(*tab, position, size);
    engine::Image* background = BuiltInLook::Image(*tab, "Background", {0.0f, 0.0f}, size, kWhite);
    auto* target = tab->AddComponent<TargetUIBehaviour>();
    TargetUIBehaviour::Target look;
    // Five states share two colours: selected and pressed use the bright one, the other three the
    // plain one, so a press already looks like the selection it leads to.
    look.hasColor = true;
    look.graphic = background;
    look.normalEffect.color = kTab;
    look.selectedEffect.color = kTabSelected;
    look.highlightedEffect.color = kTab;
    look.pressedEffect.color = kTabSelected;
    look.disabledEffect.color = kTab;
    // This edits the local look through pointers and has to come before the push_back, which
    // stores a copy; later changes to look would not reach the target.
    for (TargetUIBehaviour::Effect* effect : {&look.normalEffect, &look.selectedEffect, &look.highlightedEffect,
                                              &look.pressedEffect, &look.disabledEffect}) {
        effect->mute = false;
    }
    target->targets.push_back(look);
    auto* control = tab->AddComponent<engine::Button>();
    target->selectable = control;
    auto* behaviour = tab->AddComponent<AchievementTabUIBehaviour>();
    behaviour->button = control;
    behaviour->buttonTarget = target;
    behaviour->titleText = BuiltInLook::AddText(*tab, "Caption", {0.0f, 0.0f}, {size.x - 20.0f, 70.0f}, 32, kInk);
    // The badge's centre is at 106, 38 on a tab whose corner is at 114, 42, so it hangs over the
    // top right corner by 15 to the side and 19 upwards.
    engine::Image* badge = BuiltInLook::Image(*tab, "Indicator", {size.x * 0.5f - 8.0f, size.y * 0.5f - 4.0f},
                                              {46.0f, 46.0f}, kBadge);
    behaviour->indicator = &badge->gameObject();
    behaviour->indicatorText =
        BuiltInLook::AddText(badge->gameObject(), "Count", {0.0f, 0.0f}, {42.0f, 40.0f}, 28, kWhite);
    // The count is a child of the badge, so switching this one object hides or shows both. A new
    // tab starts without a badge.
    badge->gameObject().SetActive(false);
    // The background was created white, so the state is set once the targets and the selectable
    // are in place.
    target->SetState(TargetUIBehaviour::State::Normal);
    return *behaviour;
}

// Every list gets the same position and view size, so the lists of one parent cover the same area.
// The grids are columns by rows and fit the 1440 by 640 view: 4 rows of 160 make 640, 6 of 106
// make 636, and 6 by 3 trophies of 240 by 213 make 1440 by 639.
ScrollRectUIBehaviour& AchievementsWindowLook::List(engine::GameObject& parent, const std::string& name, Rows rows) {
    const auto list = [&](engine::Vector2Int shown, ScrollRectUIBehaviour::ElementTemplate row) -> ScrollRectUIBehaviour& {
        return BuiltInLook::ScrollList(parent, name, {0.0f, -90.0f}, kListView, false, shown, std::move(row));
    };
    // Trophies leaves the switch and uses the return below it, which also gives the function a
    // result on every path.
    switch (rows) {
        case Rows::Achievements:
            return list({1, 4}, AchievementRow);
        case Rows::Rank:
            return list({1, 6}, RankRow);
        case Rows::Trophies:
            break;
    }
    return list({6, 3}, TrophyRow);
}
