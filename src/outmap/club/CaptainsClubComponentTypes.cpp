/*
 * Registers the captains club's component types and reads the template block of the window body.
 * ReadClubWindow judges each value separately and stores only valid ones, so a bad entry is
 * reported while the rest of the block still applies.
 */
#include "src/outmap/club/CaptainsClubComponentTypes.h"

#include "engine/assets/ObjectTemplateBuilder.h"
#include "engine/core/ComponentTypes.h"
#include "engine/core/GameObject.h"
#include "engine/ui/SkeletonGraphic.h"
#include "src/outmap/club/CaptainsClubElementUIBehaviour.h"
#include "src/outmap/club/CaptainsClubHelpInfoPanelUIBehaviour.h"
#include "src/outmap/club/CaptainsClubManager.h"
#include "src/outmap/club/CaptainsClubPrefabUIBehaviour.h"

namespace ClubTemplateParts {

// The body's row template ("row", one template node) and how many rows
// the list shows at once ("rowsShown").
void ReadClubWindow(engine::GameObject& object, const engine::JSONNode& block,
                    engine::ObjectTemplateBuilder::Problems& problems) {
    // The window component has to be on the object before its block is read, since the values are
    // written straight into it.
    auto* body = object.GetComponent<CaptainsClubPrefabUIBehaviour>();
    if (body == nullptr) {
        problems.Add(CaptainsClubPrefabUIBehaviour::kTemplateBlock, "has no captains club window to set");
        return;
    }
    // An absent row is no problem and leaves rowTemplate as it was; only a present value that is
    // not an object is reported.
    const engine::JSONNode row = block["row"];
    if (row.IsObject()) {
        body->rowTemplate = row;
    } else if (row.Exists()) {
        problems.Add("row", "is no template node");
    }
    const engine::JSONNode shown = block["rowsShown"];
    // 4 is taken, while 0 or a string is reported; in those cases, and when the entry is absent,
    // rowsShown keeps its former value.
    if (shown.IsNumber() && shown.AsInt() >= 1) {
        body->rowsShown = shown.AsInt();
    } else if (shown.Exists()) {
        problems.Add("rowsShown", "is no count of rows");
    }
}

}  // namespace ClubTemplateParts

void CaptainsClubComponentTypes::Register() {
    engine::ComponentTypes::Register<CaptainsClubManager>("CaptainsClubManager");
    engine::ComponentTypes::Register<CaptainsClubPrefabUIBehaviour>("CaptainsClubPrefabUIBehaviour");
    engine::ComponentTypes::Register<CaptainsClubElementUIBehaviour>("CaptainsClubElementUIBehaviour");
    engine::ComponentTypes::Register<CaptainsClubHelpInfoPanelUIBehaviour>(
        "CaptainsClubHelpInfoPanelUIBehaviour");
    // Ties the block's name to its reader, so ReadClubWindow runs for objects whose template
    // carries that block.
    engine::ObjectTemplateBuilder::RegisterProperties(CaptainsClubPrefabUIBehaviour::kTemplateBlock,
                                                      &ClubTemplateParts::ReadClubWindow);
    // The rows' moving figures.
    engine::ComponentTypes::Register<engine::SkeletonGraphic>("SkeletonGraphic");
}
