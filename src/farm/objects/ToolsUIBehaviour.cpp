#include "src/farm/objects/ToolsUIBehaviour.h"

#include "engine/core/GameObject.h"
#include "src/core/NotInClient.h"

void ToolsUIBehaviour::mapObjectBehaviour(MapObjectBehaviour* object) {
    NotInClient::Reached("ToolsUIBehaviour::mapObjectBehaviour");
    m_MapObjectBehaviour = object;
    gameObject().SetActive(object != nullptr);
}
