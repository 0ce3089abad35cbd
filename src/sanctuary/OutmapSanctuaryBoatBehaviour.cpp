/*
 * Keeps a shield over the boat while at least one keeper order is ready, and opens the short
 * orders window on a tap. InitializeContent() and Start() both go through FollowOrders(), which
 * subscribes to order updates and refreshes the shield at once; later updates come in through
 * OnUpdateOrderReadyCount().
 */
#include "src/sanctuary/OutmapSanctuaryBoatBehaviour.h"

#include "src/sanctuary/SanctuaryOrdersManager.h"
#include "src/sanctuary/SanctuaryOrdersShortUIBehaviour.h"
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
    engine::Task<> content = OutmapKindContent::Initialize(baseMapObjectBehaviour);
    // Does not wait for the look to load; the caller gets the task and can wait on it.
    FollowOrders();
    return content;
}

void OutmapSanctuaryBoatBehaviour::Start() { FollowOrders(); }

void OutmapSanctuaryBoatBehaviour::FollowOrders() {
    // The check keeps the two callers from subscribing twice. If there is no orders manager yet,
    // the subscription stays unconnected and the next call tries again.
    if (!m_OrdersChanged.IsConnected()) {
        if (SanctuaryOrdersManager* orders = SanctuaryOrdersManager::Singleton()) {
            m_OrdersChanged = orders->OnUpdateOrders.Subscribe([this] { OnUpdateOrderReadyCount(); });
        }
    }
    OnUpdateOrderReadyCount();
}

void OutmapSanctuaryBoatBehaviour::OnUpdateOrderReadyCount() {
    const SanctuaryOrdersManager* orders = SanctuaryOrdersManager::Find();
    // No manager counts as nothing ready: a count of 0 removes the shield, 1 or more creates it.
    if (orders == nullptr || orders->lastReadyToCompleteOrderCount < 1) {
        RemoveShield();
    } else {
        CreateShield();
    }
}

void OutmapSanctuaryBoatBehaviour::CreateShield() {
    OutmapNoticeShield::Create(baseMapObjectBehaviour.Get(), shieldPrefab, shieldPosition, shieldObject,
                               "outmap_sanctuary_boat");
}

void OutmapSanctuaryBoatBehaviour::RemoveShield() { OutmapNoticeShield::Remove(shieldObject); }

void OutmapSanctuaryBoatBehaviour::HandleClick() { SanctuaryOrdersShortUIBehaviour::Show(); }
