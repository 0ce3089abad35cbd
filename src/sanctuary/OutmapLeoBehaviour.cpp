#include "src/sanctuary/OutmapLeoBehaviour.h"

OutmapLeoBehaviour::Info::Info(const engine::JSONNode&) {}

void OutmapLeoBehaviour::info(const Info& value) { m_Info = value; }

void OutmapLeoBehaviour::InitState(State value, std::uint64_t) { phase(static_cast<Phase>(static_cast<int>(value) + 1)); }

OutmapLeoBehaviour::State OutmapLeoBehaviour::state() const {
    switch (phase()) {
        case Phase::Walk:
            return State::Walk;
        case Phase::Idle:
            return State::Idle;
        default:
            return State::Appear;
    }
}

void OutmapLeoBehaviour::CreateShadow() {}

void OutmapLeoBehaviour::RemoveShadow() {}
