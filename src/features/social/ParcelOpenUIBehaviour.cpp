#include "src/features/social/ParcelOpenUIBehaviour.h"

std::optional<UnlockUIBehaviour::Info> ParcelOpenUIBehaviour::UnlockRequirement() {
    return info ? info->unlock : std::nullopt;
}
