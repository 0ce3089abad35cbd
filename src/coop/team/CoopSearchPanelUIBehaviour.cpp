#include "src/coop/team/CoopSearchPanelUIBehaviour.h"

#include "src/core/NotInClient.h"

void CoopSearchPanelUIBehaviour::ResetStaticParams() {
    NotInClient::Reached("CoopSearchPanelUIBehaviour::ResetStaticParams");
}
