/*
 * The window's entry points do no more than report their own names to NotInClient. The window
 * pointers are unnamed and unread, so their value has no effect here.
 */
#include "src/adventure/competition/AdventureCollectionsUIBehaviour.h"

#include "src/core/NotInClient.h"

void AdventureCollectionsUIBehaviour::BindFlyingText() {
    NotInClient::Reached("AdventureCollectionsUIBehaviour::BindFlyingText");
}

void AdventureCollectionsUIBehaviour::PreInitialize(Adventures::AdventureUIBaseWindow* /*baseWindow*/) {
    NotInClient::Reached("AdventureCollectionsUIBehaviour::PreInitialize");
}

void AdventureCollectionsUIBehaviour::Initialize(Adventures::AdventureUIBaseWindow* /*baseWindow*/) {
    NotInClient::Reached("AdventureCollectionsUIBehaviour::Initialize");
}
