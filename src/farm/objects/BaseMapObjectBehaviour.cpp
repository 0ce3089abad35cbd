#include "src/farm/objects/BaseMapObjectBehaviour.h"

#include "src/core/NotInClient.h"

void BaseMapObjectBehaviour::InitStaticParams() {
    NotInClient::Reached("BaseMapObjectBehaviour::InitStaticParams");
}
