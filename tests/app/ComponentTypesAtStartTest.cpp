// The client's own start registers every component type and value block its
// templates name: each template the default world bundles and the farm
// interface's and HUD's own. Nothing is registered beforehand, so a type the
// start forgets, and that was registered lazily before, shows here.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "app/lib/ClientApp.h"
#include "engine/assets/ObjectTemplateBuilder.h"
#include "engine/core/ComponentTypes.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/data/JSONNode.h"
#include "src/adventure/competition/AdventureCompetitionEventIconUI.h"
#include "src/adventure/competition/AdventureEventIconUIBehaviour.h"
#include "src/ui/UIWindowTable.h"
#include "src/ui/hud/HudLayoutTemplate.h"
#include "tests/support/ClientRunFixture.h"
#include "tests/support/TestEnv.h"
#include "tools/testserver/lib/TestServer.h"

namespace {

// A template's JSON text with the label that failure messages print, so a failed check points at
// the template it came from.
struct Source {
    std::string name;
    std::string json;
};

// Reads in binary mode so the text reaches the parser byte for byte. A file that cannot be opened
// gives an empty string, not an error.
std::string ReadFile(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// Component names as the client's templates give them: plain strings.
void CollectNames(const engine::JSONNode& node, std::vector<std::string>& names) {
    // Appends to `names` without clearing it, so one vector gathers a whole tree. Entries that are
    // not strings are passed over.
    for (const auto& [index, type] : node["components"].Children()) {
        (void)index;
        if (type.IsString()) {
            names.push_back(type.Value());
        }
    }
    // Goes depth first, a parent's names before its children's: {"components": ["A"], "children":
    // [{"components": ["B"]}]} gives A, B. Repeated names are kept, which only repeats a check.
    for (const auto& [index, child] : node["children"].Children()) {
        (void)index;
        CollectNames(child, names);
    }
}

// Labels each .prefab by its path relative to the bundle source folder. The directory walk has no
// fixed order, so nothing may depend on a template's position; a missing folder throws.
std::vector<Source> WorldTemplates() {
    std::vector<Source> sources;
    const std::filesystem::path root = testsupport::SourceDir() / "tools/testserver/worlds/default/bundle-src";
    for (const auto& entry : std::filesystem::recursive_directory_iterator(root)) {
        if (entry.is_regular_file() && entry.path().extension() == ".prefab") {
            sources.push_back({std::filesystem::relative(entry.path(), root).string(), ReadFile(entry.path())});
        }
    }
    return sources;
}

std::vector<Source> BuiltInTemplates() {
    using Kind = HudLayoutTemplate::Kind;
    // The HUD elements are spliced in as the value of "children", because CollectNames descends
    // only through that key. The wrapper itself names no components.
    std::vector<Source> sources = {{"farm interface", UIWindowTable::FarmInterfaceTemplate()},
                                   {"HUD elements", "{\"children\": " + std::string(HudLayoutTemplate::Elements()) + "}"}};
    // This list is written out by hand: a kind left out of it is not checked by the test.
    for (Kind kind : {Kind::MovingIcon, Kind::MovingLocalIcon, Kind::RisingText, Kind::HelpBubble,
                      Kind::BuildProgressBubble, Kind::EnergyBar}) {
        sources.push_back({"HUD kind " + std::to_string(static_cast<int>(kind)),
                           std::string(HudLayoutTemplate::KindTemplate(kind))});
    }
    return sources;
}

// The room an adventure icon's template gave it; -1 without an icon.
int IconMargin(engine::GameObject& object) {
    // The two icon types are looked up separately, and the first one found decides the margin.
    if (const auto* icon = object.GetComponent<AdventureEventIconUIBehaviour>()) {
        return icon->margin;
    }
    if (const auto* icon = object.GetComponent<Adventures::AdventureCompetitionEventIconUI>()) {
        return icon->margin;
    }
    return -1;
}

class ComponentTypesAtStart : public testsupport::ClientRunFixture<> {
protected:
    ComponentTypesAtStart() : ClientRunFixture("component-types-at-start", 0) {}
};

TEST_F(ComponentTypesAtStart, EveryTypeAndBlockATemplateNamesIsKnownOnceTheClientHasStarted) {
    // Both resets must precede the run, or registrations left by an earlier test in the same
    // process could hide a type the start forgets.
    engine::ComponentTypes::ResetStaticParams();
    engine::ObjectTemplateBuilder::ResetStaticParams();
    testserver::TestServer server(testsupport::SourceDir() / "tools/testserver/worlds/default");
    ASSERT_TRUE(server.Start());
    ClientOptions options;
    options.serverUrls = {server.BaseUrl() + "/"};
    options.dataFolder = folder_.Path() / "data";
    options.maxFrames = 5000000;
    options.stopAfterChain = true;
    ClientApp app(options);
    std::ostringstream out;
    ASSERT_EQ(app.Run(out), 0) << out.str();

    std::vector<Source> sources = WorldTemplates();
    // Guards against an empty pass: with no templates found, the loops below would check nothing
    // and still succeed.
    ASSERT_GT(sources.size(), 30u);
    // Taken before the built-in templates are appended, so indexes below it are the bundle's. With
    // 40 bundle templates and the 8 built-in ones, the build loop covers 0 to 39 of 48.
    const std::size_t worldSources = sources.size();
    for (Source& source : BuiltInTemplates()) {
        sources.push_back(std::move(source));
    }
    for (const Source& source : sources) {
        const engine::JSONNode root = engine::JSONNode::Parse(source.json);
        ASSERT_TRUE(root.IsObject()) << source.name;
        std::vector<std::string> names;
        CollectNames(root, names);
        for (const std::string& name : names) {
            // An expectation, not an assertion, so one run reports every missing name.
            EXPECT_TRUE(engine::ComponentTypes::IsRegistered(name)) << name << " in " << source.name;
        }
    }
    // The bundle's interface templates also carry blocks of values ("rect",
    // "image", "eventIcon"): each is read, and sets what it names.
    engine::GameObject* holder = engine::GameObject::Create("Holder");
    for (std::size_t i = 0; i < worldSources; ++i) {
        const Source& source = sources[i];
        const engine::JSONNode root = engine::JSONNode::Parse(source.json);
        // Only templates whose first root component is RectTransform are built here; the others
        // have had their component names checked above.
        if (root["components"][0].Value() != "RectTransform") {
            continue;
        }
        const auto built = engine::ObjectTemplateBuilder::BuildParsed(root, holder);
        ASSERT_NE(built.root, nullptr) << source.name;
        // The streamed message is evaluated only when the check fails, so front() is never called
        // on an empty list.
        EXPECT_TRUE(built.unknown.empty()) << source.name << ": " << built.unknown.front();
        EXPECT_TRUE(built.problems.empty()) << source.name << ": " << built.problems.front();
        // Runs only where the template gives a numeric margin. A margin of 12 must come back as 12
        // from the built icon; if no icon was built, IconMargin's -1 makes the comparison fail.
        if (const engine::JSONNode margin = root["eventIcon"]["margin"]; margin.IsNumber()) {
            EXPECT_EQ(IconMargin(*built.root), margin.AsInt()) << source.name;
        }
    }
    engine::Object::Destroy(holder);
}

}  // namespace
