#include "src/farm/production/ProductionBehaviour.h"

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "src/farm/map/MapObjectKindRecord.h"
#include "src/farm/production/BaseProductionBehaviour.h"
#include "src/farm/production/ProductionBehaviourInfo.h"

namespace {

BaseProductionBehaviour* QueueOf(const engine::Component& building) {
    return building.gameObject().GetComponent<BaseProductionBehaviour>();
}

// A built building carries the layers its products and their effects stand
// on; one under construction has none, so nothing can be queued there. (The
// completed model brings these layers once the building's pieces are built.)
void GiveLayers(const engine::Component& building, BaseProductionBehaviour& queue, bool built) {
    engine::GameObject* root = building.gameObject().parent();
    if (!built || root == nullptr || queue.productsLayer) {
        return;
    }
    engine::GameObject* model = root->scene().CreateObject("Completed");
    model->SetParent(root);
    engine::GameObject* particles = model->scene().CreateObject("ParticlesLayer");
    particles->SetParent(model);
    engine::GameObject* products = model->scene().CreateObject("ProductsLayer");
    products->SetParent(model);
    queue.particlesLayer = particles;
    queue.productsLayer = products;
}

}  // namespace

ProductionBehaviour::ProductionBehaviour() = default;

ProductionBehaviour::~ProductionBehaviour() = default;

ProductionBehaviour::Data::Data(const engine::JSONNode& item, const engine::JSONNode& unlockSlot, std::uint64_t map_id,
                                std::string serverId)
    : tile(item, map_id),
      server_id(std::move(serverId)),
      sname(item["sname"].Value()),
      completed(item["build_complete"].AsInt() == 1),
      build_complete_ts(item["build_complete_ts"].AsDouble()),
      id(item["id"].Value()),
      base_data(item, unlockSlot, server_id) {}

void ProductionBehaviour::info(const Info& record) {
    m_Info = std::make_unique<Info>(record);
    if (BaseProductionBehaviour* queue = QueueOf(*this)) {
        queue->info(record.slots);
        queue->upgradeInfo(record.upgradeInfo);
    }
}

ProductionBehaviour::Data ProductionBehaviour::data() const {
    Data record = m_Data;
    if (const BaseProductionBehaviour* queue = QueueOf(*this)) {
        record.base_data = queue->data();
    }
    return record;
}

void ProductionBehaviour::data(const Data& record) {
    MapObjectKindRecord::Apply(*this, m_Data, record, std::nullopt);
    if (BaseProductionBehaviour* queue = QueueOf(*this)) {
        GiveLayers(*this, *queue, record.completed || record.tile.name_id == "production_workshop");
        queue->data(record.base_data);
    }
}

void ProductionBehaviour::SetData(const Data& record, bool isInit) {
    MapObjectKindRecord::Apply(*this, m_Data, record, isInit);
    if (BaseProductionBehaviour* queue = QueueOf(*this)) {
        GiveLayers(*this, *queue, record.completed || record.tile.name_id == "production_workshop");
        queue->SetData(record.base_data, isInit);
    }
}
