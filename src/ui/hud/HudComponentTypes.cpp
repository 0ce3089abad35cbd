/*
 * Ties the component names that layouts give as strings to the classes behind them; it has to run
 * before a template naming one of them is built.
 */
#include "src/ui/hud/HudComponentTypes.h"

#include "engine/core/ComponentTypes.h"
#include "src/ui/hud/BaseEventIconUIBehaviour.h"
#include "src/ui/hud/FlyingTextBehaviour.h"
#include "src/ui/hud/HudNotificationManager.h"
#include "src/ui/hud/HudNotificationUIBehaviour.h"
#include "src/ui/hud/HudUIBehaviour.h"
#include "src/ui/hud/MovingUIBehaviour.h"
#include "src/ui/hud/MovingUILocalBehaviour.h"

// The strings must match the templates letter for letter: the moving icon's JSON asks for
// "MovingUIBehaviour", so renaming a class must leave its string alone.
void HudComponentTypes::Register() {
    engine::ComponentTypes::Register<HudUIBehaviour>("HudUIBehaviour");
    engine::ComponentTypes::Register<HudNotificationManager>("HudNotificationManager");
    engine::ComponentTypes::Register<HudNotificationUIBehaviour>("HudNotificationUIBehaviour");
    engine::ComponentTypes::Register<BaseEventIconUIBehaviour>("BaseEventIconUIBehaviour");
    engine::ComponentTypes::Register<MovingUIBehaviour>("MovingUIBehaviour");
    engine::ComponentTypes::Register<MovingUILocalBehaviour>("MovingUILocalBehaviour");
    engine::ComponentTypes::Register<FlyingTextBehaviour>("FlyingTextBehaviour");
}
