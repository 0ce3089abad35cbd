#include "src/adventure/competition/PickAdventureUIBehaviour.h"

#include "src/core/NotInClient.h"

namespace {
bool g_OnLoadParamsFired = false;
}  // namespace

PickAdventureUIBehaviour* PickAdventureUIBehaviour::Current() { return nullptr; }

bool& PickAdventureUIBehaviour::OnLoadParamsFired() { return g_OnLoadParamsFired; }

void PickAdventureUIBehaviour::Bind(bool (*/*checkTravel*/)(std::string_view), bool (*/*travel*/)(std::string_view)) {
    NotInClient::Reached("PickAdventureUIBehaviour::Bind");
}

bool PickAdventureUIBehaviour::isActive() {
    NotInClient::Reached("PickAdventureUIBehaviour::isActive");
    return false;
}

void PickAdventureUIBehaviour::Show() { NotInClient::Reached("PickAdventureUIBehaviour::Show"); }

Adventures::AdventurePickUI* PickAdventureUIBehaviour::adventurePickUI() {
    NotInClient::Reached("PickAdventureUIBehaviour::adventurePickUI");
    return nullptr;
}

std::vector<PickAdventureUIBehaviour::RowData> PickAdventureUIBehaviour::BuildRows() { return {}; }
bool PickAdventureUIBehaviour::OnRowTap(const RowData& /*row*/) { return false; }
void PickAdventureUIBehaviour::PreInitialize(BaseUIBehaviour& /*window*/) {}
void PickAdventureUIBehaviour::Initialize(BaseUIBehaviour& /*window*/) {}
void PickAdventureUIBehaviour::Refresh() {}
void PickAdventureUIBehaviour::ResetStaticParams() { g_OnLoadParamsFired = false; }
void PickAdventureUIBehaviour::BuildBody() {}
void PickAdventureUIBehaviour::FillRow(Row& /*row*/) {}
