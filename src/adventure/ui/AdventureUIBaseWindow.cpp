/*
 * Base of the adventure scene's windows. The calls that bind, initialize, show, close or enable a
 * window just report their own name to NotInClient::Reached, and isActive reads the active flag of
 * the window's object.
 */
#include "src/adventure/ui/AdventureUIBaseWindow.h"

#include "engine/core/GameObject.h"
#include "src/core/NotInClient.h"

namespace Adventures {

void AdventureUIBaseWindow::BindUICanvas() {
    NotInClient::Reached("Adventures::AdventureUIBaseWindow::BindUICanvas");
}

void AdventureUIBaseWindow::Initialize() { NotInClient::Reached("Adventures::AdventureUIBaseWindow::Initialize"); }

void AdventureUIBaseWindow::SetAndShow() { NotInClient::Reached("Adventures::AdventureUIBaseWindow::SetAndShow"); }

void AdventureUIBaseWindow::Close() { NotInClient::Reached("Adventures::AdventureUIBaseWindow::Close"); }

void AdventureUIBaseWindow::SetInteractable(bool /*value*/) {
    NotInClient::Reached("Adventures::AdventureUIBaseWindow::SetInteractable");
}

bool AdventureUIBaseWindow::isActive() const { return gameObject().activeSelf(); }

}  // namespace Adventures
