#pragma once

#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "src/ui/BaseUIBehaviour.h"

namespace engine {
class GameObject;
}
class CapacityIndicatorUIBehaviour;

// The HUD's capacity bar: while collected goods fly into the silo or the
// barn it shows that storage's fill, refreshed at each arrival, and hides
// `duration` seconds after the last expected arrival. Icons of the other
// storage never switch a bar that is up. Nothing shows during a tutorial,
// while the game loads, for items of neither storage, or while the storage's
// building is not on the map.
//
// The farm's HUD holds the one bar (HudUIBehaviour::capacityUI); the class
// operations reach it there, so drops and counters need no reference.
class CapacityUIBehaviour : public engine::Component,
                            public BaseUIBehaviour::IPreInitialize,
                            public BaseUIBehaviour::IInitialize {
public:
    // The bar of the built-in look under the HUD, as a window of its own.
    static CapacityUIBehaviour& Create(engine::GameObject& hud);

    // Forgets the arrivals still expected, so the bar hides after `duration`.
    static void ResetUI();
    // Icons of the item start flying to its storage.
    static void Show(const std::string& name_id);
    // An icon of the item arrived, or went before arriving.
    static void Set(const std::string& name_id);
    // The storage number the open bar shows; -1 while none is open.
    static int storageNumber();

    // What the class operations do with the farm's bar.
    void ShowFor(const std::string& name_id);
    void SetFor(const std::string& name_id);
    void Forget() { m_Times = 0.0f; }

    void PreInitialize(BaseUIBehaviour& window) override;
    void Initialize(BaseUIBehaviour& window) override;

    engine::Ref<CapacityIndicatorUIBehaviour> capacityIndicatorUIBehaviour;
    // Seconds the bar stays after the last arrival.
    float duration = 1.5f;
    engine::Ref<BaseUIBehaviour> baseUI;

    float timer() const { return m_Timer; }
    float times() const { return m_Times; }
    bool isShown() const;

protected:
    void Update() override;

private:
    static CapacityUIBehaviour* Current();
    bool Open() const;

    float m_Timer = 0.0f;
    float m_Times = 0.0f;
};
