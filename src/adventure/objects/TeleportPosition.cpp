/*
 * Turns one map entry into a numbered place: its index falls back to 0, and its position is read
 * by element order.
 */
#include "src/adventure/objects/TeleportPosition.h"

#include "src/services/JSONUtilities.h"

namespace Adventures {

TeleportPosition::TeleportPosition(const engine::JSONNode& entry)
    : index(JSONUtilities::IntReading(entry["show_button_order"], 0)), rotation(entry["rotation"].AsBool()) {
    const engine::JSONNode place = entry["position"];
    position = {place[0].AsFloat(), place[1].AsFloat(), place[2].AsFloat()};
}

}  // namespace Adventures
