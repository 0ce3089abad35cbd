#include "src/sanctuary/SanctuaryCollectionUIBehaviour.h"

#include "src/core/NotInClient.h"
#include "src/sanctuary/SanctuaryCollectionElementUIBehaviour.h"

SanctuaryCollectionUIBehaviour* SanctuaryCollectionUIBehaviour::Current() { return nullptr; }

void SanctuaryCollectionUIBehaviour::Show() { NotInClient::Reached("SanctuaryCollectionUIBehaviour::Show"); }

void SanctuaryCollectionUIBehaviour::PreInitialize(BaseUIBehaviour& window) { baseUI = &window; }

void SanctuaryCollectionUIBehaviour::Initialize(BaseUIBehaviour& window) { baseUI = &window; }

engine::Task<void> SanctuaryCollectionUIBehaviour::OnStartShow() { co_return; }

void SanctuaryCollectionUIBehaviour::UpdatePage() {}

void SanctuaryCollectionUIBehaviour::PrevPageButtonClick() {}

void SanctuaryCollectionUIBehaviour::NextPageButtonClick() {}

void SanctuaryCollectionUIBehaviour::ScrollToAnimal(const std::string& /*id*/) {
    NotInClient::Reached("SanctuaryCollectionUIBehaviour::ScrollToAnimal");
}

bool SanctuaryCollectionUIBehaviour::BuildBody(BaseUIBehaviour& /*window*/) { return false; }

void SanctuaryCollectionUIBehaviour::Wire(BaseUIBehaviour& /*window*/) {}

engine::Task<void> SanctuaryCollectionUIBehaviour::LoadBackground() { co_return; }
