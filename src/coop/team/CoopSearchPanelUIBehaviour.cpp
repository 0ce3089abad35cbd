#include "src/coop/team/CoopSearchPanelUIBehaviour.h"

CoopSearchPanelUIBehaviour::State CoopSearchPanelUIBehaviour::state;
