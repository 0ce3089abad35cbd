/*
 * Ties each window-system behaviour class to the string under which the engine's component
 * registry knows it. The strings are data, separate from the C++ class names: renaming a class
 * must leave its string alone, or interface templates using the old name no longer match it.
 */
#include "src/ui/UIComponentTypes.h"

#include "engine/core/ComponentTypes.h"
#include "src/ui/BaseUIBehaviour.h"
#include "src/ui/BaseWindowPrefabUIBehaviour.h"
#include "src/ui/CountUIBehaviour.h"
#include "src/ui/FillUIBehaviour.h"
#include "src/ui/HintUIBehaviour.h"
#include "src/ui/MoveArrowAnimationUIBehaviour.h"
#include "src/ui/RaycastBlockerUIBehaviour.h"

void UIComponentTypes::Register() {
    engine::ComponentTypes::Register<BaseUIBehaviour>("BaseUIBehaviour");
    engine::ComponentTypes::Register<BaseWindowPrefabUIBehaviour>("BaseWindowPrefabUIBehaviour");
    engine::ComponentTypes::Register<RaycastBlockerUIBehaviour>("RaycastBlockerUIBehaviour");
    engine::ComponentTypes::Register<HintUIBehaviour>("HintUIBehaviour");
    engine::ComponentTypes::Register<CountUIBehaviour>("CountUIBehaviour");
    engine::ComponentTypes::Register<FillUIBehaviour>("FillUIBehaviour");
    engine::ComponentTypes::Register<MoveArrowAnimationUIBehaviour>("MoveArrowAnimationUIBehaviour");
}
