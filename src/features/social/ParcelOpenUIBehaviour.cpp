#include "src/features/social/ParcelOpenUIBehaviour.h"

#include "src/core/NotInClient.h"

std::optional<UnlockUIBehaviour::Info> ParcelOpenUIBehaviour::UnlockRequirement() {
    return info ? info->unlock : std::nullopt;
}
