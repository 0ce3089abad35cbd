#include "src/net/local/LocalPlayerProfile.h"

void LocalPlayerProfile::dataUpdate(const engine::JSONNode& answer) {
    if (!answer.IsObject()) {
        return;
    }
    ++updateCount_;
    for (const auto& [key, section] : answer.Children()) {
        // A copy: the answer's document belongs to the request's callbacks.
        sections_[key] = section.Clone();
    }
}

engine::JSONNode LocalPlayerProfile::Section(const std::string& key) const {
    const auto it = sections_.find(key);
    return it == sections_.end() ? engine::JSONNode() : it->second;
}
