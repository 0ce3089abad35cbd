#include "src/sanctuary/SanctuaryOrdersUIBehaviour.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "src/core/NotInClient.h"
#include "src/ui/BaseUIBehaviour.h"

void SanctuaryOrdersUIBehaviour::Show() { NotInClient::Reached("SanctuaryOrdersUIBehaviour::Show"); }

void SanctuaryOrdersUIBehaviour::Hide() {
    if (BaseUIBehaviour* window = gameObject().GetComponent<BaseUIBehaviour>()) {
        window->Hide();
    }
}
