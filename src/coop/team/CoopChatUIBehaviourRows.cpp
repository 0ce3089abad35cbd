// The row the list makes for a line: one row of the chat, which draws every
// kind of line (own, member, event note, help call, resource request).
#include "engine/core/GameObject.h"
#include "src/coop/team/CoopChatElementLook.h"
#include "src/coop/team/CoopChatElementUIBehaviour.h"
#include "src/coop/team/CoopChatUIBehaviour.h"

CoopChatUIBehaviour::ChatRow& CoopChatUIBehaviour::MakeRow(engine::GameObject& row, const Data&, bool isTMPText) {
    return CoopChatElementLook::Build(row, isTMPText);
}
