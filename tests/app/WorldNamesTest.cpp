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
// - the sounds: the literals of the sound calls, the service's named sounds
//   and the names it composes from the world's catalogue ("used_" + a tool,
//   an animal's name id, "placed_" + a category).
// Other names the code builds from a pattern ("quest_icon_" + n) are left to
// the data they are built from. Reading src/ and the bundles' sources takes a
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
#include "src/core/MainManager.h"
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
    // The innermost call whose parentheses hold the literal, at any argument,
    // and what it is called on ("audio" in audio->Play(...), empty for a free
    // call, ")" for the result of another call).
    std::string within;
    std::string receiver;
};

std::string IdentifierBefore(const std::string& code, std::size_t end) {
    while (end > 0 && std::isspace(static_cast<unsigned char>(code[end - 1]))) --end;
    std::size_t begin = end;
    while (begin > 0 && IsIdentifierChar(code[begin - 1])) --begin;
    return code.substr(begin, end - begin);
}

// What the call whose name ends before `end` is made on.
std::string ReceiverBefore(const std::string& code, std::size_t end) {
    while (end > 0 && std::isspace(static_cast<unsigned char>(code[end - 1]))) --end;
    while (end > 0 && IsIdentifierChar(code[end - 1])) --end;
    while (end > 0 && std::isspace(static_cast<unsigned char>(code[end - 1]))) --end;
    if (end >= 2 && code[end - 2] == '-' && code[end - 1] == '>') {
        end -= 2;
    } else if (end >= 1 && code[end - 1] == '.') {
        end -= 1;
    } else {
        return {};
    }
    const std::string object = IdentifierBefore(code, end);
    return object.empty() ? ")" : object;
}

// The string literals of one C++ source, comments, character literals and
// raw strings skipped (raw strings hold templates and answers, not names).
std::vector<Literal> Literals(const std::string& code, const std::string& file) {
    std::vector<Literal> out;
    std::size_t lastSignificant = std::string::npos;  // index of the last non-space character outside literals
    const Literal* previous = nullptr;
    std::size_t previousEnd = 0;
    std::vector<std::pair<std::string, std::string>> calls;  // open parentheses: callee, receiver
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
            if (c == '(') {
                calls.emplace_back(IdentifierBefore(code, i), ReceiverBefore(code, i));
            } else if (c == ')' && !calls.empty()) {
                calls.pop_back();
            }
            if (!std::isspace(static_cast<unsigned char>(c))) lastSignificant = i;
            continue;
        }
        Literal literal;
        literal.file = file;
        if (!calls.empty()) {
            literal.within = calls.back().first;
            literal.receiver = calls.back().second;
        }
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

// The sounds the client asks for: the literals its sound calls name (on the
// sound service, "audio->Play(...)", or through a file's own helper, never an
// animator's Play), the names it keeps in constants, and what it composes
// from the world's data.
struct SoundNames {
    std::map<std::string, std::set<std::string>> names;  // name -> where it comes from
    void Add(const std::string& name, const std::string& where) { names[name].insert(where); }
};

// Calls that play a sound named by their first argument, and those that
// put a prefix before it.
const std::set<std::string> kSoundCalls = {"Play", "PlayBase", "PlayDrop", "PlayLooped", "StopLooped", "PlaySound"};
const std::map<std::string, std::string> kComposedSoundCalls = {
    {"PlayUsed", "used_"}, {"PlayAdded", "added_"}, {"PlayCollected", "collected_"}, {"PlayMine", "mine_"},
    {"PlayAnimal", ""}, {"PlayOnPlaced", "placed_"}};

SoundNames SourceSounds(const std::vector<Literal>& literals) {
    SoundNames out;
    std::map<std::string, bool> usesSound;  // file -> it talks to the sound service
    const auto talksToSound = [&](const std::string& file) {
        const auto it = usesSound.find(file);
        if (it != usesSound.end()) return it->second;
        const bool uses = ReadText(testsupport::SourceDir() / "src" / file).find("AudioManager") != std::string::npos;
        return usesSound[file] = uses;
    };
    for (const Literal& literal : literals) {
        if (literal.text.empty()) continue;
        const bool first = literal.callee == literal.within && !literal.callee.empty();
        const bool onSound = literal.receiver == "audio" ||
                             (literal.receiver.empty() && (literal.callee == "PlaySound" || talksToSound(literal.file)));
        if (first && literal.whole && onSound && kSoundCalls.count(literal.callee)) {
            out.Add(literal.text, literal.file);
        }
        if (first && literal.whole && literal.receiver == "audio") {
            if (const auto prefix = kComposedSoundCalls.find(literal.callee); prefix != kComposedSoundCalls.end()) {
                out.Add(prefix->second + literal.text, literal.file);
            }
        }
        // A map object's effect names the sound it plays with it, last.
        if (literal.within == "PlayEffect" && literal.whole && literal.callee.empty()) {
            out.Add(literal.text, literal.file);
        }
        // A sound a file keeps in a constant of its own (kSound, kEngineSound).
        if (literal.initialised.size() > 6 && literal.initialised.starts_with("k") &&
            literal.initialised.ends_with("Sound")) {
            out.Add(literal.text, literal.file);
        }
        // The named sounds of the service, but for its settings keys.
        if (literal.file == "services/AudioManager.h" && !literal.initialised.empty() &&
            std::all_of(literal.initialised.begin(), literal.initialised.end(),
                        [](unsigned char c) { return std::isupper(c) || c == '_'; }) &&
            !literal.initialised.ends_with("_KEY")) {
            out.Add(literal.text, literal.file);
        }
    }
    return out;
}

TEST_F(WorldNames, TheSoundScanSeesTheSoundCallsAndNoAnimatorPlay) {
    const SoundNames sounds = SourceSounds(literals());
    // Each form of sound call the code has: the service's own, a file's
    // helper, a prefix call, an effect's last argument, a file's constant and
    // a named constant of the service.
    for (const char* expected : {"ui_click", "put_goods", "ship_arrive", "production_fly", "used_recipe_axe",
                                 "collected_fruit", "unlock_outmap", "truck_engine", "dirigible", "adventure_bomb"}) {
        EXPECT_TRUE(sounds.names.count(expected)) << expected;
    }
    // An animator's clip is no sound.
    EXPECT_FALSE(sounds.names.count("production_ready_jump"));
    EXPECT_GE(sounds.names.size(), 50u);
}

TEST_F(WorldNames, EverySoundTheSourceAndTheCatalogueNameHasAClip) {
    std::set<std::string> clips;
    // The client asks its built-in "Audio/<name>" first, then the audio bundle for "<name>.mp3".
    for (const fs::path& folder : {testsupport::SourceDir() / "resources/Audio", WorldDir() / "bundle-src/audio"}) {
        for (const auto& item : fs::directory_iterator(folder)) {
            if (item.path().extension() == ".mp3") clips.insert(item.path().stem().string());
        }
    }
    SoundNames sounds = SourceSounds(literals());
    // The background loops: ambience on the farm, music elsewhere.
    sounds.Add("ambience", "the background loop");
    sounds.Add("music", "the background loop");
    // The HUD's counters that sound when they grow.
    for (const char* counter : {"coins", "xp"}) sounds.Add(std::string("added_") + counter, "the HUD's counters");

    // What the client composes from the world's catalogue, by client name id:
    // each animal's voice, a placement sound per category placed, the tools
    // that clear hurdles and those the mine takes.
    const Json shop = ReadJson(WorldDir() / "commands/Shop/get.json");
    const engine::JSONNode products = engine::JSONNode::Parse(shop["ShopProducts"].dump());
    StoreManager::SetHousesInfo(products);
    StoreManager::SetDecorationsInfo(products);
    std::set<std::string> categories = {"field"};  // fields are bought apart from the shop's rows
    for (const Json& row : shop["ShopProducts"]) {
        const std::string client = WWWManager::GetNameId_Client(row.value("sname", ""));
        if (client.empty()) continue;
        const std::string category = MainManager::GetNameType(client);
        categories.insert(category);
        if (category == "animal" || category == "rareanimal") sounds.Add(client, "the animal in Shop/get");
    }
    for (const std::string& category : categories) sounds.Add("placed_" + category, "a category in Shop/get");
    const auto toolId = [](const std::string& server) {
        const std::string client = WWWManager::GetNameId_Client(server);
        const bool named = !client.empty() && std::all_of(client.begin(), client.end(), [](unsigned char c) {
            return std::isalnum(c) || c == '_';
        });
        return named ? client : std::string();
    };
    const Json data = ReadJson(WorldDir() / "flags/data.json");
    for (const auto& [kind, hurdle] : data["chests_and_hurdles"]["conf_hurdles"].items()) {
        const Json tool = hurdle.value("remove_item", Json::object());
        const std::string id = toolId(tool.is_object() ? tool.value("name", "") : std::string());
        if (!id.empty() && tool.value("count", 0) > 0) sounds.Add("used_" + id, "the tool of " + kind);
    }
    const Json mineSettings = ReadJson(WorldDir() / "endpoints/game_settings.php")["outmap_mine"];
    for (const Json& tool : mineSettings.value("tools", Json::array())) {
        if (const std::string id = toolId(tool.get<std::string>()); !id.empty()) sounds.Add("mine_" + id, "the mine's tools");
    }
    ClientReset::ResetAll();

    Misses misses;
    for (const auto& [name, places] : sounds.names) {
        if (!clips.count(name)) {
            for (const std::string& place : places) misses.Add(name, place);
        }
    }
    EXPECT_GE(sounds.names.size(), 75u) << "the sound scan lost its way";
    EXPECT_TRUE(misses.names.empty()) << "sounds without a clip in the audio bundle "
                                         "(tools/testserver/worlds/sound_content.py, then pack_bundles.py):"
                                      << misses.Text();
    // The sound table names only sounds the world has.
    const Json settings = ReadJson(WorldDir() / "endpoints/game_settings.php");
    ASSERT_TRUE(settings.contains("audios_info"));
    for (const Json& entry : settings["audios_info"].value("audios", Json::array())) {
        EXPECT_TRUE(clips.count(entry.value("name_id", ""))) << entry.dump();
    }
    for (const Json& name : settings["audios_info"].value("transitions", Json::array())) {
        EXPECT_TRUE(clips.count(name.get<std::string>())) << name.dump();
    }
}

}  // namespace worldnames
}  // namespace
