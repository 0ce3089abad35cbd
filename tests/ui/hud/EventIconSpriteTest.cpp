// The event icon's sprite from the content registries: a name no main bundle
// holds comes from the sanctuary island's bundle, and a slow load never puts
// an older name back over a newer one.
#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/ui/Image.h"
#include "src/ui/hud/BaseEventIconUIBehaviour.h"
#include "tests/services/ContentTestFixture.h"

namespace {

using contenttest::BundleContent;
using contenttest::Png;

// The main bundle's pictures are 30 pixels wide, the island's 40.
class EventIconSprite : public contenttest::ContentFixture {
protected:
    void SetUp() override {
        ContentFixture::SetUp();
        // The picture shown for an empty name. Its width of 2 sets it apart from the bundles' 30
        // and 40, so the width alone tells where a sprite came from.
        WriteResource("Images/null_sprite.png", Png(2, 2));
        main.sname = "main";
        main.pictures["images/icons/icon_now.png"] = Png(30, 30);
        main.pictures["images/atlas/icon_sized.png"] = Png(30, 30);
        island.sname = "sanctuary_island";
        island.partition = true;
        island.pictures["images/icons/icon_island.png"] = Png(40, 40);
        island.pictures["images/atlas/icon_island.png"] = Png(40, 40);
        // The main bundle is already loaded, so its pictures are there at once. The island is
        // merely served and listed as a partition record, with the checksum Serve returned, so its
        // pictures arrive after a download. That delay is what the superseding test needs.
        MainManager::m_StaticAssetBundleMainList = {Loaded(main)};
        const auto crc = Serve(island).crc;
        auto record = MainManager::Bundle::GetBundleFromJSON(Entry(island.sname, crc));
        record->isPartition = true;
        MainManager::m_StaticAssetBundlePartitionList = {record};
    }

    BaseEventIconUIBehaviour* Icon(const char* name) {
        engine::GameObject* object = harness->scene().CreateObject(name);
        auto* icon = object->AddComponent<BaseEventIconUIBehaviour>();
        icon->iconImage = object->CreateChild("Icon")->AddComponent<engine::Image>();
        return icon;
    }
    // No sprite gives -1, which matches none of the expected widths, so a wait on a width cannot
    // end early on an empty image.
    static float Width(const BaseEventIconUIBehaviour* icon) {
        const auto& sprite = icon->iconImage->sprite();
        return sprite ? sprite->rect.width : -1.0f;
    }

    BundleContent main;
    BundleContent island;
};

TEST_F(EventIconSprite, ANameTheMainBundlesLackComesFromTheIsland) {
    BaseEventIconUIBehaviour* icon = Icon("Alone");
    icon->Set("icon_island");
    ASSERT_TRUE(StepUntil([&] { return Width(icon) == 40.0f; }));
    // One download shows that the picture came through the served bundle and that the bundle was
    // not fetched twice.
    EXPECT_EQ(Downloads("sanctuary_island"), 1u);
}

// One way of giving the icon a newer name, with the width its picture must have right after the
// call.
struct Newer {
    const char* name;
    void (*set)(BaseEventIconUIBehaviour&);
    float width;
};
// GoogleTest finds this by argument lookup and prints the case's name in its messages instead of
// the bytes of the struct.
void PrintTo(const Newer& newer, std::ostream* out) { *out << newer.name; }

class EventIconSpriteSuperseded : public EventIconSprite, public ::testing::WithParamInterface<Newer> {};

TEST_P(EventIconSpriteSuperseded, ALateLoadOfAnOlderNameIsDropped) {
    BaseEventIconUIBehaviour* control = Icon("Control");
    BaseEventIconUIBehaviour* icon = Icon("Icon");
    // The order matters: the slow name is asked for first, then the newer one with no frame in
    // between, so the island's load is still pending when it is superseded. The width is checked
    // at once, before that load can finish, and again after it.
    icon->Set("icon_island");
    control->Set("icon_island");
    GetParam().set(*icon);
    EXPECT_FLOAT_EQ(Width(icon), GetParam().width);
    // The control asked for the same picture at the same time: once it has
    // it, the older load of the icon has finished too.
    ASSERT_TRUE(StepUntil([&] { return Width(control) == 40.0f; }));
    // A few more frames, so that a late write to the icon would show as a width of 40.
    harness->Step(3);
    EXPECT_FLOAT_EQ(Width(icon), GetParam().width);
}

// Each lambda captures nothing, so it converts to the plain function pointer in Newer. The last
// argument turns the case's name into the test's name, which has to be unique and free of spaces.
INSTANTIATE_TEST_SUITE_P(
    Newer, EventIconSpriteSuperseded,
    ::testing::Values(Newer{"Set", [](BaseEventIconUIBehaviour& i) { i.Set("icon_now"); }, 30.0f},
                      Newer{"SizedSet",
                            [](BaseEventIconUIBehaviour& i) {
                                // Size and position have to be in place as soon as the call
                                // returns, without waiting for any load.
                                i.SetIconWithSize("icon_sized", "Atlas", {64, 64}, {5, 6});
                                EXPECT_EQ(i.iconImage->rectTransform().sizeDelta(), (engine::Vector2{64, 64}));
                                EXPECT_FLOAT_EQ(i.iconImage->rectTransform().localPosition().x, 5.0f);
                            },
                            30.0f},
                      Newer{"EmptyName", [](BaseEventIconUIBehaviour& i) { i.Set(""); }, 2.0f}),
    [](const ::testing::TestParamInfo<Newer>& info) { return std::string(info.param.name); });

}  // namespace
