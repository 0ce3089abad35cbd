#pragma once

#include <cstdint>
#include <string>

#include "engine/core/Component.h"
#include "engine/data/JSONNode.h"

// The base component every map object carries beside its grid component:
// the map id the registry knows it by, its name id and its category. The
// visual part (sprites, animations, colliders) comes with the map objects
// subsystem; until then the class-level calls below answer neutrally.
class BaseMapObjectBehaviour : public engine::Component {
public:
    // 0 while the object is not registered.
    std::uint64_t map_id = 0;

    const std::string& name_id() const { return m_NameId; }
    // Renames the object after the name id, so a scene search by name finds it.
    void name_id(std::string value);
    // The text before the name id's first "_".
    const std::string& name_type() const { return m_NameType; }

    // The object with that map id takes taps or ignores them.
    static void SetInteractable(std::uint64_t map_id, bool isInteractable);
    // The bought object's component of that tag reads the purchase answer.
    static void FillFromBuy(const engine::JSONNode& answer, std::uint64_t map_id, const std::string& tag);

    static void InitStaticParams();

    // The press highlight on and off. The look of the highlight comes with
    // the map objects' visuals; until then the object knows it is pressed.
    void OnTouchEnter();
    void OnTouchExit();
    bool isTouched() const { return m_IsTouched; }

private:
    bool m_IsTouched = false;
    std::string m_NameId;
    std::string m_NameType;
};
