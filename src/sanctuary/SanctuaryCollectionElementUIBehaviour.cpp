#include "src/sanctuary/SanctuaryCollectionElementUIBehaviour.h"

#include "src/sanctuary/SanctuaryCollectionUIBehaviour.h"

void SanctuaryCollectionElementUIBehaviour::Initialize(SanctuaryCollectionUIBehaviour* parent) { parentUI = parent; }

engine::Task<void> SanctuaryCollectionElementUIBehaviour::SetCollectionData(Collection* data, int /*pageNumber*/) {
    m_CollectionData = data;
    co_return;
}

void SanctuaryCollectionElementUIBehaviour::UpdateValues() {}

void SanctuaryCollectionElementUIBehaviour::CollectButtonHandler() {}

void SanctuaryCollectionElementUIBehaviour::AnimateShow(const engine::AnimationCurve& /*easying*/, float /*duration*/) {}

void SanctuaryCollectionElementUIBehaviour::AnimateHide(const engine::AnimationCurve& /*easying*/, float /*duration*/) {}

void SanctuaryCollectionElementUIBehaviour::alpha(float value) { m_Alpha = value; }

void SanctuaryCollectionElementUIBehaviour::StartTransition(const engine::AnimationCurve& /*easying*/,
                                                            float /*duration*/, bool /*show*/) {}

engine::Routine SanctuaryCollectionElementUIBehaviour::Transition(engine::AnimationCurve /*easying*/,
                                                                  float /*duration*/, bool /*show*/) {
    co_return;
}

engine::Task<void> SanctuaryCollectionElementUIBehaviour::LoadPictures(Collection* /*data*/) { co_return; }
