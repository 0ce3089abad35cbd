#include "src/sanctuary/SanctuaryWalkBehaviour.h"

bool SanctuaryWalkBehaviour::HaveOtherObjectsNear(int, int, int, int) const { return true; }

bool SanctuaryWalkBehaviour::HasNearEmptyBottomTileRandomly(engine::Vector2Int&, engine::Vector2Int&,
                                                            std::uint64_t) const {
    return false;
}

void SanctuaryWalkBehaviour::StopBase() {
    m_Phase = Phase::Idle;
    ReleaseWalk();
}

engine::Transform* SanctuaryWalkBehaviour::cachedTransform() const { return m_Transform.Get(); }

std::uint64_t SanctuaryWalkBehaviour::mapId() const { return 0; }

void SanctuaryWalkBehaviour::Update() {}

void SanctuaryWalkBehaviour::SetAnimatorBool(const char*, bool) const {}
