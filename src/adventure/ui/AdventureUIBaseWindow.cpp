#include "src/adventure/ui/AdventureUIBaseWindow.h"

#include "src/core/NotInClient.h"

namespace Adventures {

void AdventureUIBaseWindow::BindUICanvas() {
    NotInClient::Reached("Adventures::AdventureUIBaseWindow::BindUICanvas");
}

}  // namespace Adventures
