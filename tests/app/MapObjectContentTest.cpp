// The map objects' looks as the running client loads them from the stand-in
// world: one object of each content kind made by the map loader's own path,
// their stage variants with the fallback to the base assets, the animator's
// clip slots, the configuration read at start-up, and a pressed object drawn
// lighter.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <tuple>
#include <vector>

#include "app/lib/ClientApp.h"
#include "engine/assets/AudioClip.h"
#include "engine/audio/AudioDevice.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Scene.h"
#include "engine/core/Screen.h"
#include "engine/data/Paths.h"
#include "engine/data/StoredSettings.h"
#include "engine/render/FrameDrawer.h"
#include "engine/render/OffscreenTarget.h"
#include "engine/render/Screenshot.h"
#include "engine/scene/Animator.h"
#include "engine/scene/AnimatorOverrideController.h"
#include "engine/scene/Camera.h"
#include "engine/scene/SkeletonAnimation.h"
#include "engine/scene/SpriteRenderer.h"
#include "engine/scene/Transform.h"
#include "src/core/ClientReset.h"
#include "src/farm/map/CameraManager.h"
#include "src/farm/map/MapObjectBehaviour.h"
#include "src/farm/map/MapObjectsManager.h"
#include "src/farm/objects/BaseMapObjectBehaviour.h"
#include "src/services/AudioManager.h"
#include "src/services/MainManagerSprites.h"
#include "tests/app/AppTestShared.h"
#include "tests/support/FrameHarness.h"
#include "tests/support/OffscreenFrame.h"
#include "tests/support/Readability.h"
#include "tests/support/OpenFarm.h"
#include "tests/support/TempFolder.h"
#include "tools/testserver/lib/TestServer.h"

namespace {

using AppTestShared::World;

// Opens the farm on a fresh engine for each test, makes map objects by name through Make, and
// reads back the sprites, skeletons, baked instances, clips, effects and sounds they end up with.
// Content arrives over frames, so a change such as a new stage is followed by steps of the harness
// before anything is checked. Two tables drive the parameterised tests, one of content kinds and
// one of effects with and without their picture. The last test alone compares captured frames.
// Engine and client state is shared by the whole process, so SetUp and TearDown both reset it, in
// a fixed order.
class MapObjectContent : public ::testing::Test {
protected:
    void SetUp() override {
        // The engine is reset before the harness is made, and the data folder and settings are
        // pointed at the temporary folder before the farm opens, so that the run neither reads nor
        // changes settings kept elsewhere.
        testsupport::FrameHarness::ResetEngine();
        engine::Log::SetSink([](engine::LogLevel, std::string_view) {});
        // Removes the X display from the environment, so that nothing opens a window on it. It
        // stays removed for the rest of the process.
        unsetenv("DISPLAY");
        harness = std::make_unique<testsupport::FrameHarness>();
        engine::Paths::SetDataFolder(folder.Path());
        engine::StoredSettings::Open(folder.Path() / "settings.json");
        ClientReset::ResetAll();
        // The screen has the size of the captured frame, so the points that WorldToScreenPoint
        // gives can be used as pixels of the capture once y is turned over.
        engine::Screen::SetSize(testsupport::OffscreenFrame::kWidth, testsupport::OffscreenFrame::kHeight);
        ASSERT_TRUE(server.Start());
        // A fatal failure here skips the test's body, but TearDown still runs, so it has to cope
        // with a farm that did not open.
        ASSERT_TRUE(testsupport::OpenFarm(*harness, server));
    }
    void TearDown() override {
        // The frames go first, as they capture through the harness, and the harness goes before
        // the client's state is reset. The server stops after both, and the log is given back
        // last, so that the whole teardown stays quiet.
        frames.reset();
        harness.reset();
        ClientReset::ResetAll();
        server.Stop();
        engine::Log::SetSink({});
    }
    // Made as the map loader makes objects, then a few frames for the loads
    // and the collider rebuild.
    BaseMapObjectBehaviour* Make(const std::string& name_id) {
        // A name for which no object, or no base behaviour, comes back gives null, and callers
        // assert on it before use. The pointer returned is a plain one that the tests never free.
        MapObjectBehaviour* object = MapObjectBehaviour::Instantiate(name_id);
        if (object == nullptr || !object->baseMapObjectBehaviour) {
            return nullptr;
        }
        harness->Step(4);
        return object->baseMapObjectBehaviour.Get();
    }
    static std::string SpriteName(const BaseMapObjectBehaviour& base) {
        // The empty string stands for no renderer, no sprite or a sprite without a name; a caller
        // cannot tell these apart.
        return base.spriteRenderer && base.spriteRenderer->sprite() ? base.spriteRenderer->sprite()->name : "";
    }
    static float SlotLength(BaseMapObjectBehaviour& base, const std::string& slot) {
        // A missing controller or clip gives -1, which no real clip length can equal, so a failed
        // lookup shows in the comparison instead of passing as a very short clip.
        auto over = base.animatorOverrideController();
        auto clip = over ? over->ResolveClip(slot) : nullptr;
        return clip ? clip->length : -1.0f;
    }

    // Members are destroyed in reverse order, so the folder outlives the server, the harness and
    // the frames declared after it.
    testsupport::TempFolder folder{"map-object-content"};
    testserver::TestServer server{World()};
    std::unique_ptr<testsupport::FrameHarness> harness;
    std::unique_ptr<testsupport::OffscreenFrame> frames;
};

// Chooses which extra checks a table row gets, and gives the test its name.
enum class ArtKind { Still, SpriteAnimation, Skeletal, Baked };

// One object to make and the look it must have once loaded. The rows are written as plain lists in
// the table, so the order of these fields is the order of the values there.
struct ContentRow {
    const char* name_id;
    ArtKind kind;
    const char* shownSprite;  // the sprite renderer's picture ("" none)
    // Kept apart from the picture's name because a renderer can hold a picture and still be off,
    // as in the fountain's row.
    bool spriteShown;
    bool skeletonData;
    bool baked;
    bool ignoreInstanceMaterial;
};

// Test names within a suite must be unique, so a second row of the same kind would need something
// more in its name.
std::string KindName(const ::testing::TestParamInfo<ContentRow>& info) {
    switch (info.param.kind) {
        case ArtKind::Still: return "Still";
        case ArtKind::SpriteAnimation: return "SpriteAnimation";
        case ArtKind::Skeletal: return "Skeletal";
        case ArtKind::Baked: return "Baked";
    }
    return "Unknown";
}

class ContentKinds : public MapObjectContent, public ::testing::WithParamInterface<ContentRow> {};

TEST_P(ContentKinds, EachKindGetsItsLookThroughTheMapLoadersPath) {
    const ContentRow& row = GetParam();
    BaseMapObjectBehaviour* base = Make(row.name_id);
    ASSERT_NE(base, nullptr);
    // These checks run for each kind, so a row also proves what must be absent: the scarecrow, for
    // one, may have neither skeleton data nor a baked instance.
    EXPECT_EQ(SpriteName(*base), row.shownSprite);
    EXPECT_EQ(base->spriteRenderer->enabled(), row.spriteShown);
    ASSERT_TRUE(base->skeletonAnimation) << "decorations carry a skeletal figure";
    EXPECT_EQ(base->skeletonAnimation->skeletonDataAsset() != nullptr, row.skeletonData);
    EXPECT_EQ(static_cast<bool>(base->bakedSpineAnimation), row.baked);
    EXPECT_EQ(base->isIgnoreInstanceMaterial, row.ignoreInstanceMaterial);
    switch (row.kind) {
        case ArtKind::Still:
            EXPECT_TRUE(base->isAnimationsInited) << "the collider followed the picture";
            break;
        case ArtKind::SpriteAnimation:
            // Without stage animations the idle clip wins the slot "idle"
            // over the hover clip and "hover" keeps the controller's own.
            EXPECT_FLOAT_EQ(SlotLength(*base, "idle"), 2.0f);
            EXPECT_FLOAT_EQ(SlotLength(*base, "hover"), 1.0f);
            break;
        case ArtKind::Skeletal:
            EXPECT_EQ(base->lastSkeletonDataAssetNameId, std::optional<std::string>("decoration_fountain"));
            // The object must have taken over the animator that came with the skeleton, because
            // its touch and stage parameters are to drive the figure's states.
            EXPECT_EQ(base->animator.Get(), base->animatorFromSkeletonAsset.Get());
            EXPECT_TRUE(base->skeletonAnimation->gameObject().activeSelf());
            break;
        case ArtKind::Baked:
            EXPECT_EQ(base->bakedSpineAnimation->name(), "Baked");
            EXPECT_TRUE(base->bakedSpineAnimationAnimator);
            EXPECT_FALSE(base->skeletonAnimation->gameObject().activeSelf()) << "only the baked instance shows";
            break;
    }
}

// The windmill has a renderer that is on but no named sprite, and is judged by its clip slots. The
// fountain and the carousel are the reverse: a named sprite in a renderer that is off, with the
// skeleton or the baked instance drawn in its place.
INSTANTIATE_TEST_SUITE_P(
    Table, ContentKinds,
    ::testing::Values(
        ContentRow{"decoration_scarecrow", ArtKind::Still, "decoration_scarecrow", true, false, false, false},
        ContentRow{"decoration_windmill", ArtKind::SpriteAnimation, "", true, false, false, false},
        ContentRow{"decoration_fountain", ArtKind::Skeletal, "decoration_fountain", false, true, false, false},
        ContentRow{"decoration_carousel", ArtKind::Baked, "decoration_carousel", false, false, true, true}),
    KindName);

TEST_F(MapObjectContent, StageVariantsReplaceTheLookAndMissingOnesFallBackToTheBaseAssets) {
    BaseMapObjectBehaviour* still = Make("decoration_scarecrow");
    ASSERT_NE(still, nullptr);
    // Both flags are set here, which makes a stage replace the picture itself. The windmill's test
    // further down sets only the first, and there a stage changes clips in the animator's slots.
    still->isStageAnimation = true;
    still->isStageSeparateAnimation = true;
    struct Step {
        int stage;
        const char* sprite;
        const char* last;
    };
    // The stage without a picture comes between two that have one, so the fallback has to replace
    // the picture of stage 1 and cannot pass by leaving an untouched base look. The repeated last
    // row checks that setting the same stage again changes nothing.
    for (const Step& step : std::vector<Step>{{1, "decoration_scarecrow_1", "_1"},
                                              {3, "decoration_scarecrow", ""},
                                              {2, "decoration_scarecrow_2", "_2"},
                                              {2, "decoration_scarecrow_2", "_2"}}) {
        still->stage(step.stage);
        harness->Step(3);
        EXPECT_EQ(SpriteName(*still), step.sprite) << "stage " << step.stage;
        // An empty string records that the base assets were used. That differs from no value at
        // all, which is what an object without any content keeps.
        EXPECT_EQ(still->lastAnimationStage, std::optional<std::string>(step.last)) << "stage " << step.stage;
    }

    BaseMapObjectBehaviour* baked = Make("decoration_carousel");
    ASSERT_NE(baked, nullptr);
    baked->isStageAnimation = true;
    baked->isStageSeparateAnimation = true;
    baked->stage(1);
    harness->Step(3);
    ASSERT_TRUE(baked->bakedSpineAnimation);
    // The instance's name has the bare number, while the recorded stage below has the underscore
    // form.
    EXPECT_EQ(baked->bakedSpineAnimation->name(), "Baked1");
    EXPECT_EQ(baked->lastBakedSpineAnimationStage, std::optional<std::string>("_1"));
    // The address is kept to compare after the second call with the same stage: an equal address,
    // with the first instance still held, means that no new one took its place.
    const engine::GameObject* first = baked->bakedSpineAnimation.Get();
    baked->stage(1);
    harness->Step(3);
    EXPECT_EQ(baked->bakedSpineAnimation.Get(), first) << "the same stage is instantiated once";
    baked->stage(2);  // no baked variant for the stage: the base template
    harness->Step(3);
    ASSERT_TRUE(baked->bakedSpineAnimation);
    EXPECT_EQ(baked->bakedSpineAnimation->name(), "Baked");

    BaseMapObjectBehaviour* skeletal = Make("decoration_fountain");
    ASSERT_NE(skeletal, nullptr);
    skeletal->isStageAnimation = true;
    skeletal->isStageSeparateAnimation = true;
    skeletal->stage(2);
    harness->Step(3);
    EXPECT_EQ(skeletal->lastSkeletonDataAssetNameId, std::optional<std::string>("decoration_fountain_2"));
    EXPECT_EQ(skeletal->lastAnimationStage, std::optional<std::string>("_2"));
    // The length is read from the asset now in use, so the check covers the loaded data as well as
    // the recorded name.
    EXPECT_FLOAT_EQ(skeletal->skeletonAnimation->skeletonDataAsset()->AnimationDuration("idle"), 2.0f);
}

// The figure's animator states start the skeletal animations of their own
// names: a press enters "hover", which the fountain plays once, and its end
// goes back to the looping "idle"; a state whose name the figure lacks
// leaves it as it plays.
TEST_F(MapObjectContent, TheAnimatorsStatesStartTheFiguresAnimationsByName) {
    BaseMapObjectBehaviour* fountain = Make("decoration_fountain");
    ASSERT_NE(fountain, nullptr);
    ASSERT_TRUE(fountain->skeletonAnimation);
    const engine::SkeletonAnimation& figure = *fountain->skeletonAnimation;
    // Describes track 0 as one string, such as "idle looping" or "hover once", and gives an empty
    // string when nothing plays. Name and loop flag are thus compared together.
    const auto playing = [&figure] {
        const engine::SkeletonAnimation::TrackEntry* track = figure.GetCurrent(0);
        return track == nullptr ? std::string() : track->animation + (track->loop ? " looping" : " once");
    };
    // Steps at most 300 frames and returns what plays at the end, so a failed wait prints the
    // actual animation. If the wanted one is already playing it returns without a step.
    const auto stepUntilPlaying = [&](const std::string& wanted) {
        for (int frame = 0; frame < 300 && playing() != wanted; ++frame) {
            harness->Step();
        }
        return playing();
    };
    EXPECT_EQ(stepUntilPlaying("idle looping"), "idle looping");

    // Press and release come with no frame between them, so the hover state must be entered even
    // by a tap shorter than one frame.
    fountain->OnTouchEnter();
    fountain->OnTouchExit();
    EXPECT_EQ(stepUntilPlaying("hover once"), "hover once") << "the press entered the hover state";
    EXPECT_EQ(stepUntilPlaying("idle looping"), "idle looping") << "the hover's end went back to idle";

    // The first stage's states name "idle_1" and "hover_1", which the
    // fountain's figure does not have.
    fountain->SetAnimatorParameterInteger(BaseMapObjectBehaviour::animatorStageI_ID, 1);
    harness->Step(3);
    fountain->OnTouchEnter();
    fountain->OnTouchExit();
    // A fixed number of frames, because idle is already playing and stepUntilPlaying would return
    // at once, before the press had any chance to change it.
    harness->Step(3);
    EXPECT_EQ(playing(), "idle looping");
}

TEST_F(MapObjectContent, StageAnimationsPutClipsInTheSlotsNamedAfterThem) {
    BaseMapObjectBehaviour* windmill = Make("decoration_windmill");
    ASSERT_NE(windmill, nullptr);
    windmill->isStageAnimation = true;
    windmill->stage(2);
    harness->Step(3);
    // Stage 2 brings a hover clip of its own, which replaces the one in the slot; the next line
    // shows the slot for which there is none.
    EXPECT_FLOAT_EQ(SlotLength(*windmill, "hover_2"), 0.75f);
    EXPECT_FLOAT_EQ(SlotLength(*windmill, "idle_2"), 1.0f) << "no idle clip for the stage: the slot keeps its own";
    // Stage 0 uses the slots without a number. The hover slot now holds 0.5, where the table test,
    // with stage animations off, finds 1.0 for the same object.
    windmill->stage(0);
    harness->Step(3);
    EXPECT_FLOAT_EQ(SlotLength(*windmill, "hover"), 0.5f);
    EXPECT_FLOAT_EQ(SlotLength(*windmill, "idle"), 2.0f);
    // An unknown name gives 0 here, unlike the -1 of the fixture's SlotLength, so a caller cannot
    // tell it from a clip of no length.
    EXPECT_FLOAT_EQ(windmill->GetClipLength("missing"), 0.0f);
    EXPECT_FLOAT_EQ(windmill->GetClipLength("hover"), 0.5f);
}

TEST_F(MapObjectContent, TheStartUpReadsTheConfigurationOnceAndAFailedLoadChangesNothing) {
    // The list is already filled before this test calls anything, which shows that opening the
    // farm read it. The second read that follows must not append the same name again.
    EXPECT_EQ(BaseMapObjectBehaviour::ignoreInstanceMaterialNameIdList(),
              (std::vector<std::string>{"decoration_carousel"}));
    BaseMapObjectBehaviour::InitStaticParams();
    EXPECT_EQ(BaseMapObjectBehaviour::ignoreInstanceMaterialNameIdList().size(), 1u) << "no name twice";

    // A name nothing is drawn for keeps the template's look.
    BaseMapObjectBehaviour* unknown = Make("decoration_nothing");
    // An object is still made for a name without content, so callers must expect an empty look and
    // not a null pointer.
    ASSERT_NE(unknown, nullptr);
    EXPECT_EQ(SpriteName(*unknown), "");
    EXPECT_FALSE(unknown->bakedSpineAnimation);
    EXPECT_EQ(unknown->skeletonAnimation->skeletonDataAsset(), nullptr);
    EXPECT_FALSE(unknown->lastAnimationStage.has_value());
}

TEST_F(MapObjectContent, EffectsStandAtThePictureAndGoAwayAfterTheirTime) {
    BaseMapObjectBehaviour* base = Make("decoration_scarecrow");
    ASSERT_NE(base, nullptr);
    // Moves the complete effect one unit up, so that its place can be told from the smoke's, which
    // must stay at the picture's own position.
    base->completeEffectOffset = engine::Vector3{0.f, 1.f, 0.f};
    const engine::Vector3 anchor = base->spriteRenderer->transform().position();
    const auto find = [](const char* name) {
        return engine::SceneManager::Find(name);
    };
    base->ChokeUpEffectPlay(engine::Vector2{2.f, 3.f});
    base->CompleteEffectPlay();
    base->SpeedupEffectPlay(2.f);
    engine::GameObject* smoke = find(BaseMapObjectBehaviour::SMOKE_EFFECT);
    engine::GameObject* upgrade = find(BaseMapObjectBehaviour::UPGRADE_EFFECT);
    engine::GameObject* glow = find(BaseMapObjectBehaviour::SPEEDUP_EFFECT);
    ASSERT_NE(smoke, nullptr);
    ASSERT_NE(upgrade, nullptr);
    ASSERT_NE(glow, nullptr);
    // A size of 2 by 3 has to give one scale of 3 on all axes, not a stretched picture.
    EXPECT_EQ(engine::Transform::Of(*smoke)->localScale(), (engine::Vector3{3.f, 3.f, 3.f}));
    EXPECT_EQ(engine::Transform::Of(*smoke)->position(), anchor);
    const engine::Vector3 raised{anchor.x, anchor.y + 1.f, anchor.z};
    EXPECT_EQ(engine::Transform::Of(*upgrade)->position(), raised);
    EXPECT_EQ(glow->parent(), &base->gameObject()) << "the speed-up glow moves with the object";
    EXPECT_EQ(engine::Transform::Of(*glow)->localScale(), (engine::Vector3{2.f, 2.f, 2.f}));
    // These references turn false once their object is destroyed. The plain pointers above must
    // not be used after the steps below, when the effects may be gone.
    const engine::Ref<engine::GameObject> smokeRef(smoke);
    const engine::Ref<engine::GameObject> upgradeRef(upgrade);
    // 1.6 s lies past the smoke's 1.5 s and short of the upgrade's 3 s; the second wait brings the
    // total to 3.2 s, past both.
    harness->StepSeconds(1.6);
    EXPECT_FALSE(smokeRef) << "smoke lasts 1.5 s";
    EXPECT_TRUE(upgradeRef);
    harness->StepSeconds(1.6);
    EXPECT_FALSE(upgradeRef) << "the upgrade lasts 3 s";
}

// An effect given by pointers to members: the method that plays it, and the manager's field that
// names its prefab, which the test overwrites when the picture is to be missing.
struct EffectSoundRow {
    const char* name;
    void (BaseMapObjectBehaviour::*play)();
    std::string MapObjectsManager::*prefab;
    const char* sound;  // null: the effect is silent
};

// Each run takes an effect and a flag for whether its picture exists, so the five effects make ten
// tests.
class EffectSounds : public MapObjectContent,
                     public ::testing::WithParamInterface<std::tuple<EffectSoundRow, bool>> {
protected:
    void TearDown() override {
        // The clip source is set through a static call and would outlast this test, so it is taken
        // away before the base fixture resets the client.
        AudioManager::SetClipSource(nullptr);
        MapObjectContent::TearDown();
    }
};

// Each effect is heard with its own sound, also when its picture is not to be
// had; the storage's upgrade effect is silent (its level holder has the sound).
TEST_P(EffectSounds, EachEffectIsHeardWhetherOrNotItsPictureIsThere) {
    const auto& [row, pictureThere] = GetParam();
    BaseMapObjectBehaviour* base = Make("decoration_scarecrow");
    ASSERT_NE(base, nullptr);
    // Makes a short clip for whatever name is asked, so the device's record tells which sound was
    // requested without depending on the world's audio files.
    AudioManager::SetClipSource([](const std::string& name) {
        auto clip = std::make_shared<engine::AudioClip>(name);
        clip->length = 0.3f;
        return clip;
    });
    MapObjectsManager* manager = MapObjectsManager::Singleton();
    ASSERT_NE(manager, nullptr);
    if (!pictureThere) {
        // Points the effect at a prefab that cannot be found. This has to happen before the effect
        // is played below.
        manager->*row.prefab = "effect_not_in_this_world";
    }
    harness->Step();
    // Cleared after the object was made and a frame has run, so that sounds from the opening of
    // the farm are not taken for the effect's.
    engine::AudioDevice::ClearRecord();
    (base->*row.play)();
    harness->Step(2);
    std::vector<std::string> heard;
    for (const auto& played : engine::AudioDevice::played()) {
        heard.push_back(played.clip);
    }
    const std::vector<std::string> expected = row.sound ? std::vector<std::string>{row.sound} : std::vector<std::string>{};
    // The whole list is compared, so a second sound or the same one played twice fails as well,
    // and a silent effect must leave it empty.
    EXPECT_EQ(heard, expected);
}

INSTANTIATE_TEST_SUITE_P(
    Effects, EffectSounds,
    ::testing::Combine(
        ::testing::Values(
            EffectSoundRow{"Complete", &BaseMapObjectBehaviour::CompleteEffectPlay, &MapObjectsManager::upgradeEffectPrefab,
                           "unlock_outmap"},
            EffectSoundRow{"CompleteIslands", &BaseMapObjectBehaviour::CompleteEffectPlayIslands,
                           &MapObjectsManager::islandUpgradeEffectPrefab, "unlock_outmap"},
            EffectSoundRow{"CompleteShipOrder", &BaseMapObjectBehaviour::CompleteEffectPlayShipOrder,
                           &MapObjectsManager::shipOrderUpgradeEffectPrefab, "unlock_outmap"},
            EffectSoundRow{"Upgrade", &BaseMapObjectBehaviour::UpgradeEffectPlay, &MapObjectsManager::upgradeEffectPrefab,
                           "fireworks"},
            EffectSoundRow{"StorageUpgrade", &BaseMapObjectBehaviour::StorageUpgradeEffectPlay,
                           &MapObjectsManager::upgradeEffectPrefab, nullptr}),
        ::testing::Bool()),
    [](const auto& info) {
        // Gives names such as "UpgradeWithoutPicture". The part before comes from the row's own
        // name, since several effects share one prefab field and could not be told apart by it.
        return std::string(std::get<0>(info.param).name) + (std::get<1>(info.param) ? "WithPicture" : "WithoutPicture");
    });

TEST_F(MapObjectContent, APressedObjectIsDrawnLighterItsShadowIsNot) {
    MapObjectBehaviour* placed = nullptr;
    for (MapObjectBehaviour* object : MapObjectsManager::Singleton()->GetMapObjectsByName<MapObjectBehaviour>("decoration_bench")) {
        placed = object;
        break;
    }
    ASSERT_NE(placed, nullptr) << "the world's farm has a bench";
    BaseMapObjectBehaviour& base = *placed->baseMapObjectBehaviour;
    // Its picture arrives with its content load, over frames.
    for (int frame = 0; frame < 3000 && !MainManagerSprites::IsRealSprite(base.spriteRenderer->sprite()); ++frame) {
        harness->Step();
    }
    ASSERT_TRUE(MainManagerSprites::IsRealSprite(base.spriteRenderer->sprite())) << "the bench's picture loaded";
    CameraManager* camera = CameraManager::Singleton();
    ASSERT_NE(camera, nullptr);
    const engine::Vector3 centre = base.worldPositionBounds();
    // Centres the view on the bench's bounds and keeps the camera's own z, so only its place in
    // the plane changes.
    camera->SetPositionForOrthographicSize(engine::Vector3{centre.x, centre.y, camera->position().z}, true);
    frames = std::make_unique<testsupport::OffscreenFrame>();
    harness->Step(2);
    // The test makes no steps of its own between the three captures, which leaves the press and
    // the release as the only changes it makes to the scene between them.
    const std::vector<std::uint8_t> before = frames->Capture(*harness);
    base.OnTouchEnter();
    const std::vector<std::uint8_t> pressed = frames->Capture(*harness);
    base.OnTouchExit();
    const std::vector<std::uint8_t> released = frames->Capture(*harness);
    testsupport::Readability::ExpectReadable(*frames, "map_object_released.png");
    ASSERT_TRUE(engine::Screenshot::WritePng(folder.Path() / "pressed.png", testsupport::OffscreenFrame::kWidth,
                                             testsupport::OffscreenFrame::kHeight, pressed));
    // Only the folder of the given path is used: with "out/farm.png" the two pictures go into
    // "out". The released picture is the frame from before the press, which the comparison below
    // requires to match the one after it within the bench's box.
    if (const char* keep = std::getenv("FARM_SCREENSHOT")) {
        const std::filesystem::path to(keep);
        engine::Screenshot::WritePng(to.parent_path() / "map_object_released.png", testsupport::OffscreenFrame::kWidth,
                                     testsupport::OffscreenFrame::kHeight, before);
        engine::Screenshot::WritePng(to.parent_path() / "map_object_pressed.png", testsupport::OffscreenFrame::kWidth,
                                     testsupport::OffscreenFrame::kHeight, pressed);
    }

    // The bench's picture and shadow on screen.
    const engine::Camera* view = engine::Camera::main();
    ASSERT_NE(view, nullptr);
    // Gives left, top, right and bottom in frame pixels, 2 pixels inside the bounds. World y grows
    // upward, so the top row comes from the upper corner and the bottom row from the lower one.
    const auto screenBox = [&](const engine::SpriteRenderer& r) {
        const engine::Bounds b = r.bounds();
        const engine::Vector3 lo = view->WorldToScreenPoint(b.min());
        const engine::Vector3 hi = view->WorldToScreenPoint(b.max());
        return std::array<int, 4>{static_cast<int>(lo.x) + 2, testsupport::OffscreenFrame::kHeight - static_cast<int>(hi.y) + 2,
                                  static_cast<int>(hi.x) - 2, testsupport::OffscreenFrame::kHeight - static_cast<int>(lo.y) - 2};
    };
    const auto box = screenBox(*base.spriteRenderer);
    int lighter = 0;
    int darker = 0;
    int same = 0;
    // The box may reach past the frame, so the loops are clamped to it; the area further down is
    // clamped in the same way, or the count of equal pixels could never match it.
    for (int y = std::max(0, box[1]); y < std::min(testsupport::OffscreenFrame::kHeight, box[3]); ++y) {
        for (int x = std::max(0, box[0]); x < std::min(testsupport::OffscreenFrame::kWidth, box[2]); ++x) {
            const testsupport::Rgb a = testsupport::OffscreenFrame::At(before, x, y);
            const testsupport::Rgb b = testsupport::OffscreenFrame::At(pressed, x, y);
            // The change is the sum over the three channels: from 100,120,80 to 103,123,83 it is 9
            // and counts as lighter. A gain of 0 to 5 counts as neither lighter nor darker, while
            // any loss counts as darker.
            const int gain = (b.r + b.g + b.b) - (a.r + a.g + a.b);
            lighter += gain >= 6 ? 1 : 0;
            darker += gain < 0 ? 1 : 0;
            // A tolerance of 0, so a pixel counts only if the release restored it exactly.
            same += a.Near(testsupport::OffscreenFrame::At(released, x, y), 0) ? 1 : 0;
        }
    }
    // Whichever of its pictures the bench has by now (the main bundle's
    // atlas may have arrived), most of its box is its picture.
    const int area = (std::min(testsupport::OffscreenFrame::kHeight, box[3]) - std::max(0, box[1])) *
                     (std::min(testsupport::OffscreenFrame::kWidth, box[2]) - std::max(0, box[0]));
    // More than a quarter of the box must be lighter: for 4000 pixels at least 1001. The rest may
    // be ground seen around the bench, which the press leaves alone.
    EXPECT_GT(lighter * 4, area) << "the pressed bench is drawn lighter";
    EXPECT_EQ(darker, 0);
    // Guards the next check: with an empty box both numbers would be 0 and the comparison would
    // pass without looking at a pixel.
    EXPECT_GT(same, 0);
    EXPECT_EQ(same, area) << "the release puts the look back exactly";
    ASSERT_TRUE(placed->shadow);
    // The shadow's renderer must still be without a material of its own after the press, so the
    // lightening was applied to the picture alone.
    EXPECT_FALSE(placed->shadow->HasOwnMaterial()) << "the shadow was never lightened";
}

}  // namespace
