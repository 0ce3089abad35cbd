#pragma once

#include "engine/data/JSONNode.h"
#include "src/services/JSONUtilities.h"

// Small pieces that several of the local copy's sources share. The folder's
// sources are compiled together in batches, so each is kept once here rather
// than in every source's anonymous namespace.
namespace LocalHelpers {

// The answer of a request the local copy carried out: {"status": true}.
inline engine::JSONNode Handled() {
    engine::JSONNode answer = engine::JSONNode::Object();
    answer.Add("status", true);
    return answer;
}

// Overwrites `field` with the record's number under `key`; a missing key
// leaves the field as it was.
inline void TakeInt(const engine::JSONNode& data, const char* key, int& field) {
    if (data.HasKey(key)) {
        field = JSONUtilities::GetIntFromJson(data, key, 0);
    }
}

}  // namespace LocalHelpers
