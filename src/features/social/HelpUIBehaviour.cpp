#include "src/features/social/HelpUIBehaviour.h"

#include "src/core/NotInClient.h"
#include "src/net/api/WWWManager.h"

void HelpUIBehaviour::Info::InitConfig(const engine::JSONNode& /*help*/) {
    NotInClient::Reached("HelpUIBehaviour::Info::InitConfig");
}

HelpUIBehaviour::Data::Data(const engine::JSONNode& node, bool isTree)
    : server_id(isTree ? node["id"].Value() : node["object_id"].Value()),
      key(node["key"].Value()),
      isChopTree(isTree),
      uid(isTree ? node["help"].Value() : node["uid"].Value()) {
    map_id = WWWManager::Singleton().GetClientMapId(server_id);
}

std::vector<HelpUIBehaviour::Data> HelpUIBehaviour::Data::ParseArray(const engine::JSONNode& node) {
    std::vector<Data> records;
    for (std::size_t i = 0; node.IsArray() && i < node.Count(); ++i) {
        const engine::JSONNode entry = node[i];
        if (!entry["object_id"].Value().empty()) {
            records.emplace_back(entry, false);
        }
    }
    return records;
}

std::vector<HelpUIBehaviour::Data> HelpUIBehaviour::Data::ParseToFindTreeHelp(const engine::JSONNode& node) {
    std::vector<Data> records;
    for (const auto& [key, entry] : node.Children()) {
        if (!entry.IsObject()) {
            continue;
        }
        const std::string help = entry["help"].Value();
        if (entry["sname"].Value().starts_with("tree_") && !entry["help"].IsNull() && !help.empty() && help != "1") {
            records.emplace_back(entry, true);
        }
    }
    return records;
}
