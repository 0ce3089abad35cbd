#include "src/outmap/storybook/StorybookQuestUIBehaviour.h"

#include "src/core/NotInClient.h"

void StorybookQuestUIBehaviour::Set() {
    NotInClient::Reached("StorybookQuestUIBehaviour::Set");
}
