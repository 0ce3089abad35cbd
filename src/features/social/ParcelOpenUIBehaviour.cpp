#include "src/features/social/ParcelOpenUIBehaviour.h"

#include "src/core/NotInClient.h"

std::optional<UnlockUIBehaviour::Info> ParcelOpenUIBehaviour::UnlockRequirement() {
    NotInClient::Reached("ParcelOpenUIBehaviour::UnlockRequirement");
    return std::nullopt;
}
