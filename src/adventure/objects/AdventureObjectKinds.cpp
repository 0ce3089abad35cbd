/*
 * Turns an object type into the component that implements it and readies a game object to carry
 * that component. One table, indexed by the numeric value of the type, serves both AddKind and
 * ComponentName. Register ties the same names to the same classes for templates, so a kind has to
 * appear in the table and in Register under one spelling. The glow clip is a single object shared
 * by the objects AddKind equips with it.
 */
#include "src/adventure/objects/AdventureObjectKinds.h"

#include "src/adventure/map/AdventureFogLook.h"

#include <array>

#include "engine/assets/AnimationClip.h"
#include "engine/core/ComponentTypes.h"
#include "engine/core/GameObject.h"
#include "engine/scene/Animation.h"
#include "engine/scene/ParticleSystem.h"
#include "src/adventure/objects/AdventureTreeShader.h"
#include "src/adventure/objects/AdventureObjectFree.h"
#include "src/adventure/objects/AdventureObjectEnergy.h"
#include "src/adventure/objects/AdventureObjectResourceChange.h"
#include "src/adventure/objects/AdventureObjectResource.h"
#include "src/adventure/objects/AdventureObjectProduction.h"
#include "src/adventure/objects/AdventureObjectChest.h"
#include "src/adventure/objects/AdventureObjectInactive.h"
#include "src/adventure/objects/AdventureObjectResourceCharacter.h"
#include "src/adventure/objects/AdventureObjectTriggeredEvent.h"
#include "src/adventure/objects/AdventureObjectInactiveCharacter.h"
#include "src/adventure/objects/AdventureObjectAutoproduction.h"
#include "src/adventure/objects/AdventureObjectResourceAndEnergy.h"
#include "src/adventure/objects/AdventureObjectResourceChangeWithoutAnimation.h"
#include "src/adventure/objects/AdventureObjectTriggeredCharacter.h"
#include "src/adventure/objects/AdventureObjectResourceAndEvent.h"
#include "src/adventure/objects/AdventureObjectTeleportAndResourceAndEventChange.h"
#include "src/adventure/objects/AdventureObjectOrderBoard.h"
#include "src/adventure/objects/AdventureObjectAutoProductionV2.h"

namespace Adventures {

namespace {

// Gives the AddComponent calls of the different classes one common signature, so that their
// addresses fit into the table. The pointer to the kind converts to its base class on return.
template <typename Kind>
AdventureObject* Add(engine::GameObject& object) {
    return object.AddComponent<Kind>();
}

// A row pairs a kind's component name with the function that adds it. Position is the key: a row
// out of place would give a type the behaviour of another. The array takes its size from
// Type::Length, so a forgotten last row still compiles and leaves a null name and a null function
// behind.
struct KindRow {
    const char* name;
    AdventureObject* (*add)(engine::GameObject&);
};

// In the order of the types' values.
constexpr std::array<KindRow, static_cast<std::size_t>(AdventureObject::Type::Length)> kKinds{{
    {"AdventureObjectFree", &Add<AdventureObjectFree>},
    {"AdventureObjectEnergy", &Add<AdventureObjectEnergy>},
    {"AdventureObjectResourceChange", &Add<AdventureObjectResourceChange>},
    {"AdventureObjectResource", &Add<AdventureObjectResource>},
    {"AdventureObjectProduction", &Add<AdventureObjectProduction>},
    {"AdventureObjectChest", &Add<AdventureObjectChest>},
    {"AdventureObjectInactive", &Add<AdventureObjectInactive>},
    {"AdventureObjectResourceCharacter", &Add<AdventureObjectResourceCharacter>},
    {"AdventureObjectTriggeredEvent", &Add<AdventureObjectTriggeredEvent>},
    {"AdventureObjectInactiveCharacter", &Add<AdventureObjectInactiveCharacter>},
    {"AdventureObjectAutoproduction", &Add<AdventureObjectAutoproduction>},
    {"AdventureObjectResourceAndEnergy", &Add<AdventureObjectResourceAndEnergy>},
    {"AdventureObjectResourceChangeWithoutAnimation", &Add<AdventureObjectResourceChangeWithoutAnimation>},
    {"AdventureObjectTriggeredCharacter", &Add<AdventureObjectTriggeredCharacter>},
    {"AdventureObjectResourceAndEvent", &Add<AdventureObjectResourceAndEvent>},
    {"AdventureObjectTeleportAndResourceAndEventChange", &Add<AdventureObjectTeleportAndResourceAndEventChange>},
    {"AdventureObjectOrderBoard", &Add<AdventureObjectOrderBoard>},
    {"AdventureObjectAutoProductionV2", &Add<AdventureObjectAutoProductionV2>},
}};

}  // namespace

std::shared_ptr<const engine::AnimationClip> AdventureObjectKinds::GlowClip() {
    static const std::shared_ptr<const engine::AnimationClip> clip = [] {
        auto made = std::make_shared<engine::AnimationClip>(kGlowClip);
        // Matches the last key of the curve below: the value is 1 at 0, 0.75 at 1 and 1 again at
        // 2, so the loop closes without a jump.
        made->length = 2.f;
        made->isLooping = true;
        // White to three quarters and back: the object breathes while a bomb aims at it.
        const engine::AnimationCurve pulse{{0.f, 1.f, 0.f, 0.f}, {1.f, 0.75f, 0.f, 0.f}, {2.f, 1.f, 0.f, 0.f}};
        // Red, green and blue follow the same curve, which dims the picture without tinting it;
        // alpha gets no curve and is left alone.
        for (const auto channel : {engine::AnimationClip::Property::ColorRed, engine::AnimationClip::Property::ColorGreen,
                                   engine::AnimationClip::Property::ColorBlue}) {
            made->curves.push_back({"", channel, pulse});
        }
        return made;
    }();
    return clip;
}

AdventureObject* AdventureObjectKinds::AddKind(AdventureObject::Type type, engine::GameObject& object) {
    // A negative value would become a huge unsigned number here, so the one upper bound check
    // refuses it too: 17 passes, 18 and -1 do not.
    const auto index = static_cast<std::size_t>(type);
    if (index >= kKinds.size()) {
        return nullptr;
    }
    // An animation already present is left as it is and gets no glow clip here. The check also
    // keeps a second call from stacking another one.
    if (object.GetComponent<engine::Animation>() == nullptr) {
        auto* glow = object.AddComponent<engine::Animation>();
        glow->AddClip(kGlowClip, GlowClip(), engine::Animation::WrapMode::Loop);
        glow->SetClip(kGlowClip);
    }
    // The search has to take in inactive children, because the child made here is switched off and
    // would otherwise be missed and made again.
    if (object.GetComponentInChildren<engine::ParticleSystem>(true) == nullptr) {
        // The fireflies a state's "particle_type" shows over the picture,
        // rising slowly; off until a state asks for them.
        engine::GameObject* fireflies = object.CreateChild("Particle");
        // Switched off before the particle system is attached, so the system is configured on a
        // child that is already inactive.
        fireflies->SetActive(false);
        auto* system = fireflies->AddComponent<engine::ParticleSystem>();
        system->SetLoop(true);
        // At 4 particles a second living 2 seconds each, about 8 are in sight at once; at 0.15
        // units a second each rises about 0.3 before it goes.
        system->SetEmissionRate(4.f);
        system->SetStartLifetime(2.f);
        system->SetStartVelocity({0.f, 0.15f, 0.f});
        system->SetStartSize(0.07f);
        system->SetStartColor({0.85f, 1.f, 0.45f, 0.9f});
    }
    // The kind comes last, so the animation and the particle child are in place by the time its
    // component is added.
    return kKinds[index].add(object);
}

// Reads the same row as AddKind, so the name belongs to the very component AddKind would add. An
// unknown type gives an empty string, not null, so the result can be compared or copied without a
// null check.
const char* AdventureObjectKinds::ComponentName(AdventureObject::Type type) {
    const auto index = static_cast<std::size_t>(type);
    return index < kKinds.size() ? kKinds[index].name : "";
}

// Each call needs the class as a template argument, which a table row does not hold, so the kinds
// are listed once more. A new kind needs its row in the table and its line here.
void AdventureObjectKinds::Register() {
    // The map's own templates (fog pictures, the tap ring) dress their sprites.
    AdventureFogLook::RegisterTemplateBlock();
    engine::ComponentTypes::Register<AdventureTreeShader>("AdventureTreeShader");
    engine::ComponentTypes::Register<AdventureObjectFree>("AdventureObjectFree");
    engine::ComponentTypes::Register<AdventureObjectEnergy>("AdventureObjectEnergy");
    engine::ComponentTypes::Register<AdventureObjectResourceChange>("AdventureObjectResourceChange");
    engine::ComponentTypes::Register<AdventureObjectResource>("AdventureObjectResource");
    engine::ComponentTypes::Register<AdventureObjectProduction>("AdventureObjectProduction");
    engine::ComponentTypes::Register<AdventureObjectChest>("AdventureObjectChest");
    engine::ComponentTypes::Register<AdventureObjectInactive>("AdventureObjectInactive");
    engine::ComponentTypes::Register<AdventureObjectResourceCharacter>("AdventureObjectResourceCharacter");
    engine::ComponentTypes::Register<AdventureObjectTriggeredEvent>("AdventureObjectTriggeredEvent");
    engine::ComponentTypes::Register<AdventureObjectInactiveCharacter>("AdventureObjectInactiveCharacter");
    engine::ComponentTypes::Register<AdventureObjectAutoproduction>("AdventureObjectAutoproduction");
    engine::ComponentTypes::Register<AdventureObjectResourceAndEnergy>("AdventureObjectResourceAndEnergy");
    engine::ComponentTypes::Register<AdventureObjectResourceChangeWithoutAnimation>("AdventureObjectResourceChangeWithoutAnimation");
    engine::ComponentTypes::Register<AdventureObjectTriggeredCharacter>("AdventureObjectTriggeredCharacter");
    engine::ComponentTypes::Register<AdventureObjectResourceAndEvent>("AdventureObjectResourceAndEvent");
    engine::ComponentTypes::Register<AdventureObjectTeleportAndResourceAndEventChange>("AdventureObjectTeleportAndResourceAndEventChange");
    engine::ComponentTypes::Register<AdventureObjectOrderBoard>("AdventureObjectOrderBoard");
    engine::ComponentTypes::Register<AdventureObjectAutoProductionV2>("AdventureObjectAutoProductionV2");
}

}  // namespace Adventures
