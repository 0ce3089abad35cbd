#include "src/sanctuary/SanctuaryOrdersShortElementUIBehaviour.h"

void SanctuaryOrdersShortElementUIBehaviour::Initialize(std::function<void()> /*onClick*/) {}

void SanctuaryOrdersShortElementUIBehaviour::SetOrder(int order_id) { m_OrderId = order_id; }

void SanctuaryOrdersShortElementUIBehaviour::Update() { SetUpdateWanted(false); }
