#pragma once

#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "src/farm/objects/DecorationBehaviour.h"

// A decoration of limited life: it counts down on the server clock; when its
// time is up and the farm is free for pop-ups, the player is told in a dialog
// and, once the dialog is hidden, the decoration is sold off and removed.
class DecorationLifeTimeBehaviour : public engine::Component {
public:
    engine::Ref<DecorationBehaviour> decorationBehaviour;
    // Server seconds: when it was built and when its life ends (0: never).
    double buildTs = 0;
    double removeTs = 0;
    // Seconds left, refreshed whenever it looks at the clock: at its end of
    // life, and whenever its record or a buy sets its life.
    double removeLeftTime = 0;
    bool m_Removing = false;

    // The decoration component's record.
    const DecorationBehaviour::Info& info() const;
    void info(const DecorationBehaviour::Info& value);
    // The decoration component's record with the build time kept here.
    DecorationBehaviour::Data data() const;
    void data(const DecorationBehaviour::Data& record);
    // A bought one lives a full life from the buy answer on.
    void OnBought(double build_ts);

    static constexpr int kDialogFontSize = 40;
    // Sells the decoration and takes it off the map; the dialog's hiding runs it.
    void OnRemove();

protected:
    void Awake() override;
    void OnEnable() override;
    void Update() override;

private:
    // The class-level state, as a fresh process has it; ResetStaticParams replaces it whole.
    struct State {
        std::vector<std::string> nameIdList;
    };
    static State state;

public:
    // Server ids of the decorations with a limited life.
    static inline std::vector<std::string>& nameIdList = state.nameIdList;

    static void ResetStaticParams() { state = State{}; }
};
inline DecorationLifeTimeBehaviour::State DecorationLifeTimeBehaviour::state;
