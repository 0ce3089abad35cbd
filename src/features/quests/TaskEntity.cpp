/*
 * Turns a quest task's JSON into an Info, finds and delivers its icon, and works out goal,
 * progress and the row's buttons. The constructor resolves the icon name through the shared table,
 * so Info::InitStaticData has to run earlier for the asset's rows to count. SetImage and LoadIcon
 * share isOnLoadIcon and the waiting lists: while the flag is set, widgets queue until a LoadIcon
 * call finds a picture. Level and holdings are read from ProfileManager at each call, so overall()
 * can change without a new Info.
 */
#include "src/features/quests/TaskEntity.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/ui/Image.h"
#include "src/core/MainManager.h"
#include "src/farm/map/MapObjectsManager.h"
#include "src/features/orders/VisitorBehaviour.h"
#include "src/features/social/FriendGiftInfo.h"
#include "src/net/ProfileManager.h"
#include "src/net/api/WWWManager.h"
#include "src/services/JSONUtilities.h"
#include "src/services/LocalizationManager.h"

namespace {

constexpr const char* kIconTableAsset = "TextAssets/task_icons_dictionary";
constexpr const char* kPlaceholderIcon = "default_user_icon";

bool Is(const std::optional<std::string>& type, std::string_view kind) { return type && *type == kind; }

// The search resumes behind the inserted text, so replacing "t" by "_t" does not find the new "t"
// again and loop forever.
void Replace(std::string& text, std::string_view what, std::string_view with) {
    for (std::size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + with.size())) {
        text.replace(at, what.size(), with);
    }
}

}  // namespace

// --- the definition ------------------------------------------------------------------

TaskEntity::Info::Info() = default;

TaskEntity::Info::Info(const engine::JSONNode& jsonNode, bool completed, bool isStorybook) {
    if (jsonNode.HasKey("id")) {
        name_id = jsonNode["id"].Value();
    }
    if (jsonNode.HasKey("attach_event")) {
        type = jsonNode["attach_event"].Value();
    }
    // Without a count the goal is 0 and a progress of 0 already completes the task, unless its
    // type is "unlocked".
    int_value = JSONUtilities::GetIntFromJson(jsonNode, "count", 0);
    if (jsonNode.HasKey("attached_to")) {
        ConvertAttachedTo(jsonNode["attached_to"].Value(), isGroup, string_value);
    }
    if (jsonNode.HasKey("name")) {
        description = jsonNode["name"].Value();
    }
    if (jsonNode.HasKey("locale")) {
        localeDescription = jsonNode["locale"].Value();
    }
    if ((!description || description->empty()) && localeDescription) {
        description = LocalizationManager::GetText(*localeDescription, true, false);
    }
    // A main quest whose reward waits counts as done; a storybook quest
    // keeps what the server counted.
    progress = completed && !isStorybook ? int_value : JSONUtilities::GetIntFromJson(jsonNode, "progress", 0);
    // The two cases build the key differently: a completed task with the id "q12t3" gets
    // "q12_t3.png", while quest_id 12 with sort 3 gets "q12_t3_big.png". Each "t" in the id is
    // replaced, not just the first.
    if (completed) {
        m_IconKey = name_id.value_or(std::string());
        Replace(m_IconKey, "t", "_t");
    } else {
        m_IconKey = "q" + std::to_string(JSONUtilities::GetIntFromJson(jsonNode, "quest_id", 0)) + "_t" +
                    jsonNode["sort"].Value() + "_big";
    }
    m_IconKey += ".png";
    this->isStorybook = isStorybook;
    isFromCompleted = completed;
    instant = JSONUtilities::GetIntFromJson(jsonNode, "cost", 0);
    // Read as text whatever the JSON type: an icon named by a number is a name too.
    if (const std::string icon = JSONUtilities::GetStringFromJson(jsonNode, "task_icon", "");
        !icon.empty() && icon != MainManager::PARSER_EMTY) {
        m_SpecialIconSpriteName = WWWManager::GetNameId_Client(icon);
    }
    m_IconSpriteName = GetIconNameForTask(type.value_or(std::string()), string_value, false);
    if (jsonNode.HasKey("quest_id")) {
        questId = JSONUtilities::GetIntFromJson(jsonNode, "quest_id", 0);
    }
}

std::vector<TaskEntity::Info> TaskEntity::Info::ParseArray(const engine::JSONNode& jsonNode, bool completed,
                                                           bool isStorybook) {
    std::vector<Info> tasks;
    if (!jsonNode.IsArray()) {
        return tasks;
    }
    for (const auto& [unused, entry] : jsonNode.Children()) {
        if (entry["id"].Value().empty() || entry["attach_event"].Value().empty()) {
            continue;
        }
        tasks.emplace_back(entry, completed, isStorybook);
    }
    return tasks;
}

void TaskEntity::Info::ConvertAttachedTo(const std::string& attached_to, bool& isGroup, std::string& string_value) {
    // "group_agro" gives isGroup true and the target "agro". Both outputs are written in either
    // branch, so earlier values do not survive.
    if (attached_to.starts_with(SUBTYPE_GROUP)) {
        isGroup = true;
        string_value = attached_to.substr(SUBTYPE_GROUP.size());
    } else {
        isGroup = false;
        string_value = WWWManager::GetNameId_Client(attached_to);
    }
}

std::string TaskEntity::Info::GetIconNameForTask(const std::string& kind, const std::string& target,
                                                 bool /*isGroup*/) {
    const auto& table = TaskEntity::state.taskToIconNameDict;
    // The most specific key is tried first. With the built-in rows, kind "cutdown" and target
    // "oak" find no "cutdown_oak", so the row for "cutdown" gives "tree_apple_withered".
    for (const std::string& key : {kind + "_" + target, kind, target}) {
        if (const auto row = table.find(key); row != table.end()) {
            return row->second;
        }
    }
    return target;
}

void TaskEntity::Info::InitStaticData() {
    if (state.isStaticDataInited) {
        return;
    }
    engine::JSONNode rows;
    if (const auto asset = MainManager::LoadTextAsset(kIconTableAsset, ".txt")) {
        rows = engine::JSONNode::Parse(asset->text);
    }
    auto& table = TaskEntity::state.taskToIconNameDict;
    if (rows.IsArray() || rows.IsObject()) {
        for (const auto& [unused, entry] : rows.Children()) {
            if (!entry.HasKey("task_flag")) {
                continue;
            }
            const std::string key = entry["task_flag"].Value();
            const bool force = JSONUtilities::GetBoolFromJson(entry, "force_add", false);
            // The first row for a key stands, built-in ones included, unless a later row carries
            // force_add.
            if (!force && table.contains(key)) {
                continue;
            }
            table[key] = entry["icon"].Value();
        }
    }
    // Set even when the asset was missing or held no rows, so it is not tried again until
    // ResetStaticParams.
    state.isStaticDataInited = true;
}

// Kind, count, target and sprite names stay as they are; the copied m_IconKey lets the next
// LoadIcon see that it has to look again.
void TaskEntity::Info::UpdateInfo(const Info& value) {
    if (value.isFromCompleted) {
        return;
    }
    name_id = value.name_id;
    progress = value.progress;
    m_IconKey = value.m_IconKey;
}

std::string TaskEntity::Info::IconName() const { return m_SpecialIconSpriteName.value_or(m_IconSpriteName); }

void TaskEntity::Info::SetImage(engine::Image* image, engine::GameObject* loadingImage,
                                std::function<void()> callback) {
    if (image != nullptr) {
        image->SetSprite(MainManager::LoadSpriteIcon(kPlaceholderIcon, false));
        if (loadingImage != nullptr) {
            loadingImage->SetActive(true);
        }
    }
    if (isOnLoadIcon) {
        if (image != nullptr) {
            imageList.emplace_back(image);
            const auto same = [image](const auto& entry) { return entry.first.Get() == image; };
            // A widget handed in again gets its new marker in place of the old one, so LoadIcon
            // hides only the latest.
            imageToLoadingImageDict.erase(
                std::remove_if(imageToLoadingImageDict.begin(), imageToLoadingImageDict.end(), same),
                imageToLoadingImageDict.end());
            imageToLoadingImageDict.emplace_back(image, loadingImage);
        }
        if (callback) {
            OnLoadIconCallback.push_back(std::move(callback));
        }
        return;
    }
    const auto sprite = MainManager::LoadSpriteIcon(IconName(), true);
    if (!MainManager::IsRealSprite(sprite)) {
        return;
    }
    if (image != nullptr) {
        image->SetSprite(sprite);
    }
    if (loadingImage != nullptr) {
        loadingImage->SetActive(false);
    }
    if (callback) {
        callback();
    }
}

void TaskEntity::Info::LoadIcon() {
    // The key only tells whether to look again; the picture itself comes from IconName(). A key
    // that failed is not retried until it changes, and a default-built Info returns here because
    // both keys are empty.
    if (lastIconKey == m_IconKey) {
        return;
    }
    lastIconKey = m_IconKey;
    isOnLoadIcon = true;
    const auto sprite = MainManager::LoadSpriteIcon(IconName(), true);
    if (!MainManager::IsRealSprite(sprite)) {
        // Stays loading: widgets handed in keep the placeholder until a
        // later key finds a picture.
        return;
    }
    // Cleared before the callbacks run, so a SetImage call from one of them takes the direct path
    // instead of queueing.
    isOnLoadIcon = false;
    for (const engine::Ref<engine::Image>& waiting : imageList) {
        engine::Image* image = waiting.Get();
        if (image == nullptr) {
            continue;
        }
        image->SetSprite(sprite);
        for (const auto& [widget, marker] : imageToLoadingImageDict) {
            if (widget.Get() == image && marker) {
                marker->SetActive(false);
            }
        }
    }
    imageList.clear();
    imageToLoadingImageDict.clear();
    // Moved to a local vector first, so a callback that adds to OnLoadIconCallback does not change
    // the list being walked.
    std::vector<std::function<void()>> callbacks = std::move(OnLoadIconCallback);
    OnLoadIconCallback.clear();
    for (const auto& callback : callbacks) {
        callback();
    }
}

// --- the live task -----------------------------------------------------------------------

void TaskEntity::info(Info value) {
    m_Info = std::move(value);
    isCompletionHandled = isCompleted();
}

int TaskEntity::goal() const { return Is(m_Info.type, "unlocked") ? 1 : m_Info.int_value; }

int TaskEntity::overall() const {
    if (Is(m_Info.type, TYPE_HAS_LVL)) {
        return ProfileManager::level();
    }
    // With 3 items held and a reported progress of 5 the result is 5, so spending items does not
    // take it below the reported progress.
    if (Is(m_Info.type, TYPE_CONTAINS)) {
        return std::max(ProfileManager::ItemCount(m_Info.string_value), m_Info.progress);
    }
    return m_Info.progress;
}

int TaskEntity::overallClamped() const { return std::min(overall(), goal()); }

bool TaskEntity::canShow() const {
    if (overall() >= goal()) {
        return false;
    }
    if (!m_Info.type) {
        return true;
    }
    const std::string& kind = *m_Info.type;
    if (kind == "taken" || kind == TYPE_HAS_LVL || kind == TYPE_FRIEND_HELP) {
        return false;
    }
    // A deal needs a visitor of the target's name on the map that can deal right now; without a
    // map or such a visitor there is nothing to show.
    if (kind != TYPE_DEAL) {
        return true;
    }
    const MapObjectsManager* map = MapObjectsManager::Singleton();
    if (map == nullptr) {
        return false;
    }
    const auto visitors = map->GetMapObjectsStartsByName<VisitorBehaviour>(m_Info.string_value);
    return std::any_of(visitors.begin(), visitors.end(), [](const VisitorBehaviour* v) { return v->canDeal(); });
}

// Builds on canShow(), so a finished task or one with nothing to show gets no home button either.
bool TaskEntity::canHome() const {
    const MainManager* main = MainManager::Singleton();
    if (!canShow() || main == nullptr || !main->visitingSomebody()) {
        return false;
    }
    const std::string kind = m_Info.type.value_or(std::string());
    const bool coopKind = kind == TYPE_COOP_MEMBER_HELP || kind == TYPE_COOP_MEMBER_VISIT;
    if (coopKind) {
        // The two coop kinds belong to a coop visit, so the way home is offered on any other
        // visit.
        return main->visiting != MainManager::Visiting::Coop;
    }
    return m_Info.string_value != TYPE_FRIEND_HELP && m_Info.string_value != FriendGiftInfo::friendSendGiftTask();
}

// Only the stored progress drops to 0: a "have" task still counts what is held and "level_up" the
// level, so the task may stay complete.
void TaskEntity::ResetProgress() {
    m_Info.progress = 0;
    isCompletionHandled = false;
}

// Both states go together: with the flag left set, InitStaticData would return early and the
// asset's rows would be missing from the rebuilt table.
void TaskEntity::ResetStaticParams() {
    Info::ResetStaticParams();
    state = State{};
}

// Called while static objects are initialised, as the default value of State's table, so it must
// not rely on other statics being ready.
std::map<std::string, std::string> TaskEntity::BuiltInIconTable() {
    return {
        {"find_droppable_material_agro_plot", "quest_find_material_plot"},
        {"find_droppable_material_boardorder_complete", "quest_find_material_order_board"},
        {"put_up_for_sale_sklad_sell", "quest_market_stand_any"},
        {"buy_newspaper_ads", "outmap_newspaper"},
        {"complete_boardorder_complete", "outmap_orders_board"},
        {"collect_fruits_group_tree", "quest_collect_fruits"},
        {"move", "quest_move"},
        {"open", "quest_open_territory"},
        {"friend_visit", "quest_friend_visit"},
        {"friend_help", "quest_friend_help"},
        {"friend_send_gift", "quest_friend_gift"},
        {"friend_market_buy", "quest_friend_market_buy"},
        {"sklad_sell", "quest_market_stand_sell"},
        {"visitor_neighbors", "visitors"},
        {"growup_prized_animal", "animal_chicken_stone"},
        {"turn_to_withered", "tree_apple_withered"},
        {"cutdown", "tree_apple_withered"},
        {"cutdownfriends", "tree_apple_withered"},
        {"animal", "quest_group_animal"},
        {"agro", "group_agro"},
        {"tree", "tree_apple"},
    };
}
