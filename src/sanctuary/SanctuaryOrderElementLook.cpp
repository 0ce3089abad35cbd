/*
 * Builds the widget tree of an order card and drives the keeper's portrait and animated figure
 * through a window's life. Build only creates and places objects and hands back pointers to them;
 * filling in data and choosing the visible panel is left to the caller. For the keeper,
 * BuildKeeperSkeleton makes the hidden figure once, PrepareKeeperPortrait loads and hides
 * everything at an opening, FadeInKeeperPortrait then reveals it, and ClearKeeperSkeleton empties
 * the figure at closing. The `hasSkeleton` result of the preparation has to be passed on to the
 * fade, which uses it to decide whether the figure replaces the portrait.
 */
#include "src/sanctuary/SanctuaryOrderElementLook.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Wait.h"
#include "engine/ui/Button.h"
#include "engine/ui/HorizontalLayoutGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/SkeletonGraphic.h"
#include "engine/ui/Text.h"
#include "src/bank/RubyApproveBehaviour.h"
#include "src/features/tutorial/TutorialManager.h"
#include "src/services/MainManagerAssetLoaders.h"
#include "src/services/MainManagerSprites.h"
#include "src/ui/BuiltInLook.h"
#include "src/ui/ItemCountElementUIBehaviour.h"
#include "src/ui/ItemProgressElementUIBehaviour.h"

namespace {
namespace order_element_look {

using engine::Vector2;

constexpr engine::Color kWhite{1, 1, 1, 1};
// Shared centre of the open, waiting and reward panels. At 640 wide they span -160 to 480, just
// clear of the picture frame, whose right edge lies at -172.
constexpr float kRightX = 160.0f;

// Builds one goods widget: a framed icon with its count below. With a side of 130 the frame is 150
// square around y 15, so it ends at -60, and the count, 44 tall around -85, starts at -63, just
// under it.
ItemProgressElementUIBehaviour* Goods(engine::GameObject& panel, int index, Vector2 position) {
    const float side = SanctuaryOrderElementLook::kGoodsSide;
    engine::GameObject* object = panel.CreateChild("Goods" + std::to_string(index));
    BuiltInLook::Place(*object, position, {side + 30.0f, side + 60.0f});
    BuiltInLook::Image(*object, "Frame", {0.0f, 15.0f}, {side + 20.0f, side + 20.0f}, BuiltInLook::kPaper);
    auto* element = object->AddComponent<ItemProgressElementUIBehaviour>();
    element->colorFill = ItemProgressElementUIBehaviour::ColorFill::Missing;
    engine::Image* icon = BuiltInLook::Image(*object, "Icon", {0.0f, 15.0f}, {side, side}, kWhite);
    icon->SetPreserveAspect(true);
    element->itemImage = icon;
    element->countText = BuiltInLook::AddText(*object, "Count", {0.0f, -side * 0.5f - 20.0f}, {side + 30.0f, 44.0f},
                                              34, BuiltInLook::kInk);
    return element;
}

// A row that centres the widgets it shows: an empty widget leaves no gap.
void CentredRow(engine::GameObject& panel, float spacing) {
    auto* row = panel.AddComponent<engine::HorizontalLayoutGroup>();
    row->SetSpacing(spacing);
    row->SetChildAlignment(engine::TextAnchor::MiddleCenter);
    // With size control and forced expansion off, the group only positions the widgets, and they
    // keep the sizes they were built with.
    row->SetChildControlWidth(false);
    row->SetChildControlHeight(false);
    row->SetChildForceExpandWidth(false);
    row->SetChildForceExpandHeight(false);
}

}  // namespace order_element_look
}  // namespace
using namespace order_element_look;

// Siblings created later draw over earlier ones, so the order of the calls is also the layering:
// backgrounds come before what lies on them. Negative or zero `goods` or `rewards` simply leave
// the matching list empty. The captions get no words here.
SanctuaryOrderElementLook::Parts SanctuaryOrderElementLook::Build(engine::GameObject& parent, const std::string& name,
                                                                  Vector2 position, int goods, int rewards) {
    Parts parts;
    engine::GameObject* root = parent.CreateChild(name);
    parts.root = root;
    BuiltInLook::Place(*root, position, kElementSize);
    BuiltInLook::Image(*root, "Edge", {0.0f, 0.0f}, kElementSize, kCardEdge);
    // Twelve units smaller than the edge under it, which leaves a border of 6 on each side.
    BuiltInLook::Image(*root, "Card", {0.0f, 0.0f}, {kElementSize.x - 12.0f, kElementSize.y - 12.0f}, kCard);

    // The picture and the name on the left.
    const float leftX = -kElementSize.x * 0.5f + kPictureSize.x * 0.5f + 40.0f;
    BuiltInLook::Image(*root, "PictureFrame", {leftX, 40.0f}, {kPictureSize.x + 16.0f, kPictureSize.y + 16.0f},
                       BuiltInLook::kPaper);
    parts.picture = BuiltInLook::Image(*root, "Picture", {leftX, 40.0f}, kPictureSize, kWhite);
    parts.picture->SetPreserveAspect(true);
    parts.nameText = BuiltInLook::AddText(*root, "Name", {leftX, -170.0f}, {kPictureSize.x + 40.0f, 70.0f}, 44,
                                          BuiltInLook::kTitleInk);

    // The open order: the goods in a row.
    parts.openPanel = root->CreateChild("OpenPanel");
    BuiltInLook::Place(*parts.openPanel, {kRightX, 110.0f}, {640.0f, 240.0f});
    parts.detailItemsPanel = parts.openPanel->CreateChild("DetailItems");
    BuiltInLook::Place(*parts.detailItemsPanel, {0.0f, 0.0f}, {640.0f, 240.0f});
    CentredRow(*parts.detailItemsPanel, 10.0f);
    const float goodsStep = 160.0f;
    for (int i = 0; i < goods; ++i) {
        // Centres the widgets around 0: three goods land at -160, 0 and 160, two at -80 and 80.
        // The row's layout group then takes over their positions.
        const float x = (static_cast<float>(i) - static_cast<float>(goods - 1) * 0.5f) * goodsStep;
        parts.goods.push_back(Goods(*parts.detailItemsPanel, i, {x, 0.0f}));
    }

    // The waiting order: the time left over the ruby speed-up.
    parts.waitingPanel = root->CreateChild("WaitingPanel");
    // Same place and size as the open panel, so the two cover each other and the caller has to
    // show one at a time.
    BuiltInLook::Place(*parts.waitingPanel, {kRightX, 110.0f}, {640.0f, 240.0f});
    BuiltInLook::Image(*parts.waitingPanel, "Back", {0.0f, 0.0f}, {620.0f, 230.0f}, kWaitPanel);
    parts.waitText = BuiltInLook::AddText(*parts.waitingPanel, "Wait", {0.0f, 80.0f}, {580.0f, 50.0f}, 36,
                                          BuiltInLook::kInk);
    parts.timerLine = parts.waitingPanel->CreateChild("TimerLine");
    BuiltInLook::Place(*parts.timerLine, {0.0f, 20.0f}, {580.0f, 60.0f});
    parts.timeText = BuiltInLook::AddText(*parts.timerLine, "Time", {0.0f, 0.0f}, {580.0f, 60.0f}, 48,
                                          BuiltInLook::kTitleInk);
    engine::GameObject* speedup = parts.waitingPanel->CreateChild("SpeedupButton");
    BuiltInLook::Place(*speedup, {0.0f, -65.0f}, {360.0f, 90.0f});
    engine::Image* face = speedup->AddComponent<engine::Image>();
    face->SetColor(kSpeedup);
    // The button needs a graphic that receives pointer hits, and this face is the one that does.
    face->SetRaycastTarget(true);
    parts.speedupButton = speedup->AddComponent<engine::Button>();
    parts.speedupApprove = speedup->AddComponent<RubyApproveBehaviour>();
    // Only the button is tied here; what an approved press does is supplied later through the
    // component's Initialize, as SanctuaryOrderElementBase::CollectParts does.
    parts.speedupApprove->button = parts.speedupButton;
    parts.speedupText = BuiltInLook::AddText(*speedup, "Caption", {-60.0f, 0.0f}, {220.0f, 70.0f}, 34, kWhite);
    parts.costText = BuiltInLook::AddText(*speedup, "Cost", {90.0f, 0.0f}, {80.0f, 70.0f}, 38, kWhite);
    engine::Image* ruby = BuiltInLook::Image(*speedup, "Ruby", {148.0f, 0.0f}, {50.0f, 50.0f}, kWhite);
    BuiltInLook::SetIcon(ruby, "ruby");

    // The rewards under their ribbon.
    parts.rewardPanel = root->CreateChild("RewardPanel");
    BuiltInLook::Place(*parts.rewardPanel, {kRightX, -150.0f}, {640.0f, 220.0f});
    BuiltInLook::Image(*parts.rewardPanel, "Ribbon", {0.0f, 80.0f}, {420.0f, 52.0f}, kRibbon);
    parts.rewardPanelText = BuiltInLook::AddText(*parts.rewardPanel, "Label", {0.0f, 80.0f}, {400.0f, 48.0f}, 34,
                                                 kWhite);
    parts.rewardItemsPanel = parts.rewardPanel->CreateChild("RewardItems");
    BuiltInLook::Place(*parts.rewardItemsPanel, {0.0f, -30.0f}, {640.0f, 150.0f});
    CentredRow(*parts.rewardItemsPanel, 50.0f);
    const float rewardStep = 170.0f;
    for (int i = 0; i < rewards; ++i) {
        // Same centring as for the goods: two rewards start at -85 and 85.
        const float x = (static_cast<float>(i) - static_cast<float>(rewards - 1) * 0.5f) * rewardStep;
        parts.rewards.push_back(
            BuiltInLook::ItemCountCell(*parts.rewardItemsPanel, "Reward" + std::to_string(i), {x, 0.0f}, kRewardSide, 34));
    }
    return parts;
}

void SanctuaryOrderElementLook::PlacePortrait(engine::Image& portrait,
                                              const std::optional<UnlockInfoUIBehaviour::CharacterPosition>& placement,
                                              engine::Vector2 builtInSize) {
    // Both branches write position and size, so a portrait once placed by a record returns to its
    // built-in place when there is none. Scale isn't touched here.
    engine::RectTransform& rect = portrait.rectTransform();
    if (placement) {
        rect.SetAnchoredPosition({static_cast<float>(placement->pos_x), static_cast<float>(placement->pos_y)});
        rect.SetSizeDelta({static_cast<float>(placement->size_x), static_cast<float>(placement->size_y)});
    } else {
        rect.SetAnchoredPosition({0.0f, 0.0f});
        rect.SetSizeDelta(builtInSize);
    }
}

// Handles portrait and figure separately, so either pointer may be null and the other is still
// prepared. `lastSkeletonNameId` has to be kept by the caller between openings, because it decides
// whether the figure gets its full setup or is just rebuilt.
bool SanctuaryOrderElementLook::PrepareKeeperPortrait(
    engine::Image* portrait, engine::SkeletonGraphic* skeleton, engine::GameObject* character,
    const std::optional<UnlockInfoUIBehaviour::CharacterPosition>& placement, engine::Vector2 builtInSize,
    std::string& lastSkeletonNameId, bool& hasSkeleton) {
    bool hasCharacter = false;
    hasSkeleton = false;
    const bool lesson = TutorialManager::IsRunning(TutorialManager::TutorialType::WildSanctuaryUnlockTutorial);
    if (portrait != nullptr && !lesson) {
        const MainManagerSprites::SpritePtr sprite = MainManagerSprites::LoadSpriteCharacter(kKeeperSkeletonNameId);
        // A sprite that isn't real counts as no picture: the portrait's sprite is cleared and the
        // result is false.
        hasCharacter = MainManagerSprites::IsRealSprite(sprite);
        portrait->SetSprite(hasCharacter ? sprite : nullptr);
        PlacePortrait(*portrait, placement, builtInSize);
    }
    if (placement && !lesson) {
        // The asset name joins both record fields, so type "npc" and data name "bob" ask for
        // "npc_bob".
        const std::string name = placement->character_type + "_" + placement->sg_data_name;
        const auto data = MainManagerAssetLoaders::LoadSkeletonDataAsset(name, placement->character_type, false);
        // The figure is used only if its data loaded, there is a component to show it, and the
        // record's animation has a non-negative duration. Otherwise `hasSkeleton` stays false and
        // the portrait stands alone.
        if (data && skeleton != nullptr && engine::SkeletonGraphic::AnimationDuration(*data, placement->sg_animation) >= 0) {
            // The old state is cleared before the new data goes in, and Initialize comes after the
            // settings so that the skeleton is built with them.
            skeleton->Clear();
            skeleton->SetSkeletonDataAsset(data);
            skeleton->SetStartingLoop(true);
            skeleton->SetFreeze(true);
            if (lastSkeletonNameId != kKeeperSkeletonNameId) {
                skeleton->SetStartingAnimation(placement->sg_animation);
                // An empty skin name leaves the component's present initial skin alone.
                if (!placement->sg_skin.empty()) {
                    skeleton->SetInitialSkinName(placement->sg_skin);
                }
                skeleton->Initialize(true);
                engine::RectTransform& rect = skeleton->rectTransform();
                // The record has only x and y scales, so the present z is carried over.
                const engine::Vector3 scale = rect.localScale();
                rect.SetLocalScale({placement->sg_scale_x, placement->sg_scale_y, scale.z});
                rect.SetAnchoredPosition({placement->sg_pos_x, placement->sg_pos_y});
                lastSkeletonNameId = kKeeperSkeletonNameId;
            } else {
                skeleton->Initialize(true);
            }
            if (portrait != nullptr) {
                portrait->rectTransform().SetLocalScale({1.0f, 1.0f, 1.0f});
                PlacePortrait(*portrait, placement, builtInSize);
                // The record's scale reaches the portrait only on this path, once a figure is
                // ready to take its place.
                portrait->rectTransform().SetLocalScale({placement->scale_x, placement->scale_y, 1.0f});
            }
            hasSkeleton = true;
        }
    }
    // Hiding runs on every path, lesson included, so the window opens without the keeper until
    // FadeInKeeperPortrait activates the parts again.
    BuiltInLook::SetShown(portrait, false);
    if (skeleton != nullptr) {
        skeleton->gameObject().SetActive(false);
    }
    if (character != nullptr) {
        character->SetActive(false);
    }
    // The fade tests only that a portrait exists, not that it has a sprite, so this result is how
    // the caller learns that there is no picture.
    return hasCharacter;
}

void SanctuaryOrderElementLook::ClearKeeperSkeleton(engine::SkeletonGraphic* skeleton) {
    if (skeleton == nullptr) {
        return;
    }
    // Portrait and container are left as they are; the next PrepareKeeperPortrait hides them. A
    // null skeleton is a window without a figure, and nothing happens.
    skeleton->Clear();
    skeleton->SetSkeletonDataAsset(MainManagerAssetLoaders::LoadSkeletonDataAsset(kEmptySkeleton, "character", false));
    skeleton->gameObject().SetActive(false);
}

engine::SkeletonGraphic* SanctuaryOrderElementLook::BuildKeeperSkeleton(engine::GameObject& character,
                                                                       engine::Vector2 size) {
    engine::GameObject* figure = character.CreateChild("Skeleton");
    BuiltInLook::Place(*figure, {0.0f, 0.0f}, size);
    auto* graphic = figure->AddComponent<engine::SkeletonGraphic>();
    // The figure lies over the portrait, so it must not catch presses meant for what is under it.
    graphic->SetRaycastTarget(false);
    figure->SetActive(false);
    return graphic;
}

// All arguments are taken by value because the routine lives on over many frames. The objects may
// vanish between those frames, which is why the Refs are asked again after each wait.
engine::Routine SanctuaryOrderElementLook::FadeInKeeperPortrait(engine::Ref<engine::Image> portrait,
                                                                engine::Ref<engine::SkeletonGraphic> skeleton,
                                                                bool hasSkeleton,
                                                                engine::Ref<engine::GameObject> character,
                                                                double duration, engine::AnimationCurve easying) {
    co_await engine::NextFrame();
    co_await engine::NextFrame();
    if (engine::GameObject* figure = character.Get()) {
        figure->SetActive(true);
    }
    // Capturing by reference holds across the waits, since the parameter lives in the routine's
    // own frame. Unfreezing undoes the freeze set by PrepareKeeperPortrait, so the animation
    // starts only once the figure is visible.
    const auto showFigure = [&skeleton, hasSkeleton] {
        if (engine::SkeletonGraphic* graphic = skeleton.Get(); graphic != nullptr && hasSkeleton) {
            graphic->gameObject().SetActive(true);
            graphic->SetFreeze(false);
        }
    };
    // With no portrait there is nothing to fade, so the figure appears at once.
    if (!portrait) {
        showFigure();
        co_return;
    }
    portrait->gameObject().SetActive(true);
    // Only the alpha is replaced, so the image keeps its tint, and curve values outside 0 to 1 are
    // clamped.
    const auto setAlpha = [&portrait](float alpha) {
        if (engine::Image* image = portrait.Get()) {
            engine::Color colour = image->color();
            colour.a = std::clamp(alpha, 0.0f, 1.0f);
            image->SetColor(colour);
        }
    };
    double elapsed = 0;
    // With a duration of 0.5 and frames of 0.25 seconds, the curve is read at 0 and 0.5, then the
    // loop ends. A zero duration skips it, and a portrait destroyed meanwhile stops it early.
    while (duration > 0 && elapsed < duration && portrait) {
        setAlpha(easying.Evaluate(static_cast<float>(std::min(1.0, elapsed / duration))));
        co_await engine::NextFrame();
        elapsed += engine::Time::deltaTime();
    }
    // The loop stops short of the curve's end, so the end value is set here, also when no fade
    // ran.
    setAlpha(easying.Evaluate(1.0f));
    // No wait lies between hiding the portrait and showing the figure, so no frame shows both or
    // neither.
    if (hasSkeleton) {
        if (engine::Image* image = portrait.Get()) {
            image->gameObject().SetActive(false);
        }
    }
    showFigure();
}
