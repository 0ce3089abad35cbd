/*
 * Reads the co-op settings from JSON and answers questions about roles, languages, admission types
 * and logos. The Info constructor takes the static section and fills tables shared by the whole
 * program, and AddInfo then lays the values of an answer's "config" over the fields. Lookups by
 * short name or title key search those tables, so they find nothing until the constructor has run.
 * The quest setters share one path: OpenQuest decides whether progress counts, the quest moves its
 * task, and Advance checks completion and sends the user record if anything changed.
 */
#include "src/coop/event/CoopEventBehaviour.h"
#include <algorithm>
#include <array>
#include <cctype>
#include <charconv>
#include <string_view>

#include "src/coop/team/CoopHouseBehaviour.h"
#include "src/core/Item.h"
#include "src/core/MainManager.h"
#include "src/core/UserInfo.h"
#include "src/net/ProfileManager.h"
#include "src/net/api/WWWManager.h"
#include "src/services/LocalizationManager.h"
#include "src/services/MainManagerSprites.h"

// Static members declared in the class and defined once here; one state per type serves the whole
// program, so it does not belong to any single Info.
CoopHouseBehaviour::UserRole::State CoopHouseBehaviour::UserRole::state;
CoopHouseBehaviour::Language::State CoopHouseBehaviour::Language::state;
CoopHouseBehaviour::InviteType::State CoopHouseBehaviour::InviteType::state;

namespace {

using Roles = CoopHouseBehaviour::UserRoles;

// A number's reading of a value, or none when the value is not a number
// (nor a text that spells one): the getters then keep what they hold.
std::optional<double> NumberOf(const engine::JSONNode& value) {
    // A JSON true or false counts as a number too, so a flag given for a numeric field is
    // accepted.
    if (value.IsNumber() || value.IsBool()) {
        return value.AsDouble();
    }
    if (value.IsString()) {
        return engine::JSONNode::NumberFromText(value.Value());
    }
    return std::nullopt;
}

// NumberOf serves only as the gate; the value stored comes from AsInt. A missing or non-numeric
// entry leaves the field as it was, which is how defaults survive an incomplete section.
void ReadInt(const engine::JSONNode& section, std::string_view key, int& field) {
    if (const auto number = NumberOf(section[key])) {
        field = section[key].AsInt();
    }
}

void ReadFloat(const engine::JSONNode& section, std::string_view key, float& field) {
    if (NumberOf(section[key])) {
        field = section[key].AsFloat();
    }
}

void ReadBool(const engine::JSONNode& section, std::string_view key, bool& field) {
    const engine::JSONNode value = section[key];
    if (value.IsBool() || value.IsNumber()) {
        field = value.AsBool();
    } else if (value.IsString()) {
        // Lower-casing works on a copy and only decides whether the text is acceptable. Any other
        // word, such as "maybe", leaves the field untouched instead of turning it to false.
        std::string text = value.Value();
        std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return std::tolower(c); });
        if (text == "true" || text == "false" || NumberOf(value)) {
            field = value.AsBool();
        }
    }
}

// A short name's enumeration member: its first letter upper-cased, matched
// exactly against the member names; none for a name shorter than 2 letters.
template <std::size_t N>
std::optional<std::size_t> MatchName(const std::string& sname, const std::array<std::string_view, N>& names) {
    // Only the first letter is adjusted: "deputy" becomes "Deputy" and gives position 2 in
    // kRoleNames, while "DEPUTY" matches nothing.
    if (sname.size() < 2) {
        return std::nullopt;
    }
    std::string name = sname;
    name[0] = static_cast<char>(std::toupper(static_cast<unsigned char>(name[0])));
    const auto found = std::find(names.begin(), names.end(), name);
    if (found == names.end()) {
        return std::nullopt;
    }
    return static_cast<std::size_t>(found - names.begin());
}

// GetRoleType casts a position in this array straight to UserRoles, so the order here must follow
// the enumeration's values. Inserting or moving a name on one side alone would silently change the
// roles players get.
constexpr std::array<std::string_view, 8> kRoleNames{"None",    "Owner",     "Deputy",   "Elder",
                                                     "Member",  "Waiting",   "Undefined", "Visitor"};
// The same rule binds this array to InviteTypes: the position found is cast to the enumeration.
constexpr std::array<std::string_view, 3> kInviteTypeNames{"Open", "Locked", "Private"};

std::string Localised(const std::string& key) {
    return key.empty() ? std::string() : LocalizationManager::GetText(key);
}

// The entries of a {"sname", "title"} table that are new by short name.
template <typename Entry, typename Make>
void ReadTable(const engine::JSONNode& array, std::vector<std::shared_ptr<const Entry>>& list, Make make) {
    // Anything but an array leaves the list as it is. Entries are added to what the list already
    // holds, and the first one with a given short name wins.
    if (!array.IsArray()) {
        return;
    }
    for (const auto& [key, element] : array.Children()) {
        if (!element.IsObject() || !element.HasKey("sname")) {
            continue;
        }
        const std::string sname = element["sname"].Value();
        // An empty short name never counts as known, so such entries are appended without a
        // duplicate check; IndexWhere will not find them by short name.
        const bool known = !sname.empty() && std::any_of(list.begin(), list.end(), [&sname](const auto& entry) {
            return entry->sname == sname;
        });
        if (known) {
            continue;
        }
        auto entry = std::make_shared<Entry>();
        entry->sname = sname;
        if (element.HasKey("title")) {
            entry->localeTitle = element["title"].Value();
        }
        // Type-specific fields must be filled before the push, because the list holds pointers to
        // const entries.
        make(*entry);
        list.push_back(std::move(entry));
    }
}

// Finds the first entry whose chosen string field equals the value, or gives -1. An empty value is
// refused at once, since it would otherwise match an entry that has no title.
template <typename Entry>
int IndexWhere(const std::vector<std::shared_ptr<const Entry>>& list, const std::string& value,
               std::string Entry::*field) {
    if (value.empty()) {
        return -1;
    }
    for (std::size_t i = 0; i < list.size(); ++i) {
        if ((*list[i]).*field == value) {
            return static_cast<int>(i);
        }
    }
    return -1;
}

// Titles come out in list order and without gaps, an entry lacking a title giving an empty string.
// A position in the result is therefore the same position in the list.
template <typename Entry>
std::vector<std::string> TitlesOf(const std::vector<std::shared_ptr<const Entry>>& list) {
    std::vector<std::string> titles;
    titles.reserve(list.size());
    for (const auto& entry : list) {
        titles.push_back(entry->localeTitle);
    }
    return titles;
}

}  // namespace

// --- the settings ------------------------------------------------------------

CoopHouseBehaviour::Info::Info(const engine::JSONNode& section) {
    ReadInt(section, "member_max_count", maxMemberCount);
    ReadInt(section, "donate_max_count", maxDonateCount);
    ReadBool(section, "send_message_after_leave_coop", sendMessageAfterLeaveCoop);
    ReadFloat(section, "request_leave_coop_pause", requestLeaveCoopPause);
    // These calls fill tables outside this object. Building another Info adds to the languages,
    // types and roles already read and does not overwrite an entry whose short name is known.
    Language::Initialize(section["languages"]);
    InviteType::Initialize(section["types"]);
    UserRole::Initialize(section["roles"]);
    CoopLeague::Initialize(section["leagues"]);
    // The milestones' league requirements name leagues, so they follow them.
    CoopEventBehaviour::EventMilestone::Initialize(section["milestones"]);
    questData = std::make_shared<CoopQuest>();
    // The quest gets the whole section, not one key of it as the tables above do.
    questData->InitStaticData(section);
    // The defaults stand only for a missing key: a list the operators give
    // empty turns the reloads after an event off. A time not after the end
    // could never come, so it is left out.
    if (const engine::JSONNode list = section["coop_data_update_after_regatta_time_list"]; list.IsArray()) {
        // Built aside and then swapped in whole, so the defaults are replaced and not extended:
        // [0, 30, 60] leaves 30 and 60, and [] leaves an empty list.
        std::vector<int> kept;
        for (const auto& [key, element] : list.Children()) {
            if (const int seconds = element.AsInt(); seconds > 0) {
                kept.push_back(seconds);
            }
        }
        coopDataUpdateTimeAfterRegattaList = std::move(kept);
    }
}

void CoopHouseBehaviour::Info::AddInfo(const engine::JSONNode& answer) {
    // Numbers absent from the config keep their present values, so this may run again on the same
    // Info with a partial answer.
    const engine::JSONNode config = answer["config"];
    ReadInt(config, "start_from", lvl);
    ReadInt(config, "lvl_limit", lvl_limit);
    ReadInt(config, "coop_unlock_cost", coop_unlock_cost);
    ReadInt(config, "coop_cost", createCost);
    ReadInt(config, "donation_limit", donation_limit);
    // Given in hours; read from the built-in hours, not from seconds a
    // former configuration left, so a second read does not scale it again.
    int requestHours = Info().request_period;
    ReadInt(config, "request_period", requestHours);
    // The field changes its unit here: a configured 8 is stored as 28800 seconds.
    request_period = requestHours * 3600;
    ReadInt(config, "chat_messages_limit", chat_messages_limit);
    // Cleared before the check, so an answer without the price array leaves no prices, unlike the
    // plain numbers above.
    speedupRequestPriceList.clear();
    if (const engine::JSONNode prices = config["new_request_speedup"]; prices.IsArray()) {
        for (const auto& [key, price] : prices.Children()) {
            speedupRequestPriceList.push_back(price.AsInt());
        }
    }
    if (const engine::JSONNode limits = config["donations_limits_by_cats"]; limits.IsObject()) {
        using ItemType = CoopUnlockedAddRequestUIBehaviour::AddRequestElementItemType;
        for (const auto& [key, value] : limits.Children()) {
            const ItemType type = CoopUnlockedAddRequestUIBehaviour::AddRequestElementItem::ParseType(key);
            // try_emplace keeps the first limit stored for a type; a later key that parses to the
            // same type does not replace it. A value that is not a number is stored as 0.
            requestLimitDictionary.try_emplace(type, NumberOf(value) ? value.AsInt() : 0);
        }
    }
    // Must follow the reading of coop_unlock_cost and lvl above, as both are copied into the
    // unlock data. An existing unlock has just its items and level replaced, its other fields
    // staying as they are.
    std::vector<MainManager::Item> items{MainManager::Item("coins", coop_unlock_cost)};
    if (unlock) {
        unlock->items = std::move(items);
    } else {
        unlock = UnlockUIBehaviour::Info(std::move(items), 0, 0);
    }
    unlock->lvl = lvl;
}

// Gives 0 both for an item with no request type and for a type with no configured limit, so
// callers cannot tell the two apart.
int CoopHouseBehaviour::Info::GetMaxRequestCount(const std::string& nameId) const {
    const auto type = CoopUnlockedAddRequestUIBehaviour::AddRequestElementItem::TypeOf(nameId);
    if (!type) {
        return 0;
    }
    const auto found = requestLimitDictionary.find(*type);
    return found == requestLimitDictionary.end() ? 0 : found->second;
}

// --- the co-op quest ------------------------------------------------------------

namespace {

// The quest while the player may make progress in it: configured, at his
// level and not done yet.
CoopHouseBehaviour::CoopQuest* OpenQuest() {
    // Works on the shared info, not on the Info whose method was called. The pointer returned is
    // owned by that info's questData, so use it at once and do not store it.
    const auto& info = CoopHouseBehaviour::info();
    CoopHouseBehaviour::CoopQuest* quest = info ? info->questData.get() : nullptr;
    const auto& record = MainManager::myUserInfo;
    // The null tests must come before the reads that depend on them. The level bound is inclusive:
    // with a quest level of 5, a player at 5 passes and one at 4 does not.
    if (quest == nullptr || !quest->quest || record == nullptr || record->coop_quest_completed ||
        ProfileManager::level() < quest->level) {
        return nullptr;
    }
    return quest;
}

// The advance and the completion both run; the record is saved when either moved.
void Advance(CoopHouseBehaviour::CoopQuest& quest, bool advanced) {
    // Called on its own line because inside the condition || would skip it whenever advanced is
    // true.
    const bool completed = quest.CheckCompleted();
    if (advanced || completed) {
        // The whole record goes, a join moved by a profile with it.
        quest.joinUnsaved = false;
        WWWManager::Singleton().SendUser();
    }
}

}  // namespace

std::shared_ptr<QuestEntity> CoopHouseBehaviour::Info::GetQuest() {
    // Null when the quest is not open, so a finished quest is no longer handed out.
    const CoopQuest* quest = OpenQuest();
    return quest != nullptr ? quest->quest : nullptr;
}

void CoopHouseBehaviour::Info::SetTaskJoinCoop() {
    if (CoopQuest* quest = OpenQuest()) {
        // The check runs first and its result is kept, so the task is examined even if an earlier
        // join still waits to be saved. That pending flag alone is enough to make Advance send the
        // record.
        const bool moved = quest->CheckTaskJoinCoop();
        Advance(*quest, moved || quest->joinUnsaved);
    }
}

void CoopHouseBehaviour::Info::SetTaskVisitCoopMember() {
    const MainManager* main = MainManager::Singleton();
    // A visit counts only while the main manager is in the co-op visiting state; a call at any
    // other time changes nothing.
    if (main == nullptr || main->visiting != MainManager::Visiting::Coop) {
        return;
    }
    if (CoopQuest* quest = OpenQuest()) {
        // The argument is evaluated before Advance starts, so its completion check already sees
        // the new progress.
        Advance(*quest, quest->SetTaskVisitCoop());
    }
}

void CoopHouseBehaviour::Info::SetTaskHelpCoopMember(int count) {
    if (CoopQuest* quest = OpenQuest()) {
        Advance(*quest, quest->UpdateTaskHelpCoopMember(count));
    }
}

// --- roles ---------------------------------------------------------------------

void CoopHouseBehaviour::UserRole::Initialize(const engine::JSONNode& array) {
    if (!array.IsArray()) {
        return;
    }
    for (const auto& [key, element] : array.Children()) {
        if (!element.IsObject() || !element.HasKey("sname")) {
            continue;
        }
        const std::string sname = element["sname"].Value();
        // The first definition of a short name stays, and an unnamed role is dropped, unlike in
        // ReadTable.
        if (sname.empty() || roleDictionary.contains(sname)) {
            continue;
        }
        auto role = std::make_shared<UserRole>();
        role->sname = sname;
        if (element.HasKey("title")) {
            role->localeTitle = element["title"].Value();
        }
        role->role = GetRoleType(sname);
        // Several short names may map to one role, for instance unknown ones that all become
        // Undefined. SnameOf then answers with the first one read.
        roleToSnameDictionary.try_emplace(role->role, sname);
        // The dictionary copies the pointer and the list takes it by move, so this order matters;
        // after the move role is empty. Both containers share one object.
        roleDictionary.emplace(sname, role);
        roleList.push_back(std::move(role));
    }
}

CoopHouseBehaviour::UserRoles CoopHouseBehaviour::UserRole::GetRoleType(const std::string& sname) {
    const auto position = MatchName(sname, kRoleNames);
    // Unknown, wrongly cased or one-letter names become Undefined, not None.
    return position ? static_cast<UserRoles>(*position) : UserRoles::Undefined;
}

CoopHouseBehaviour::UserRole::Ptr CoopHouseBehaviour::UserRole::GetBySname(const std::string& sname) {
    const auto found = roleDictionary.find(sname);
    return found == roleDictionary.end() ? nullptr : found->second;
}

std::string CoopHouseBehaviour::UserRole::SnameOf(UserRoles role) {
    const auto found = roleToSnameDictionary.find(role);
    return found == roleToSnameDictionary.end() ? std::string() : found->second;
}

std::string CoopHouseBehaviour::UserRole::title() const { return Localised(localeTitle); }

std::string CoopHouseBehaviour::UserRole::DefaultTitle(std::string_view sname) {
    // Fixed title keys that do not depend on the configured roles. The match is exact and lower
    // case, and other names such as "visitor" give an empty title.
    static constexpr std::pair<std::string_view, const char*> kTitles[] = {
        {"owner", "COOP_ROLE_OWNER"},
        {"deputy", "COOP_ROLE_DEPUTY"},
        {"elder", "COOP_ROLE_ELDER"},
        {"member", "COOP_ROLE_MEMBER"},
    };
    for (const auto& [name, key] : kTitles) {
        if (sname == name) {
            return LocalizationManager::GetText(key);
        }
    }
    return {};
}

bool CoopHouseBehaviour::UserRole::IsCoopUser(UserRoles role) {
    // Actual membership: None, Waiting, Undefined and Visitor are all outside it.
    return role == UserRoles::Owner || role == UserRoles::Deputy || role == UserRoles::Elder ||
           role == UserRoles::Member;
}

bool CoopHouseBehaviour::UserRole::isCoopUser() const { return IsCoopUser(role); }

bool CoopHouseBehaviour::UserRole::canInvite() const {
    return role == UserRoles::Owner || role == UserRoles::Deputy || role == UserRoles::Elder;
}

// Tied to canInvite, so a change to who may invite also changes who may remove tasks.
bool CoopHouseBehaviour::UserRole::canRemoveTasks() const { return canInvite(); }

bool CoopHouseBehaviour::UserRole::canKickMember() const {
    // Narrower than canInvite: an Elder may invite but not kick.
    return role == UserRoles::Owner || role == UserRoles::Deputy;
}

bool CoopHouseBehaviour::UserRole::canKickAll() const { return role == UserRoles::Owner; }

bool CoopHouseBehaviour::UserRole::isCoopNoTopUser() const {
    // The members of the co-op who lack canKickMember; together the two cover the four roles of
    // IsCoopUser.
    return role == UserRoles::Elder || role == UserRoles::Member;
}

// --- languages and admission types -----------------------------------------------

void CoopHouseBehaviour::Language::Initialize(const engine::JSONNode& array) {
    // A language has nothing beyond its short name and title, so the extra step is empty.
    ReadTable<Language>(array, languageList, [](Language&) {});
}

int CoopHouseBehaviour::Language::GetIndexBySname(const std::string& sname) {
    return IndexWhere<Language>(languageList, sname, &Language::sname);
}

CoopHouseBehaviour::Language::Ptr CoopHouseBehaviour::Language::GetBySname(const std::string& sname) {
    const int index = GetIndexBySname(sname);
    return index < 0 ? nullptr : languageList[static_cast<std::size_t>(index)];
}

int CoopHouseBehaviour::Language::GetIndexByLocalTitle(const std::string& key) {
    // Compares the stored localization key, not the translated text that title() returns.
    return IndexWhere<Language>(languageList, key, &Language::localeTitle);
}

std::vector<std::string> CoopHouseBehaviour::Language::allLocalTitles() { return TitlesOf(languageList); }

std::string CoopHouseBehaviour::Language::title() const { return Localised(localeTitle); }

void CoopHouseBehaviour::InviteType::Initialize(const engine::JSONNode& array) {
    ReadTable<InviteType>(array, typeList, [](InviteType& entry) {
        const auto position = MatchName(entry.sname, kInviteTypeNames);
        // An unrecognised type name falls back to Open, whereas "locked" gives position 1, Locked.
        entry.type = position ? static_cast<InviteTypes>(*position) : InviteTypes::Open;
    });
}

int CoopHouseBehaviour::InviteType::GetIndexBySname(const std::string& sname) {
    return IndexWhere<InviteType>(typeList, sname, &InviteType::sname);
}

CoopHouseBehaviour::InviteType::Ptr CoopHouseBehaviour::InviteType::GetBySname(const std::string& sname) {
    const int index = GetIndexBySname(sname);
    return index < 0 ? nullptr : typeList[static_cast<std::size_t>(index)];
}

int CoopHouseBehaviour::InviteType::GetIndexByLocalTitle(const std::string& key) {
    return IndexWhere<InviteType>(typeList, key, &InviteType::localeTitle);
}

std::vector<std::string> CoopHouseBehaviour::InviteType::allLocalTitles() { return TitlesOf(typeList); }

std::string CoopHouseBehaviour::InviteType::title() const { return Localised(localeTitle); }

std::string CoopHouseBehaviour::InviteType::titleShort() const {
    // The short form has its own key: "KEY" is looked up as "KEY_SHORT". The empty test prevents a
    // lookup of the bare suffix.
    return localeTitle.empty() ? std::string() : LocalizationManager::GetText(localeTitle + "_SHORT");
}

// --- logos -----------------------------------------------------------------------

CoopHouseBehaviour::CoopIcon CoopHouseBehaviour::CoopIcon::GetByIndex(int n) {
    // The number goes into the name unchanged, and names in allLocalTitles start at 1, so a
    // zero-based position needs 1 added before it is passed here.
    return CoopIcon(PREFIX + std::to_string(n));
}

int CoopHouseBehaviour::CoopIcon::GetIndexByLocalTitle(const std::string& name) {
    const std::string_view prefix = PREFIX;
    // A name that is only the prefix, or lacks it, gives 0, the position of the first logo.
    if (name.size() <= prefix.size() || !name.starts_with(prefix)) {
        return 0;
    }
    int number = 0;
    const char* first = name.data() + prefix.size();
    const char* last = name.data() + name.size();
    const auto [end, error] = std::from_chars(first, last, number);
    // The whole remainder must be a number: "7a" stops early and an overflowing number sets the
    // error, and both give 0.
    if (error != std::errc() || end != last) {
        return 0;
    }
    // Turns the number in the name into a position in allLocalTitles: the prefix followed by 7
    // gives 6.
    return number - 1;
}

const std::vector<std::string>& CoopHouseBehaviour::CoopIcon::allLocalTitles() {
    // Built on the first call and kept for the rest of the program, so the returned reference
    // stays valid.
    static const std::vector<std::string> titles = [] {
        std::vector<std::string> names;
        for (int n = 1; n <= kCount; ++n) {
            names.push_back(PREFIX + std::to_string(n));
        }
        return names;
    }();
    return titles;
}

std::shared_ptr<const engine::Sprite> CoopHouseBehaviour::CoopIcon::sprite() const {
    // The logo's title doubles as the name of its icon, so it is not passed through localization.
    return MainManagerSprites::LoadSpriteIcon(localeTitle);
}
