#include "src/features/social/ParcelReceiveUIBehaviour.h"

#include "src/core/NotInClient.h"

void ParcelReceiveUIBehaviour::Show(const engine::JSONNode& /*data*/) {
    NotInClient::Reached("ParcelReceiveUIBehaviour::Show");
}
