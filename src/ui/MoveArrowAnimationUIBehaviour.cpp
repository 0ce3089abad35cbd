/*
 * Reads and switches the arrow through its own object's active flag, keeping no copy.
 */
#include "src/ui/MoveArrowAnimationUIBehaviour.h"

bool MoveArrowAnimationUIBehaviour::isActive() const { return gameObject().activeSelf(); }

void MoveArrowAnimationUIBehaviour::SetIsActive(bool active) { gameObject().SetActive(active); }

void MoveArrowAnimationUIBehaviour::Initialize() {}
