// The row the list makes for a line: one row of the chat, which draws every
// kind of line (own, member, event note, help call, resource request).
#include "engine/assets/ObjectTemplate.h"
#include "engine/assets/ObjectTemplateBuilder.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "src/coop/team/CoopChatElementLook.h"
#include "src/coop/team/CoopChatElementUIBehaviour.h"
#include "src/coop/team/CoopChatUIBehaviour.h"

CoopChatUIBehaviour::ChatRow& CoopChatUIBehaviour::MakeRow(engine::GameObject& row, const Data&, bool isTMPText) {
    return CoopChatElementLook::Build(row, isTMPText);
}

CoopChatUIBehaviour::ChatRow* CoopChatUIBehaviour::MakeRowFromTemplate(const engine::ObjectTemplate& rowTemplate,
                                                                     engine::GameObject& list, bool isTMPText) {
    const engine::ObjectTemplateBuilder::Result built = engine::ObjectTemplateBuilder::Build(rowTemplate, &list);
    if (built.root == nullptr) {
        return nullptr;
    }
    if (ChatRow* row = CoopChatElementLook::Bind(*built.root, isTMPText)) {
        return row;
    }
    built.root->SetActive(false);
    engine::Object::Destroy(built.root);
    return nullptr;
}

const char* CoopChatUIBehaviour::RowTemplateName(bool isTMPText) {
    return isTMPText ? "CoopChatElementUITMP" : "CoopChatElementUISimple";
}

const char* CoopChatUIBehaviour::InputTemplateName(bool isTMPText) {
    return isTMPText ? "CoopChatInputFieldUITMP" : "CoopChatInputFieldUISimple";
}
