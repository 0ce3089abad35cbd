/*
 * Builds a contest material from JSON; a name without "_" becomes its snameType whole.
 */
#include "src/events/competitions/PostmanTaskItem.h"

PostmanBehaviour::TaskItem::TaskItem(const engine::JSONNode& jsonNode) : sname(jsonNode["name"].Value()) {
    points = jsonNode["points"].AsInt();
    snameType = sname.substr(0, sname.find('_'));
}
