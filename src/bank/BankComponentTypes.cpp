/*
 * Ties the bank's component classes to the names under which templates refer to them, so that a
 * component can be made from a name in data. Register makes one call per class and keeps nothing
 * here, since the registry in engine::ComponentTypes holds the result. A new bank component needs
 * both its include above and its own call below.
 */
#include "src/bank/BankComponentTypes.h"

#include "engine/core/ComponentTypes.h"
#include "src/bank/BankElementUIBehaviour.h"
#include "src/bank/BankOfferIconUIBehaviour.h"
#include "src/bank/DelayedPaymentCompletePrefabUI.h"
#include "src/bank/BankTargetElementUIBehaviour.h"
#include "src/bank/BankUIBehaviour.h"
#include "src/bank/HUDOfferPackIconUIBehaviour.h"
#include "src/bank/OfferPackAnimatedItemUIBehaviour.h"
#include "src/bank/OfferPrefabBehaviour.h"
#include "src/bank/RubyApproveBehaviour.h"
#include "src/bank/OfferPackPrefabBehaviour.h"
#include "src/bank/OfferPackWithTimerUIBehaviour.h"
#include "src/bank/OfferSubPackPrefabBehaviour.h"

// The string is the lookup key, not a label: it has to keep the exact spelling the templates use,
// even if the C++ class gets another name.
void BankComponentTypes::Register() {
    // The timed offer pack window, its body and tiles.
    engine::ComponentTypes::Register<OfferPackWithTimerUIBehaviour>("OfferPackWithTimerUIBehaviour");
    engine::ComponentTypes::Register<OfferPackPrefabBehaviour>("OfferPackPrefabBehaviour");
    engine::ComponentTypes::Register<OfferSubPackPrefabBehaviour>("OfferSubPackPrefabBehaviour");

    engine::ComponentTypes::Register<BankUIBehaviour>("BankUIBehaviour");
    engine::ComponentTypes::Register<BankElementUIBehaviour>("BankElementUIBehaviour");
    engine::ComponentTypes::Register<BankTargetElementUIBehaviour>("BankTargetElementUIBehaviour");
    engine::ComponentTypes::Register<BankOfferIconUIBehaviour>("BankOfferIconUIBehaviour");
    engine::ComponentTypes::Register<DelayedPaymentCompletePrefabUI>("DelayedPaymentCompletePrefabUI");
    engine::ComponentTypes::Register<HUDOfferPackIconUIBehaviour>("HUDOfferPackIconUIBehaviour");
    engine::ComponentTypes::Register<OfferPackAnimatedItemUIBehaviour>("OfferPackAnimatedItemUIBehaviour");
    engine::ComponentTypes::Register<RubyApproveBehaviour>("RubyApproveBehaviour");
    engine::ComponentTypes::Register<OfferPrefabBehaviour>("OfferPrefabBehaviour");
}
