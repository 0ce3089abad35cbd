#include "src/settings/FBWrapper.h"

#include "src/core/NotInClient.h"

void FBWrapper::TryInitialize() {
    NotInClient::Reached("FBWrapper::TryInitialize");
}
