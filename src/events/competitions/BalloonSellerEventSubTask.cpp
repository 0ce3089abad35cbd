#include "src/events/competitions/BalloonSellerEventSubTask.h"

#include <algorithm>

BalloonSellerEventSubTask::BalloonSellerEventSubTask(const engine::JSONNode& jsonNode) { UpdateParams(jsonNode); }

void BalloonSellerEventSubTask::UpdateParams(const engine::JSONNode& jsonNode) {
    const std::string sname = jsonNode.IsObject() ? jsonNode["sname"].Value() : std::string();
    if (sname.empty()) {
        // A good the server did not name can never be delivered: its task never gets ready.
        item.reset();
    } else {
        const std::string nameId = MainManager::Item::ToClientNameId(sname);
        const engine::JSONNode value = jsonNode["value"];
        if (item) {
            item->name_id = nameId;
            if (!value.IsNull()) {
                item->SetAmount(value.AsInt());
            }
        } else {
            item.emplace(nameId, value.AsInt());
        }
    }
    UpdateProgressParams(jsonNode);
}

void BalloonSellerEventSubTask::UpdateProgressParams(const engine::JSONNode& jsonNode) {
    // Answers may arrive out of order: progress never goes back.
    progress = std::max(progress, jsonNode["progress"].AsInt());
    if (item) {
        progress = std::min(progress, item->amount());
    }
}
