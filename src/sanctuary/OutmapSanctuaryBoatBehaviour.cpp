#include "src/sanctuary/OutmapSanctuaryBoatBehaviour.h"

#include "src/core/NotInClient.h"
#include "src/outmap/OutmapKindContent.h"
#include "src/outmap/OutmapNoticeShield.h"

void OutmapSanctuaryBoatBehaviour::ReadTemplateBlock(engine::GameObject& object, const engine::JSONNode& block,
                                                     engine::ObjectTemplateBuilder::Problems& problems) {
    auto* boat = object.GetComponent<OutmapSanctuaryBoatBehaviour>();
    if (boat == nullptr) {
        problems.Add(kTemplateBlock, "has no sanctuary boat to set");
        return;
    }
    OutmapNoticeShield::ReadTemplateBlock(block, boat->shieldPrefab, boat->shieldPosition, problems);
}

engine::Task<> OutmapSanctuaryBoatBehaviour::InitializeContent() {
    return OutmapKindContent::Initialize(baseMapObjectBehaviour);
}

void OutmapSanctuaryBoatBehaviour::OnUpdateOrderReadyCount() {}

void OutmapSanctuaryBoatBehaviour::CreateShield() {
    OutmapNoticeShield::Create(baseMapObjectBehaviour.Get(), shieldPrefab, shieldPosition, shieldObject,
                               "outmap_sanctuary_boat");
}

void OutmapSanctuaryBoatBehaviour::RemoveShield() { OutmapNoticeShield::Remove(shieldObject); }

void OutmapSanctuaryBoatBehaviour::HandleClick() { NotInClient::Reached("OutmapSanctuaryBoatBehaviour::HandleClick"); }
