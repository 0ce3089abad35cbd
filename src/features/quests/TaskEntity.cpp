#include "src/features/quests/TaskEntity.h"

#include "src/core/NotInClient.h"

void TaskEntity::Info::InitStaticData() {
    NotInClient::Reached("TaskEntity::Info::InitStaticData");
}

void TaskEntity::ResetStaticParams() {
    NotInClient::Reached("TaskEntity::ResetStaticParams");
}
