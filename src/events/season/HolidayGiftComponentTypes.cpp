/*
 * Registers the gift window's body class under the name by which templates refer to it.
 */
#include "src/events/season/HolidayGiftComponentTypes.h"

#include "engine/core/ComponentTypes.h"
#include "src/events/season/HolidayGiftWindowPrefabUIBehaviour.h"

void HolidayGiftComponentTypes::Register() {
    engine::ComponentTypes::Register<HolidayGiftWindowPrefabUIBehaviour>("HolidayGiftWindowPrefabUIBehaviour");
}
