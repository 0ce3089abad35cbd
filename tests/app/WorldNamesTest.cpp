// Everything the client's code and the world's catalogue can ask for by name
// is in the default world (its bundles and its texts) or in the built-in
// English table. A miss shows as a key in words or a checkered placeholder
// long before anybody opens the view that asks, so this walks the names
// themselves, not a session:
// - the literals of src/: every text-key-shaped literal ("SHOP_WINDOW_TITLE",
//   wherever it sits: a call, a table, a constant), every literal first
//   argument of a text, picture, template or sound lookup, and the templates
//   a component names in its "...Prefab" fields;
// - the catalogue's ids with what the client derives from them: an item's
//   client name id has its title (under either id) and its icon;
// - the world's players' start avatars, each a picture of the avatar atlas.
// Names the code builds from a pattern ("quest_icon_" + n) are left to the
// data they are built from. Reading src/ and the bundles' sources takes a
// fraction of a second: no client runs.
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "engine/data/JSONNode.h"
#include "src/coop/event/CoopEventBehaviour.h"
#include "src/core/ClientReset.h"
#include "src/farm/storage/StoreManager.h"
#include "src/net/api/WWWManager.h"
#include "tests/support/TestEnv.h"

// Its own namespace: the unity build puts other tests' helpers (a World(),
// a ReadJson()) beside these.
namespace {
namespace worldnames {

namespace fs = std::filesystem;
using Json = nlohmann::json;

// Literals that look like text keys and are none: stored-settings keys and
// pictures named in capitals.
const std::set<std::string> kNoTextKeys = {
    "KEY_GDPR_TIME",         // a stored-settings key
    "PLEASE_RATE_US_IMAGE",  // the rating window's picture (Images/WindowBackgrounds/)
};

// Names of features that are not in the client yet; each leaves this list
// with the feature. Nothing of a built feature belongs here.
const std::set<std::string> kNotBuiltYet = {
    // The adventure mode's reach-level lessons (the adventure list and travel).
    "TUTORIAL_ADVENTURE_REACH_LEVEL_WINDOW_TEXT_2",
    "TUTORIAL_ADVENTURE_REACH_LEVEL_WINDOW_TEXT_5",
    // The fortune wheel's notice when no video is left.
    "FORTUNE_WHEEL_NOTIFICATION_WINDOW_NO_VIDEOS_TEXT",
    "FORTUNE_WHEEL_NOTIFICATION_WINDOW_NO_VIDEOS_BUTTON",
};

std::string Lower(std::string text) {
    std::transform(text.begin(), text.end(), text.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return text;
}

std::string ReadText(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

Json ReadJson(const fs::path& file) { return Json::parse(ReadText(file), nullptr, false); }

bool IsKeyShaped(const std::string& text) {
    if (text.size() < 3 || !std::isupper(static_cast<unsigned char>(text.front())) || text.back() == '_' ||
        text.find('_') == std::string::npos || text.find("__") != std::string::npos) {
        return false;
    }
    return std::all_of(text.begin(), text.end(), [](unsigned char c) {
        return std::isupper(c) || std::isdigit(c) || c == '_';
    });
}

bool IsIdentifierChar(char c) { return std::isalnum(static_cast<unsigned char>(c)) || c == '_'; }

// One string literal of the source with what stands around it.
struct Literal {
    std::string text;
    std::string file;
    // The identifier before "(" when the literal opens a call's arguments,
    // before "=" or "{" when it initialises a name; empty otherwise.
    std::string callee;
    std::string initialised;
    // For the second argument of a call whose first is a literal: that call.
    std::string secondOf;
    std::string first;
    // The literal is a whole argument (a "," or ")" follows), not a prefix.
    bool whole = false;
};

std::string IdentifierBefore(const std::string& code, std::size_t end) {
    while (end > 0 && std::isspace(static_cast<unsigned char>(code[end - 1]))) --end;
    std::size_t begin = end;
    while (begin > 0 && IsIdentifierChar(code[begin - 1])) --begin;
    return code.substr(begin, end - begin);
}

// The string literals of one C++ source, comments, character literals and
// raw strings skipped (raw strings hold templates and answers, not names).
std::vector<Literal> Literals(const std::string& code, const std::string& file) {
    std::vector<Literal> out;
    std::size_t lastSignificant = std::string::npos;  // index of the last non-space character outside literals
    const Literal* previous = nullptr;
    std::size_t previousEnd = 0;
    for (std::size_t i = 0; i < code.size(); ++i) {
        const char c = code[i];
        if (c == '/' && i + 1 < code.size() && code[i + 1] == '/') {
            i = code.find('\n', i);
            if (i == std::string::npos) break;
            continue;
        }
        if (c == '/' && i + 1 < code.size() && code[i + 1] == '*') {
            i = code.find("*/", i + 2);
            if (i == std::string::npos) break;
            ++i;
            continue;
        }
        if (c == '\'' && i > 0 && std::isdigit(static_cast<unsigned char>(code[i - 1]))) {
            continue;  // a digit separator (1'000), no character literal
        }
        if (c == '\'') {
            for (++i; i < code.size() && code[i] != '\''; ++i) {
                if (code[i] == '\\') ++i;
            }
            lastSignificant = i;
            continue;
        }
        if (c == '"' && i > 0 && code[i - 1] == 'R' && (i < 2 || !IsIdentifierChar(code[i - 2]) || code[i - 2] == 'u' ||
                                                        code[i - 2] == '8' || code[i - 2] == 'L' || code[i - 2] == 'U')) {
            const std::size_t open = code.find('(', i);
            if (open == std::string::npos) break;
            const std::string close = ")" + code.substr(i + 1, open - i - 1) + "\"";
            i = code.find(close, open);
            if (i == std::string::npos) break;
            i += close.size() - 1;
            lastSignificant = i;
            continue;
        }
        if (c != '"') {
            if (!std::isspace(static_cast<unsigned char>(c))) lastSignificant = i;
            continue;
        }
        Literal literal;
        literal.file = file;
        std::size_t j = i + 1;
        for (; j < code.size() && code[j] != '"'; ++j) {
            if (code[j] == '\\') {
                literal.text += code[j];
                ++j;
            }
            if (j < code.size()) literal.text += code[j];
        }
        std::size_t after = j + 1;
        while (after < code.size() && std::isspace(static_cast<unsigned char>(code[after]))) ++after;
        const char next = after < code.size() ? code[after] : '\0';
        literal.whole = next == ',' || next == ')' || next == ';' || next == '}';
        if (lastSignificant != std::string::npos) {
            const char before = code[lastSignificant];
            if (before == '(') {
                literal.callee = IdentifierBefore(code, lastSignificant);
            } else if (before == '=' || before == '{') {
                literal.initialised = IdentifierBefore(code, lastSignificant);
            } else if (before == ',' && previous != nullptr && !previous->callee.empty() &&
                       code.find_first_not_of(" \t\r\n", previousEnd) == lastSignificant) {
                literal.secondOf = previous->callee;
                literal.first = previous->text;
            }
        }
        out.push_back(std::move(literal));
        previous = &out.back();
        previousEnd = j + 1;
        i = j;
        lastSignificant = j;
    }
    return out;
}

// What the world offers by name: text keys, and the bundles' assets as the
// loaders ask for them (inner path in lower case, no extension), with each
// atlas's sprites under the atlas's folder.
struct World {
    std::set<std::string> texts;
    std::set<std::string> assets;
    std::map<std::string, std::set<std::string>> atlases;  // folder ("images/icons/") -> sprites

    // A picture path ("Images/Icons/wheat"): a picture of its own, or a
    // sprite of an atlas in its folder or below.
    bool HasPicture(const std::string& path) const {
        const std::string lower = Lower(path);
        if (assets.count(lower)) return true;
        const std::size_t slash = lower.rfind('/');
        const std::string folder = lower.substr(0, slash + 1);
        const std::string name = lower.substr(slash + 1);
        for (const auto& [atlasFolder, sprites] : atlases) {
            if (atlasFolder.rfind(folder, 0) == 0 && sprites.count(name)) return true;
        }
        return false;
    }
    bool HasAsset(const std::string& path) const { return assets.count(Lower(path)) > 0; }
};

World ReadWorld() {
    const fs::path root = testsupport::SourceDir();
    const fs::path world = root / "tools/testserver/worlds/default";
    World out;
    for (const fs::path& table : {world / "commands/Settings/locale.json", root / "resources/Localizations/ENGLISH.json"}) {
        Json json = ReadJson(table);
        if (json.contains("locale")) json = json["locale"];
        for (const auto& [key, value] : json.items()) out.texts.insert(key);
    }
    for (const auto& bundle : fs::directory_iterator(world / "bundle-src")) {
        if (!bundle.is_directory()) continue;
        for (const auto& item : fs::recursive_directory_iterator(bundle.path())) {
            if (!item.is_regular_file()) continue;
            std::string inner = Lower(fs::relative(item.path(), bundle.path()).generic_string());
            if (inner.ends_with(".atlas.json")) {
                std::set<std::string>& sprites = out.atlases[inner.substr(0, inner.rfind('/') + 1)];
                const Json atlas = ReadJson(item.path());
                for (const Json& sprite : atlas.value("sprites", Json::array())) {
                    sprites.insert(Lower(sprite.value("name", "")));
                }
                continue;
            }
            if (inner.ends_with(".sprite.json") || inner.ends_with(".audio.json")) continue;
            out.assets.insert(inner.substr(0, inner.rfind('.')));
        }
    }
    return out;
}

std::vector<Literal> SourceLiterals() {
    std::vector<Literal> out;
    const fs::path src = testsupport::SourceDir() / "src";
    for (const auto& item : fs::recursive_directory_iterator(src)) {
        const std::string extension = item.path().extension().string();
        if (!item.is_regular_file() || (extension != ".cpp" && extension != ".h")) continue;
        auto literals = Literals(ReadText(item.path()), fs::relative(item.path(), src).generic_string());
        out.insert(out.end(), std::make_move_iterator(literals.begin()), std::make_move_iterator(literals.end()));
    }
    return out;
}

// The folder each picture lookup reads its name under.
const std::map<std::string, std::string> kPictureLookups = {
    {"LoadSpriteIcon", "Images/Icons/"},       {"LoadSpriteIconAsync", "Images/Icons/"},
    {"LoadSprite", "Images/"},                 {"LoadSpriteWindowBackground", "Images/WindowBackgrounds/"},
    {"LoadSpriteOutmap", "Images/Outmaps/"},   {"LoadSpriteSlide", "Images/Slides/"},
    {"LoadSpriteCharacter", "Images/Characters/"}, {"LoadSpriteMap", "Images/Map/"},
    {"LoadSpriteGrass", "Images/Grasses/"},    {"LoadSpriteGround", "Images/Grounds/"},
    {"LoadSpriteShadow", "Images/Shadows/"},   {"LoadSpriteMapObjects", "Images/MapObjects/"},
};
const std::set<std::string> kTypedPictureLookups = {"LoadSpriteBase", "LoadSpriteBaseAsync"};
const std::set<std::string> kTextLookups = {"GetText", "GetTextOrNull", "GetTextByNameId"};
const std::set<std::string> kTemplateLookups = {"LoadPrefab", "LoadPrefabAsync"};
const std::set<std::string> kSoundLookups = {"PlaySound", "PlayBase", "PlayDrop"};

// What is missing, each name with where it was asked for.
struct Misses {
    std::map<std::string, std::set<std::string>> names;
    void Add(const std::string& name, const std::string& where) {
        if (!kNotBuiltYet.count(name)) names[name].insert(where);
    }
    std::string Text() const {
        std::string out;
        for (const auto& [name, places] : names) {
            out += "\n  " + name + "  (";
            for (const std::string& place : places) out += (out.back() == '(' ? "" : ", ") + place;
            out += ")";
        }
        return out;
    }
};

class WorldNames : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        world_ = new World(ReadWorld());
        literals_ = new std::vector<Literal>(SourceLiterals());
    }
    static void TearDownTestSuite() {
        delete world_;
        delete literals_;
    }
    static const World& world() { return *world_; }
    static const std::vector<Literal>& literals() { return *literals_; }
    static fs::path WorldDir() { return testsupport::SourceDir() / "tools/testserver/worlds/default"; }

private:
    static inline World* world_ = nullptr;
    static inline std::vector<Literal>* literals_ = nullptr;
};

TEST_F(WorldNames, TheScanSeesTheLookupsOfTheSource) {
    // A scan that lost its way (a raw string read as code, a comment as a
    // literal) finds nothing and passes everything: it must see these.
    std::set<std::string> seen;
    for (const Literal& literal : literals()) {
        if (!literal.callee.empty()) seen.insert(literal.callee + ":" + literal.text);
        if (!literal.initialised.empty()) seen.insert(literal.initialised + "=" + literal.text);
    }
    for (const char* expected : {"GetText:UNAVAILABLE_TERRITORY_TITLE", "LoadSpriteIcon:default_user_icon",
                                 "LoadPrefab:product", "PlaySound:fireworks", "fireworksPrefab=fireworks",
                                 "extraGrassPrefab=grass_extra", "BACKGROUND_PREFIX=appPreloaderBkg"}) {
        EXPECT_TRUE(seen.count(expected)) << expected;
    }
    EXPECT_GT(literals().size(), 5000u);
}

TEST_F(WorldNames, EveryTextKeyOfTheSourceHasItsText) {
    Misses misses;
    for (const Literal& literal : literals()) {
        const bool asked = kTextLookups.count(literal.callee) && literal.whole && !literal.text.empty();
        if ((asked || IsKeyShaped(literal.text)) && !kNoTextKeys.count(literal.text) &&
            !world().texts.count(literal.text)) {
            misses.Add(literal.text, literal.file);
        }
    }
    EXPECT_TRUE(misses.names.empty()) << "texts the code asks for, missing from the world's Settings/locale "
                                         "(tools/testserver/worlds/farm_texts.py):"
                                      << misses.Text();
}

TEST_F(WorldNames, EveryPictureAndTemplateTheSourceNamesIsInABundle) {
    Misses misses;
    for (const Literal& literal : literals()) {
        if (!literal.whole || literal.text.empty()) continue;
        if (const auto lookup = kPictureLookups.find(literal.callee); lookup != kPictureLookups.end()) {
            const std::string path = lookup->second + literal.text;
            if (!world().HasPicture(path)) misses.Add(path, literal.file);
        }
        if (kTypedPictureLookups.count(literal.secondOf)) {
            const std::string path = "Images/" + literal.text + "/" + literal.first;
            if (!world().HasPicture(path)) misses.Add(path, literal.file);
        }
        const bool templateField = literal.initialised.ends_with("Prefab") && literal.initialised != "Prefab";
        if (kTemplateLookups.count(literal.callee) || templateField) {
            const std::string path = "Prefabs/" + literal.text;
            if (!world().HasAsset(path)) misses.Add(path, literal.file);
        }
    }
    // Names the code keeps in a constant and hands to its lookup.
    for (const char* path : {"Images/WindowBackgrounds/appPreloaderBkg", "Images/WindowBackgrounds/PLEASE_RATE_US_IMAGE"}) {
        if (!world().HasPicture(path)) misses.Add(path, "a named constant");
    }
    EXPECT_TRUE(misses.names.empty()) << "pictures and templates the code asks for, missing from the world's bundles "
                                         "(draw_pictures.py, draw_icons.py, then pack_bundles.py):"
                                      << misses.Text();
}

TEST_F(WorldNames, EveryCoopEventGoalIconIsInABundle) {
    // The task panel asks for a goal's icon by a name the goal's table gives
    // it, and a missing one leaves an empty slot (no placeholder), so each
    // name of the goal code is read as a goal and its icon looked up.
    Misses misses;
    std::size_t mapped = 0;
    for (const Literal& literal : literals()) {
        if (literal.file != "coop/event/CoopEventBehaviourTasks.cpp" || !literal.whole || literal.text.empty() ||
            !std::all_of(literal.text.begin(), literal.text.end(),
                         [](unsigned char c) { return std::islower(c) || c == '_'; })) {
            continue;
        }
        const CoopEventBehaviour::EventSubTask goal(
            engine::JSONNode::Parse(Json{{"sname", literal.text}, {"count", 1}}.dump()), 0);
        if (goal.spriteName.empty() || goal.spriteName == literal.text) continue;
        ++mapped;
        if (!world().HasPicture("Images/Icons/" + goal.spriteName)) {
            misses.Add("Images/Icons/" + goal.spriteName, "goal " + literal.text);
        }
    }
    ClientReset::ResetAll();
    EXPECT_GE(mapped, 13u) << "the goal table moved";
    EXPECT_TRUE(misses.names.empty()) << "goal icons missing from the world's bundles (draw_icons.py, then "
                                         "pack_bundles.py):"
                                      << misses.Text();
}

TEST_F(WorldNames, EveryCatalogueItemHasItsTitleAndIcon) {
    const Json shop = ReadJson(WorldDir() / "commands/Shop/get.json");
    std::set<std::string> ids;
    for (const char* section : {"ShopProducts", "recipes", "materials"}) {
        for (const Json& row : shop[section]) {
            ids.insert(row.value("sname", ""));
            for (const Json& ingredient : row.value("recipe", Json::array())) ids.insert(ingredient.value("name", ""));
        }
    }
    ids.erase("");
    ASSERT_GT(ids.size(), 30u) << "the catalogue's sections moved";
    // The client names automatic buildings and decorations of limited life
    // by categories of their own, learnt from these rows as the farm loads.
    const engine::JSONNode products = engine::JSONNode::Parse(shop["ShopProducts"].dump());
    StoreManager::SetHousesInfo(products);
    StoreManager::SetDecorationsInfo(products);
    Misses misses;
    for (const std::string& server : ids) {
        const std::string client = WWWManager::GetNameId_Client(server);
        // The title under the client's id, else the server's (as GetTextByNameId reads).
        if (!world().texts.count(client) && !world().texts.count(server)) misses.Add("text " + client, server);
        if (!world().HasPicture("Images/Icons/" + client)) misses.Add("Images/Icons/" + client, server);
    }
    ClientReset::ResetAll();
    EXPECT_TRUE(misses.names.empty()) << "catalogue items without their title or icon:" << misses.Text();
}

TEST_F(WorldNames, EveryPlayerOfTheWorldHasItsStartAvatar) {
    // A player's start avatar is "avatar_<ava_default_index>" of the avatar atlas.
    std::set<int> indexes;
    std::vector<Json> open;
    for (const auto& item : fs::recursive_directory_iterator(WorldDir())) {
        if (item.is_regular_file() && (item.path().extension() == ".json" || item.path().extension() == ".php") &&
            item.path().string().find("bundle-src") == std::string::npos) {
            open.push_back(ReadJson(item.path()));
        }
    }
    while (!open.empty()) {
        Json node = std::move(open.back());
        open.pop_back();
        if (node.is_object()) {
            for (const auto& [key, value] : node.items()) {
                if (key == "ava_default_index" && (value.is_number_integer() || value.is_string())) {
                    indexes.insert(value.is_string() ? std::atoi(value.get<std::string>().c_str()) : value.get<int>());
                } else if (value.is_structured()) {
                    open.push_back(value);
                }
            }
        } else if (node.is_array()) {
            for (const Json& value : node) {
                if (value.is_structured()) open.push_back(value);
            }
        }
    }
    ASSERT_FALSE(indexes.empty()) << "the world's players carry no start avatar";
    Misses misses;
    for (const int index : indexes) {
        const std::string path = "Images/Avatars/avatar_" + std::to_string(index);
        if (!world().HasPicture(path)) misses.Add(path, "ava_default_index " + std::to_string(index));
    }
    EXPECT_TRUE(misses.names.empty()) << "start avatars missing from the avatar atlas (draw_icons.py):" << misses.Text();
}

TEST_F(WorldNames, EverySoundTheSourceNamesHasAClip) {
    std::set<std::string> clips;
    for (const auto& item : fs::directory_iterator(WorldDir() / "bundle-src/audio")) {
        if (item.path().extension() == ".mp3" || item.path().extension() == ".ogg" || item.path().extension() == ".wav") {
            clips.insert(Lower(item.path().stem().string()));
        }
    }
    // The world plays its loops only; its effects come with the game's sound
    // (issue 65), and from then on every name below must have its clip.
    if (clips == std::set<std::string>{"ambience", "music"}) {
        GTEST_SKIP() << "the world has no sound effects yet";
    }
    Misses misses;
    for (const Literal& literal : literals()) {
        const bool named = literal.file == "services/AudioManager.h" && !literal.initialised.empty() &&
                           std::all_of(literal.initialised.begin(), literal.initialised.end(),
                                       [](unsigned char c) { return std::isupper(c) || c == '_'; }) &&
                           !literal.initialised.ends_with("_KEY");
        if (((kSoundLookups.count(literal.callee) && literal.whole) || named) && !literal.text.empty() &&
            !clips.count(Lower(literal.text))) {
            misses.Add(literal.text, literal.file);
        }
    }
    EXPECT_TRUE(misses.names.empty()) << "sounds without a clip in the audio bundle:" << misses.Text();
}

}  // namespace worldnames
}  // namespace
