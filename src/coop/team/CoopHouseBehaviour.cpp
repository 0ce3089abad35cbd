#include "src/coop/team/CoopHouseBehaviour.h"
#include "src/core/NotInClient.h"

#include "src/core/NotInClient.h"

CoopHouseBehaviour::State CoopHouseBehaviour::state;

namespace {

void Collect(const engine::JSONNode& node, CoopHouseBehaviour::CoopData& coop) {
    if (node.IsObject() && node["type"].Value() == "chat" && node.HasKey("message")) {
        coop.receivedCommands.push_back(node.Clone());
    }
}

}  // namespace

std::shared_ptr<CoopHouseBehaviour::CoopData> CoopHouseBehaviour::CurrentCoop() {
    if (!data || !data->HasCoop) {
        return nullptr;
    }
    return data->CurrentCoop;
}

void CoopHouseBehaviour::SetCurrentCoop(std::shared_ptr<CoopData> coop) {
    if (!data) {
        data = std::make_shared<Data>();
    }
    data->HasCoop = coop != nullptr;
    data->CurrentCoop = std::move(coop);
}

bool CoopHouseBehaviour::CoopData::HasMember(std::string_view uid) const {
    for (const User& member : memberList) {
        if (member.uid == uid) {
            return true;
        }
    }
    return false;
}

void CoopHouseBehaviour::CoopData::OnGetChatMessage(const engine::JSONNode& json) {
    const auto coop = CurrentCoop();
    if (!coop) {
        return;
    }
    if (json.IsArray()) {
        for (std::size_t i = 0; i < json.Count(); ++i) {
            Collect(json[i], *coop);
        }
    } else {
        Collect(json, *coop);
    }
}

void CoopHouseBehaviour::CoopData::OnGetDeferredSocketMessage(const std::vector<std::string>& texts) {
    for (const std::string& text : texts) {
        if (text.empty() || (text.front() != '[' && text.front() != '{')) {
            continue;
        }
        const engine::JSONNode json = engine::JSONNode::Parse(text);
        if (json.IsObject() || json.IsArray()) {
            OnGetChatMessage(json);
        }
    }
}

void CoopHouseBehaviour::CoopData::UpdateParams(const engine::JSONNode& /*coop*/) {
    NotInClient::Reached("CoopHouseBehaviour::CoopData::UpdateParams");
}

std::shared_ptr<QuestEntity> CoopHouseBehaviour::Info::GetQuest() {
    NotInClient::Reached("CoopHouseBehaviour::Info::GetQuest");
    return nullptr;
}

void CoopHouseBehaviour::Info::SetTaskHelpCoopMember(int /*count*/) {
    NotInClient::Reached("CoopHouseBehaviour::Info::SetTaskHelpCoopMember");
}

void CoopHouseBehaviour::UpdateProfileData(const engine::JSONNode& /*answer*/) {
    NotInClient::Reached("CoopHouseBehaviour::UpdateProfileData");
}

bool CoopHouseBehaviour::m_IsUnlocked() {
    NotInClient::Reached("CoopHouseBehaviour::m_IsUnlocked");
    return false;
}

bool CoopHouseBehaviour::isInfoInited() {
    NotInClient::Reached("CoopHouseBehaviour::isInfoInited");
    return true;
}

void CoopHouseBehaviour::OnUpdateInfo() {
    NotInClient::Reached("CoopHouseBehaviour::OnUpdateInfo");
}

std::optional<UnlockUIBehaviour::Info> CoopHouseBehaviour::UnlockRequirement() {
    NotInClient::Reached("CoopHouseBehaviour::UnlockRequirement");
    return std::nullopt;
}

void CoopHouseBehaviour::User::SetUserLevel(const std::string& /*uid*/, int /*level*/) {
    NotInClient::Reached("CoopHouseBehaviour::User::SetUserLevel");
}

void CoopHouseBehaviour::isUnlocked(bool /*value*/) { NotInClient::Reached("CoopHouseBehaviour::isUnlocked"); }

void CoopHouseBehaviour::HandleClick() { NotInClient::Reached("CoopHouseBehaviour::HandleClick"); }
