// The animated hint's built-in body: a parchment board with the tab's title,
// a stage on which one of four demonstrations plays, and the green continue
// button under it. Each demonstration is a clip over pictures of the farm's
// own things (a field, a crop, the sickle, a map object, a statue), played
// once per show; its end brings the button in.
#include <initializer_list>
#include <memory>
#include <string>
#include <utility>

#include "engine/assets/AnimationClip.h"
#include "engine/core/GameObject.h"
#include "engine/scene/Animation.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "src/farm/storage/ShopElementUIBehaviour.h"
#include "src/features/tutorial/TutorialShowElementUIBehaviour.h"
#include "src/features/tutorial/TutorialShowUIBehaviour.h"
#include "src/settings/SettingsWindowLook.h"
#include "src/ui/BuiltInLook.h"
#include "src/ui/UIWindowTable.h"

namespace {

using engine::AnimationClip;
using engine::Color;
using engine::kWhite;
using engine::Vector2;
using Property = AnimationClip::Property;

constexpr Vector2 kStage{1120.0f, 520.0f};
constexpr Color kFrame{0.40f, 0.74f, 0.24f, 0.45f};
constexpr int kShopCards = 4;

// A picture of the content's icon; the tile colour shows while it has none.
engine::Image* Picture(engine::GameObject& parent, const std::string& name, const std::string& icon,
                       Vector2 position, Vector2 size) {
    engine::Image* image = BuiltInLook::Image(parent, name, position, size, kWhite);
    BuiltInLook::SetIcon(image, icon);
    return image;
}

struct Key {
    float time;
    float value;
};

AnimationClip::Curve Curve(std::string path, Property property, std::initializer_list<Key> keys) {
    AnimationClip::Curve curve;
    curve.path = std::move(path);
    curve.property = property;
    for (const Key& key : keys) {
        curve.curve.AddKey(engine::Keyframe{key.time, key.value, 0.0f, 0.0f});
    }
    return curve;
}

// The demonstration's object, its clip player and the component that reports
// the clip's end.
engine::GameObject& Demonstration(engine::GameObject& content, const std::string& clipName, float length,
                                  std::vector<AnimationClip::Curve> curves) {
    engine::GameObject* demo = content.CreateChild("Demonstration");
    BuiltInLook::Place(*demo, {0.0f, 0.0f}, kStage);
    auto clip = std::make_shared<AnimationClip>(clipName);
    clip->length = length;
    clip->curves = std::move(curves);
    auto* player = demo->AddComponent<engine::Animation>();
    player->AddClip(clipName, std::shared_ptr<const AnimationClip>(clip), engine::Animation::WrapMode::Once);
    auto* element = demo->AddComponent<TutorialShowElementUIBehaviour>();
    element->animation = player;
    return *demo;
}

engine::GameObject& Content(engine::GameObject& stage, const std::string& name) {
    engine::GameObject* content = stage.CreateChild(name);
    BuiltInLook::Place(*content, {0.0f, 0.0f}, kStage);
    content->SetActive(false);
    return *content;
}

// Planting: the crop row of the shop at the left, a crop taken from it to
// the field, where it comes up.
void BuildPlant(TutorialShowUIBehaviour& hint, engine::GameObject& stage) {
    engine::GameObject& content = Content(stage, "Plant");
    hint.plantContent = &content;
    engine::GameObject* shop = content.CreateChild("Shop");
    BuiltInLook::Place(*shop, {-360.0f, 0.0f}, {300.0f, 500.0f});
    hint.shopTitleText = BuiltInLook::AddText(*shop, "Title", {0.0f, 215.0f}, {280.0f, 50.0f}, 34,
                                              BuiltInLook::kTitleInk);
    hint.m_ShopElements.clear();
    for (int i = 0; i < kShopCards; ++i) {
        engine::GameObject* root = shop->CreateChild("Card" + std::to_string(i));
        BuiltInLook::Place(*root, {0.0f, 135.0f - 105.0f * static_cast<float>(i)}, {280.0f, 96.0f});
        BuiltInLook::Image(*root, "Paper", {0.0f, 0.0f}, {280.0f, 96.0f}, BuiltInLook::kParchment);
        auto* card = root->AddComponent<ShopElementUIBehaviour>();
        card->itemImage = BuiltInLook::Image(*root, "Picture", {-90.0f, 0.0f}, {80.0f, 80.0f}, kWhite);
        card->nameText = BuiltInLook::AddText(*root, "Name", {40.0f, 0.0f}, {170.0f, 44.0f}, 28, BuiltInLook::kInk);
        // A card shows only once the row is filled with the catalogue's crops.
        root->SetActive(false);
        hint.m_ShopElements.emplace_back(card);
    }
    engine::GameObject& demo = Demonstration(
        content, "tutorial_show_plant", 2.2f,
        {Curve("Seed", Property::LocalPositionX, {{0.0f, -450.0f}, {0.3f, -450.0f}, {1.3f, 250.0f}}),
         Curve("Seed", Property::LocalPositionY, {{0.0f, 30.0f}, {0.3f, 30.0f}, {0.8f, 140.0f}, {1.3f, 0.0f}}),
         Curve("Seed", Property::Active, {{0.0f, 1.0f}, {1.4f, 0.0f}}),
         Curve("Crop", Property::Active, {{0.0f, 0.0f}, {1.4f, 1.0f}}),
         Curve("Crop", Property::LocalScaleX, {{1.4f, 0.3f}, {1.9f, 1.0f}}),
         Curve("Crop", Property::LocalScaleY, {{1.4f, 0.3f}, {1.9f, 1.0f}}),
         Curve("Done", Property::Active, {{0.0f, 0.0f}, {1.9f, 1.0f}})});
    Picture(demo, "Field", "field", {250.0f, -30.0f}, {320.0f, 240.0f});
    hint.plantCrop = Picture(demo, "Crop", "agro_wheat", {250.0f, 0.0f}, {150.0f, 150.0f});
    hint.plantSeed = Picture(demo, "Seed", "agro_wheat", {-450.0f, 30.0f}, {90.0f, 90.0f});
    Picture(demo, "Done", "tool_apply", {420.0f, 150.0f}, {90.0f, 90.0f});
}

// Harvesting: the sickle sweeps over a grown field and the crop goes to the silo.
void BuildHarvest(TutorialShowUIBehaviour& hint, engine::GameObject& stage) {
    engine::GameObject& content = Content(stage, "Harvest");
    hint.harvestContent = &content;
    engine::GameObject& demo = Demonstration(
        content, "tutorial_show_harvest", 2.4f,
        {Curve("Sickle", Property::LocalPositionX, {{0.0f, -320.0f}, {0.3f, -320.0f}, {1.5f, 320.0f}}),
         Curve("Sickle", Property::RotationZ, {{0.3f, 20.0f}, {0.9f, -20.0f}, {1.5f, 20.0f}}),
         Curve("Sickle", Property::Active, {{0.0f, 1.0f}, {1.6f, 0.0f}}),
         Curve("CropLeft", Property::Active, {{0.0f, 1.0f}, {0.6f, 0.0f}}),
         Curve("CropMiddle", Property::Active, {{0.0f, 1.0f}, {0.9f, 0.0f}}),
         Curve("CropRight", Property::Active, {{0.0f, 1.0f}, {1.2f, 0.0f}}),
         Curve("Gained", Property::Active, {{0.0f, 0.0f}, {1.3f, 1.0f}}),
         Curve("Gained", Property::LocalPositionY, {{1.3f, 0.0f}, {2.2f, 190.0f}})});
    Picture(demo, "Field", "field", {0.0f, -60.0f}, {400.0f, 300.0f});
    Picture(demo, "CropLeft", "material_wheat", {-110.0f, -30.0f}, {130.0f, 130.0f});
    Picture(demo, "CropMiddle", "material_wheat", {0.0f, -70.0f}, {130.0f, 130.0f});
    Picture(demo, "CropRight", "material_wheat", {110.0f, -30.0f}, {130.0f, 130.0f});
    Picture(demo, "Sickle", "harvest", {-320.0f, 40.0f}, {130.0f, 130.0f});
    Picture(demo, "Gained", "material_wheat", {0.0f, 0.0f}, {110.0f, 110.0f});
}

// Moving: a map object carried on its placement frame to a new place and set
// down there. Its picture is drawn over the frame or under it.
void BuildMoving(TutorialShowUIBehaviour& hint, engine::GameObject& stage) {
    engine::GameObject& content = Content(stage, "Moving");
    hint.movingContent = &content;
    engine::GameObject& demo = Demonstration(
        content, "tutorial_show_moving", 2.2f,
        {Curve("Carried", Property::LocalPositionX, {{0.0f, -260.0f}, {0.4f, -260.0f}, {1.5f, 240.0f}}),
         Curve("Carried", Property::LocalPositionY, {{0.0f, -30.0f}, {0.4f, -30.0f}, {0.9f, 30.0f}, {1.5f, -30.0f}}),
         Curve("Carried/Cursor", Property::Active, {{0.0f, 1.0f}, {1.6f, 0.0f}}),
         Curve("Carried/Frame", Property::Active, {{0.0f, 1.0f}, {1.6f, 0.0f}}),
         Curve("Done", Property::Active, {{0.0f, 0.0f}, {1.7f, 1.0f}})});
    Picture(demo, "Place", "quest_move", {240.0f, -30.0f}, {110.0f, 110.0f})->SetColor({1, 1, 1, 0.35f});
    engine::GameObject* carried = demo.CreateChild("Carried");
    BuiltInLook::Place(*carried, {-260.0f, -30.0f}, {300.0f, 260.0f});
    // Under the frame, then the frame, then over it: the order draws them so.
    hint.mapObjectUnderBorder = Picture(*carried, "UnderBorder", "decoration_bench", {0.0f, 10.0f}, {220.0f, 200.0f});
    BuiltInLook::Image(*carried, "Frame", {0.0f, -20.0f}, {280.0f, 160.0f}, kFrame);
    hint.mapObjectOverBorder = Picture(*carried, "OverBorder", "decoration_bench", {0.0f, 10.0f}, {220.0f, 200.0f});
    BuiltInLook::SetShown(hint.mapObjectUnderBorder.Get(), false);
    Picture(*carried, "Cursor", "quest_move", {120.0f, -90.0f}, {90.0f, 90.0f});
    Picture(demo, "Done", "tool_apply", {400.0f, 120.0f}, {90.0f, 90.0f});
}

// Animal statues: feed brought to the stone animal wakes it.
void BuildAnimalStatue(TutorialShowUIBehaviour& hint, engine::GameObject& stage) {
    engine::GameObject& content = Content(stage, "AnimalStatue");
    hint.animalStatuePanel = &content;
    engine::GameObject& demo = Demonstration(
        content, "tutorial_show_animal_statue", 2.4f,
        {Curve("Feed", Property::LocalPositionX, {{0.0f, -380.0f}, {0.3f, -380.0f}, {1.1f, -40.0f}}),
         Curve("Feed", Property::LocalPositionY, {{0.0f, 150.0f}, {0.3f, 150.0f}, {1.1f, 40.0f}}),
         Curve("Feed", Property::Active, {{0.0f, 1.0f}, {1.2f, 0.0f}}),
         Curve("Statue", Property::LocalScaleX, {{1.2f, 1.0f}, {1.4f, 1.12f}, {1.6f, 1.0f}}),
         Curve("Statue", Property::LocalScaleY, {{1.2f, 1.0f}, {1.4f, 1.12f}, {1.6f, 1.0f}}),
         Curve("Statue", Property::Active, {{0.0f, 1.0f}, {1.6f, 0.0f}}),
         Curve("Animal", Property::Active, {{0.0f, 0.0f}, {1.6f, 1.0f}}),
         Curve("Animal", Property::LocalScaleX, {{1.6f, 0.6f}, {2.0f, 1.0f}}),
         Curve("Animal", Property::LocalScaleY, {{1.6f, 0.6f}, {2.0f, 1.0f}})});
    Picture(demo, "Statue", "animal_chicken_stone", {0.0f, -20.0f}, {260.0f, 260.0f});
    Picture(demo, "Animal", "animal_chicken", {0.0f, -20.0f}, {260.0f, 260.0f});
    Picture(demo, "Feed", "material_chicken_feed", {-380.0f, 150.0f}, {100.0f, 100.0f});
}

}  // namespace

void TutorialShowUIBehaviour::BuildLook(BaseUIBehaviour& window) {
    engine::GameObject& object = window.gameObject();
    engine::GameObject* body = object.FindChild(UIWindowTable::kWindowBody);
    engine::GameObject& parent = body != nullptr ? *body : object;
    engine::GameObject& panel = BuiltInLook::Panel(parent, "Panel", {0.0f, 0.0f}, {1240.0f, 860.0f});
    titleText = BuiltInLook::AddText(panel, "Title", {0.0f, 360.0f}, {1160.0f, 80.0f}, 54, BuiltInLook::kTitleInk);
    engine::Image* stage = BuiltInLook::Image(panel, "Stage", {0.0f, 30.0f}, kStage, BuiltInLook::kPaper);
    BuildPlant(*this, stage->gameObject());
    BuildHarvest(*this, stage->gameObject());
    BuildMoving(*this, stage->gameObject());
    BuildAnimalStatue(*this, stage->gameObject());
    engine::Button* button = SettingsWindowLook::PictureButton(panel, "ContinueButton", {0.0f, -330.0f},
                                                               {440.0f, 110.0f}, SettingsWindowLook::kGreen,
                                                               buttonText, 44);
    continueButton = button;
    // The continue button is the window's way out: the frame's corner
    // button gives way to it, and it stays hidden until a demonstration ends.
    SettingsWindowLook::MakeBackButton(window, *button);
    button->SetInteractable(false);
    button->gameObject().SetActive(false);
    showEffect.alpha = true;
    showEffect.duration = 0.5f;
    showEffect.easying = engine::AnimationCurve::EaseInOut(0.0f, 0.0f, 1.0f, 1.0f);
    window.UpdateVisuals();
}
