/*
 * Ties the farm objects' component classes to the name strings that templates use for them, by
 * handing each pair to the engine's component type registry in one call made at client start.
 */
#include "src/farm/objects/FarmObjectComponentTypes.h"

#include "engine/core/ComponentTypes.h"
#include "src/farm/objects/BaseMapObjectBehaviour.h"
#include "src/farm/objects/ChestBehaviour.h"
#include "src/farm/objects/ChestGiftBehaviour.h"
#include "src/farm/objects/CutDownBehaviour.h"
#include "src/farm/objects/DecorationBehaviour.h"
#include "src/farm/objects/DecorationLifeTimeBehaviour.h"
#include "src/farm/objects/FenceBehaviour.h"
#include "src/farm/objects/HurdleBehaviour.h"
#include "src/farm/objects/SkeletonCullingBehaviour.h"
#include "src/farm/objects/ToolsUIBehaviour.h"

void FarmObjectComponentTypes::Register() {
    // The string is the key a template refers to, so renaming a C++ class must leave its string as
    // it is. A new kind of component needs its own line here before templates can name it.
    engine::ComponentTypes::Register<BaseMapObjectBehaviour>("BaseMapObjectBehaviour");
    engine::ComponentTypes::Register<DecorationBehaviour>("DecorationBehaviour");
    engine::ComponentTypes::Register<FenceBehaviour>("FenceBehaviour");
    engine::ComponentTypes::Register<ChestBehaviour>("ChestBehaviour");
    engine::ComponentTypes::Register<ChestGiftBehaviour>("ChestGiftBehaviour");
    engine::ComponentTypes::Register<HurdleBehaviour>("HurdleBehaviour");
    engine::ComponentTypes::Register<CutDownBehaviour>("CutDownBehaviour");
    engine::ComponentTypes::Register<DecorationLifeTimeBehaviour>("DecorationLifeTimeBehaviour");
    engine::ComponentTypes::Register<SkeletonCullingBehaviour>("SkeletonCullingBehaviour");
    engine::ComponentTypes::Register<ToolsUIBehaviour>("ToolsUIBehaviour");
}
