// The default world's bundles agree with their list, their dictionary and
// their sources, so a cold start against it downloads, validates and finds
// them. A source edited without re-packing fails here, naming the fix.
#include <gtest/gtest.h>
#include <httplib.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "engine/assets/AssetBundle.h"
#include "engine/assets/BundleWriter.h"
#include "engine/assets/Crc32.h"
#include "engine/assets/ObjectTemplate.h"
#include "engine/assets/Sprite.h"
#include "engine/assets/SpriteAtlas.h"
#include "engine/assets/TextAsset.h"
#include "tests/support/TestEnv.h"
#include "tools/testserver/lib/TestServer.h"

namespace {

namespace fs = std::filesystem;
using Json = nlohmann::json;

// Appended to failure messages of checks that stale packing can trip; the leading semicolon lets
// it follow the text before it.
constexpr const char* kRepack = "; re-pack with tools/testserver/worlds/pack_bundles.py";
// Kept without an extension because it serves two forms: ".txt" is added to load the asset, while
// the dictionary test compares it with names whose extension was cut off.
constexpr const char* kCheckText = "textassets/check_bundle";

fs::path World() { return testsupport::SourceDir() / "tools/testserver/worlds/default"; }

// A file that cannot be opened gives an empty vector, not an error. Binary mode matters because
// sizes and checksums are taken over these exact bytes.
std::vector<std::uint8_t> ReadBytes(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Parsing runs with exceptions off, so a missing or malformed file yields a discarded value. That
// value is not an object, which is why callers assert is_object() before they index into the
// result.
Json ReadJson(const fs::path& file) {
    const auto bytes = ReadBytes(file);
    return Json::parse(bytes.begin(), bytes.end(), nullptr, false);
}

std::string Lower(std::string text) {
    // The unsigned char parameter keeps bytes above 127 from reaching tolower as negative numbers,
    // which is undefined behaviour.
    std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return text;
}

// One entry of the bundle list with what the client derives from it.
struct ListedBundle {
    // One of "audio", "start", "main", "partition" or "adventure", set by SetUp; prefix() picks
    // the asset folder by it.
    std::string section;
    Json entry;

    std::string sname() const { return entry.value("sname", ""); }
    // Where the client's lookups and its check text expect the assets.
    std::string prefix() const {
        // Audio is the one section whose folder does not carry the bundle's name. "start" and
        // "main" share the last return, so farm_map gives "assets/assetsbundleparts/farm_map/",
        // while a partition bundle such as avatar_icons gives
        // "assets/assetsbundleparts/partition/avatar_icons/". The trailing slash is part of the
        // result, and callers append inner paths directly.
        if (section == "audio") return "assets/assetsbundleaudio/";
        if (section == "adventure") return "assets/assetsbundleadventures/" + sname() + "/";
        if (section == "partition") return "assets/assetsbundleparts/partition/" + sname() + "/";
        return "assets/assetsbundleparts/" + sname() + "/";
    }
    std::string fileName() const {
        const std::string urlName = entry.value("url_name", "");
        // An absent and an empty url_name are treated alike: farm_map without one is the file
        // "assetsbundlefarm_map". A url_name changes only the file's name; the name stored inside
        // the bundle is still checked against "assetsbundle" plus sname.
        return urlName.empty() ? "assetsbundle" + sname() : urlName;
    }
};

class DefaultWorldBundles : public ::testing::Test {
protected:
    // Runs anew before each test and flattens both bundle lists into bundles_, so the tests can
    // walk one vector. A failed ASSERT here keeps the test's body from running, so the bodies may
    // rely on list_, dictionary_ and assetDir_ being filled.
    void SetUp() override {
        list_ = ReadJson(World() / "endpoints/version.txt");
        dictionary_ = ReadJson(World() / "endpoints/dictionary.txt");
        ASSERT_TRUE(list_.is_object()) << "version.txt is not a JSON object";
        ASSERT_TRUE(dictionary_.is_object()) << "dictionary.txt is not a JSON object";
        // Audio is a single object where the other sections are arrays. Its absence is let through
        // here and shows up as a count of 0 in the section test.
        if (list_.contains("audio") && list_["audio"].is_object()) {
            bundles_.push_back({"audio", list_["audio"]});
        }
        for (const char* section : {"start", "main", "partition"}) {
            ASSERT_TRUE(list_.contains(section) && list_[section].is_array()) << section;
            for (const Json& entry : list_[section]) {
                bundles_.push_back({section, entry});
            }
        }
        // The islands' bundles, listed per island in the adventure bundle list.
        const Json islands = ReadJson(World() / "endpoints/adventure_bundle_version.txt");
        ASSERT_TRUE(islands.is_object()) << "adventure_bundle_version.txt is not a JSON object";
        for (const auto& [island, value] : islands.items()) {
            // An island without a "list" adds nothing here; the section test's fixed count of
            // adventure bundles catches it.
            for (const Json& entry : value.value("list", Json::array())) {
                bundles_.push_back({"adventure", entry});
            }
        }
        // The asset base of the game settings, whose host part the server fills in.
        const Json settings = ReadJson(World() / "endpoints/game_settings.php");
        std::string url = settings["bundles"].value("url", "");
        const std::string host = "${BASE_URL}/";
        // Searching backwards from position 0 can match only at the very start, so this rfind is a
        // prefix test. The file on disk still holds the literal placeholder.
        ASSERT_EQ(url.rfind(host, 0), 0u) << "bundles.url does not start with " << host;
        // What follows the placeholder is a path below "files": "${BASE_URL}/a/b" would give
        // files/a/b in the world's folder.
        assetDir_ = World() / "files" / url.substr(host.size());
    }

    Json list_;
    Json dictionary_;
    std::vector<ListedBundle> bundles_;
    fs::path assetDir_;
};

TEST_F(DefaultWorldBundles, ListCarriesEverySectionTheClientLoads) {
    std::map<std::string, int> perSection;
    for (const auto& bundle : bundles_) {
        // A section not seen before starts at 0, so one that lists nothing reads as 0 in the
        // checks below instead of failing the lookup.
        ++perSection[bundle.section];
    }
    EXPECT_EQ(perSection["audio"], 1);
    EXPECT_GE(perSection["start"], 1);
    EXPECT_GE(perSection["main"], 2);
    EXPECT_GE(perSection["partition"], 1);
    // Each island an "adventure_main" and an "adventure_icons" bundle.
    EXPECT_EQ(perSection["adventure"], 8);
    // The loading chain takes a list only with a "partition" member, a
    // dictionary only with this key.
    EXPECT_TRUE(list_.contains("partition"));
    EXPECT_TRUE(dictionary_.contains("wildanimal_zebra"));
}

TEST_F(DefaultWorldBundles, EveryListedBundleIsServedLoadsAndMatchesItsEntry) {
    std::set<std::string> snames;
    for (const auto& bundle : bundles_) {
        const std::string sname = bundle.sname();
        SCOPED_TRACE(bundle.section + " bundle " + sname);
        ASSERT_FALSE(sname.empty());
        // One set spans all sections, so a name used in two different sections fails as well.
        // Other tests find bundles by this name alone.
        EXPECT_TRUE(snames.insert(sname).second) << "listed twice";

        const fs::path file = assetDir_ / bundle.fileName();
        // ASSERT ends the whole test at this bundle, since nothing below can work without the
        // file. The EXPECT checks that follow let the remaining bundles be examined too.
        ASSERT_TRUE(fs::is_regular_file(file)) << file << " is missing" << kRepack;
        const auto bytes = ReadBytes(file);
        EXPECT_EQ(bundle.entry.value("size", 0u), bytes.size()) << "size" << kRepack;
        // The unsigned default makes value() return an unsigned number; with an int default, a
        // checksum of 2^31 or more would not fit. An entry without a "crc" counts as 0.
        EXPECT_EQ(bundle.entry.value("crc", 0u), engine::Crc32::Of(bytes)) << "crc" << kRepack;

        const auto loaded = engine::AssetBundle::LoadFromFile(file);
        ASSERT_TRUE(loaded) << engine::BundleErrorName(loaded.error) << " " << loaded.detail;
        // Compared with sname rather than with the file name, because url_name may call the file
        // something else.
        EXPECT_EQ(loaded.bundle->Name(), "assetsbundle" + sname);
        EXPECT_EQ(loaded.bundle->Version(), bundle.entry.value("version", 0u)) << "version" << kRepack;

        for (const std::string& name : loaded.bundle->GetAllAssetNames()) {
            EXPECT_EQ(name.rfind(bundle.prefix(), 0), 0u) << name << " lies outside " << bundle.prefix();
        }
        // A scene bundle holds its scenes only; the client opens it unchecked.
        if (loaded.bundle->isStreamedSceneAssetBundle()) {
            // With no asset names the prefix loop above had nothing to check, and there is no
            // check text to load, so the scene paths are the evidence that the bundle has content.
            EXPECT_TRUE(loaded.bundle->GetAllAssetNames().empty());
            EXPECT_FALSE(loaded.bundle->GetAllScenePaths().empty());
            continue;
        }
        // The check text the client validates every download with.
        const auto check = loaded.bundle->LoadAsset<engine::TextAsset>(bundle.prefix() + kCheckText + ".txt");
        ASSERT_NE(check, nullptr) << "no check text";
        // The whole object is compared, so an additional member fails just as a wrong value does,
        // and text that is not JSON compares unequal instead of throwing.
        EXPECT_EQ(Json::parse(check->text, nullptr, false), Json({{"check", "SUCCESS"}}));
    }
}

TEST_F(DefaultWorldBundles, ServerAnswersTheUrlsTheClientBuildsWithTheBundleFiles) {
    // The server reads the same world folder as the fixture, so its answers can be compared with
    // the files under assetDir_.
    testserver::TestServer server(World());
    ASSERT_TRUE(server.Start());
    httplib::Client client("127.0.0.1", server.Port());
    client.set_connection_timeout(2, 0);
    client.set_read_timeout(5, 0);
    const auto settings = client.Get("/201/game_settings.php");
    ASSERT_TRUE(settings);
    // Unlike the settings read from disk in SetUp, the served copy must have the placeholder
    // replaced by this server's own base URL, which the next check demands.
    const std::string base = Json::parse(settings->body, nullptr, false)["bundles"].value("url", "");
    const std::string served = server.BaseUrl() + "/";
    ASSERT_EQ(base.rfind(served, 0), 0u) << base;
    // The HTTP client already holds host and port and takes only a path, so the base URL is cut
    // off and its slash put back in front.
    const std::string path = "/" + base.substr(served.size());
    for (const auto& bundle : bundles_) {
        SCOPED_TRACE(bundle.sname());
        // As the client asks: asset base + "/" + file name + a cache-busting query.
        const auto answer = client.Get(path + "/" + bundle.fileName() + "?cache=1714554000");
        ASSERT_TRUE(answer);
        ASSERT_EQ(answer->status, 200);
        const auto bytes = ReadBytes(assetDir_ / bundle.fileName());
        // The string is built from an iterator range, so zero bytes inside a bundle are kept and
        // compared like the others.
        EXPECT_EQ(answer->body, std::string(bytes.begin(), bytes.end()));
    }
}

TEST_F(DefaultWorldBundles, SourcesPackToTheListedBundles) {
    const fs::path sources = World() / "bundle-src";
    std::set<std::string> folders;
    // Only the direct subfolders count, one per bundle; loose files beside them are ignored.
    for (const auto& item : fs::directory_iterator(sources)) {
        if (item.is_directory()) {
            folders.insert(item.path().filename().string());
        }
    }
    std::set<std::string> listed;
    for (const auto& bundle : bundles_) {
        const std::string sname = bundle.sname();
        listed.insert(sname);
        SCOPED_TRACE("bundle-src/" + sname);
        // Packs in memory, leaving the served files untouched. The listed version and the prefix
        // are passed in so the result can equal the listed bundle; the checksum comparison below
        // depends on equal input packing to equal bytes.
        auto packed = engine::BundleWriter::PackFolder(sources / sname, "assetsbundle" + sname,
                                                       bundle.entry.value("version", 1u), bundle.prefix());
        ASSERT_TRUE(packed.writer) << packed.error;
        // A file the packer does not recognise would otherwise be left out of the bundle
        // unnoticed.
        EXPECT_TRUE(packed.skipped.empty()) << "files that are no asset: " << ::testing::PrintToString(packed.skipped);
        const auto written = packed.writer->WriteToMemory();
        ASSERT_TRUE(written.ok) << written.error;
        EXPECT_EQ(written.crc, bundle.entry.value("crc", 0u)) << "the sources changed since they were packed" << kRepack;
    }
    // Equality works both ways: a source folder that is not listed fails, and so does a listed
    // bundle without a folder.
    EXPECT_EQ(folders, listed) << "bundle-src folders and listed bundles differ" << kRepack;
}

TEST_F(DefaultWorldBundles, DictionaryNamesExactlyEachPartitionBundlesAssets) {
    std::map<std::string, const ListedBundle*> partitions;
    for (const auto& bundle : bundles_) {
        if (bundle.section == "partition") {
            // The pointers refer to elements of bundles_, so that vector must not grow while this
            // map is in use.
            partitions[bundle.sname()] = &bundle;
        } else {
            EXPECT_FALSE(dictionary_.contains(bundle.sname())) << bundle.sname() << " is no partition bundle";
        }
    }
    std::set<std::string> mapped;
    for (const auto& [key, names] : dictionary_.items()) {
        SCOPED_TRACE("dictionary key " + key);
        // Must stay ahead of the partitions[key] lookup: for an unknown key that would insert a
        // null pointer, which is dereferenced at once.
        ASSERT_TRUE(partitions.count(key)) << "no partition bundle of that name" << kRepack;
        ASSERT_TRUE(names.is_array());
        const ListedBundle& bundle = *partitions[key];
        const auto loaded = engine::AssetBundle::LoadFromFile(assetDir_ / bundle.fileName());
        ASSERT_TRUE(loaded);

        // Asset names as the loaders ask for them: inner path, no extension.
        std::set<std::string> inBundle;
        for (const std::string& name : loaded.bundle->GetAllAssetNames()) {
            // Relies on each name starting with the prefix, as the loading test checks; a name
            // shorter than the prefix would make substr throw.
            std::string inner = name.substr(bundle.prefix().size());
            // Only the last dot counts, and a name without one is kept whole. The avatar list's
            // "textassets/avatar_list.txt" becomes "textassets/avatar_list".
            inner = inner.substr(0, inner.rfind('.'));
            // The check text lies in each partition bundle under the same inner name, so it is
            // left out of the comparison. A dictionary that named it would fail.
            if (inner != kCheckText) {
                inBundle.insert(inner);
            }
        }
        std::set<std::string> inDictionary;
        for (const Json& name : names) {
            const std::string text = name.get<std::string>();
            // The set lives across keys, so a name may appear only once in the whole dictionary,
            // including within a single list. It holds the names as written, before lowering.
            EXPECT_TRUE(mapped.insert(text).second) << text << " is mapped to two bundles";
            // The dictionary may use capitals while the bundle's names are compared as they are,
            // so only this side is lowered.
            inDictionary.insert(Lower(text));
        }
        EXPECT_EQ(inDictionary, inBundle) << kRepack;
    }
}

TEST_F(DefaultWorldBundles, AvatarListNamesSpritesOfTheAvatarAtlas) {
    const auto found = std::find_if(bundles_.begin(), bundles_.end(),
                                    [](const ListedBundle& b) { return b.sname() == "avatar_icons"; });
    ASSERT_NE(found, bundles_.end());
    // The section decides what prefix() returns, and both assets below are loaded through it.
    ASSERT_EQ(found->section, "partition");
    const auto loaded = engine::AssetBundle::LoadFromFile(assetDir_ / found->fileName());
    ASSERT_TRUE(loaded);
    const auto text = loaded.bundle->LoadAsset<engine::TextAsset>(found->prefix() + "textassets/avatar_list.txt");
    ASSERT_NE(text, nullptr);
    const auto atlas = loaded.bundle->LoadAsset<engine::SpriteAtlas>(found->prefix() + "images/avatars/avatar_icons.png");
    ASSERT_NE(atlas, nullptr);

    const Json root = Json::parse(text->text, nullptr, false);
    // Guards the lookups below: indexing a discarded value by key would throw and hide the real
    // cause, a list that is not valid JSON.
    ASSERT_TRUE(root.is_object());
    EXPECT_TRUE(root["unlock_level"].is_number_integer());
    ASSERT_TRUE(root["list"].is_array());
    ASSERT_FALSE(root["list"].empty());
    std::set<std::string> ids;
    for (const Json& option : root["list"]) {
        // The empty default turns a missing id into a failed check below rather than an exception
        // that ends the test.
        const std::string id = option.value("id", "");
        SCOPED_TRACE("avatar " + id);
        EXPECT_FALSE(id.empty());
        EXPECT_TRUE(ids.insert(id).second) << "id listed twice";
        EXPECT_NE(atlas->Find(option.value("sprite", "")), nullptr) << "sprite not in the atlas";
        EXPECT_TRUE(option.contains("unlock_type") && option.contains("unlock_text") && option.contains("sort_order"));
    }
    // The start options' pictures and the social option's placeholder.
    for (const char* sprite : {"avatar_0", "avatar_1", "default_fb_icon"}) {
        // These sprites are required whether or not an entry of the list uses them.
        EXPECT_NE(atlas->Find(sprite), nullptr) << sprite;
    }
}

// The farm map's start bundle: a template of the shared shape per category
// the settings size, and a picture for every kind and locked zone.
TEST_F(DefaultWorldBundles, FarmMapBundleHoldsATemplatePerCategoryAndAPicturePerKind) {
    const auto found = std::find_if(bundles_.begin(), bundles_.end(),
                                    [](const ListedBundle& b) { return b.sname() == "farm_map"; });
    ASSERT_NE(found, bundles_.end());
    EXPECT_EQ(found->section, "start") << "the map is placed before the main bundles arrive";
    const auto loaded = engine::AssetBundle::LoadFromFile(assetDir_ / found->fileName());
    ASSERT_TRUE(loaded);
    const std::string prefix = found->prefix();

    const Json settings = ReadJson(World() / "endpoints/game_settings.php");
    std::set<std::string> categories;
    for (const Json& size : settings["sizes"]) {
        const std::string name = size.value("name_id", "");
        ASSERT_TRUE(size["value"].is_array() && size["value"].size() == 2) << name << ": the footprint is \"value\"";
        // The category is the part before the first underscore, so "chest_0" would give "chest"; a
        // name without an underscore is its own category. The set gathered here decides which
        // templates are looked up further down.
        const std::string category = name.substr(0, name.find('_'));
        categories.insert(category);
        if (category == "hurdle") {
            // Hurdles have their pictures under images/grasses, not under images/map as the other
            // kinds do.
            EXPECT_NE(loaded.bundle->LoadAsset<engine::Sprite>(prefix + "images/grasses/" + name + ".png"), nullptr) << name;
        } else if (category == "fence") {
            // A fence is its pieces: the two posts and the rails.
            for (const char* piece : {"_1", "_2", "_3"}) {
                EXPECT_NE(loaded.bundle->LoadAsset<engine::Sprite>(prefix + "images/map/" + name + piece + ".png"),
                          nullptr)
                    << name << piece;
            }
        } else if (category != "chest" && category != "visitor" && category != "sign") {
            // Chests, visitors and signs are not looked up by their size name; the fixed list
            // below asks for a chest and a visitor picture instead.
            EXPECT_NE(loaded.bundle->LoadAsset<engine::Sprite>(prefix + "images/map/" + name + ".png"), nullptr) << name;
        }
    }
    for (const char* picture : {"images/map/chest_0.png", "images/map/visitor_kevin.png", "images/map/agro_wheat.png",
                                "images/map/selection.png", "images/grasses/outmap_zone_sign.png",
                                "images/shadows/default.png", "images/grounds/ground_tile.png"}) {
        // These pictures are looked up by fixed path, whatever sizes the settings list.
        EXPECT_NE(loaded.bundle->LoadAsset<engine::Sprite>(prefix + picture), nullptr) << picture;
    }
    // Zones are numbered by their index in zoneRectsList, and the check starts at index 4. A list
    // of six would ask for grass_4 and grass_5, and one of four or fewer for nothing.
    for (std::size_t zone = 4; zone < settings["zoneRectsList"].size(); ++zone) {
        EXPECT_NE(loaded.bundle->LoadAsset<engine::Sprite>(prefix + "images/map/grass_" + std::to_string(zone) + ".png"),
                  nullptr) << "zone " << zone;
    }
    // The zones come from zoneRectsList rather than from the sizes, so their category is added by
    // hand to have its template checked too.
    categories.insert("grass");
    for (const std::string& category : categories) {
        SCOPED_TRACE("template " + category);
        const auto prefab = loaded.bundle->LoadAsset<engine::ObjectTemplate>(prefix + "prefabs/" + category + ".prefab");
        ASSERT_NE(prefab, nullptr);
        const Json tree = Json::parse(prefab->json, nullptr, false);
        ASSERT_TRUE(tree.is_object());
        // Compares the full array: the root must carry this component and no other.
        EXPECT_EQ(tree["components"], Json::array({"BaseMapObjectBehaviour"}));
        std::vector<std::string> children;
        for (const Json& child : tree["children"]) children.push_back(child.value("name", ""));
        // The order is part of the rule, because the checks at the end reach children by index: 0
        // is MapObject, 3 is SelectionFrame and 4 is TapAreaFrame.
        std::vector<std::string> expected{"MapObject", "Sprite", "Shadow", "SelectionFrame", "TapAreaFrame"};
        // What some kinds carry besides: the skeletal figure animated
        // decorations play, a chest's balloon, the opening animators and the
        // silo's fill gauge (the storages share one template).
        const std::map<std::string, std::vector<std::string>> extras = {{"decoration", {"Spine"}},
                                                                        {"chest", {"Balloon", "Opening"}},
                                                                        {"chestgift", {"Opening"}},
                                                                        {"storage", {"Fill"}}};
        if (const auto more = extras.find(category); more != extras.end()) {
            // Extras go after the five shared children, so the indexes used below hold for every
            // category. A chest therefore expects seven children, ending in Balloon and Opening.
            expected.insert(expected.end(), more->second.begin(), more->second.end());
        }
        if (category == "autobuilding") {
            expected.push_back("Shield");  // the product bubble over the building
        }
        EXPECT_EQ(children, expected);
        if (category == "fence") {
            // Under the object with the grid component: a tap on a piece finds the fence.
            EXPECT_EQ(tree["children"][0]["children"].size(), 3u) << "pieces 1 and 3 are the end posts";
            // Index 2 is the third piece, so the pieces must also be stored in order.
            EXPECT_EQ(tree["children"][0]["children"][2]["name"], "Piece3");
        }
        // Only the first component is fixed here; others may follow it.
        EXPECT_EQ(tree["children"][0]["components"][0], "MapObjectBehaviour");
        EXPECT_EQ(tree["children"][3]["children"][0]["name"], "Selection");
        // The child of the tap area must carry the collider and nothing else.
        EXPECT_EQ(tree["children"][4]["children"][0]["components"], Json::array({"BoxCollider2D"}));
    }
}

TEST_F(DefaultWorldBundles, EventConfigsSitInAMainBundleWhereTheirSettingsPointTheWindows) {
    const auto found = std::find_if(bundles_.begin(), bundles_.end(),
                                    [](const ListedBundle& b) { return b.sname() == "farm_objects"; });
    ASSERT_NE(found, bundles_.end());
    EXPECT_EQ(found->section, "main") << "looked up under the main bundles' asset path";
    const auto loaded = engine::AssetBundle::LoadFromFile(assetDir_ / found->fileName());
    ASSERT_TRUE(loaded);
    const Json settings = ReadJson(World() / "endpoints/game_settings.php");
    const Json locale = ReadJson(World() / "commands/Settings/locale.json")["locale"];
    // Each pair joins a text asset to its section name, which is the key both inside that asset
    // and in the game settings.
    for (const auto& [asset, section] : std::vector<std::pair<std::string, std::string>>{
             {"marius_event_window_config", "balloon_seller_event"}, {"archi_event_window_config", "postman_event"}}) {
        SCOPED_TRACE(asset);
        const auto text = loaded.bundle->LoadAsset<engine::TextAsset>(found->prefix() + "textassets/" + asset + ".json");
        ASSERT_NE(text, nullptr);
        // An asset without the section yields null here, which the is_object() check below
        // reports.
        const Json config = Json::parse(text->text, nullptr, false)[section];
        const Json& set = settings[section];
        ASSERT_TRUE(config.is_object());
        EXPECT_EQ(config["level"], set["level"]) << "the asset and the settings agree";
        EXPECT_LE(set["level"].get<int>(), 3) << "the world's player takes part";
        EXPECT_GT(set["drop_icon_scale"].get<double>(), 0.0);
        for (const char* outcome : {"window_success", "window_fail"}) {
            const Json& window = config[outcome];
            ASSERT_TRUE(window.is_object()) << outcome;
            for (const char* key : {"title_locale", "desc_locale"}) {
                // The windows hold locale keys rather than finished text, so each key must exist
                // in the world's locale table.
                EXPECT_TRUE(locale.contains(window.value(key, ""))) << outcome << " " << key;
            }
        }
        // Only the success window is asked for a reward text.
        EXPECT_TRUE(locale.contains(config["window_success"].value("reward_locale", "")));
    }
    EXPECT_EQ(settings["balloon_seller_event"]["task_refresh_time"],
              ReadJson(World() / "rules.json")["competitions"]["marius_compete"]["task_refresh_time"])
        << "the client and the stand-in end a pack together";
}

}  // namespace
