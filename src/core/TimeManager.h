#pragma once

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Routine.h"
#include "engine/data/JSONNode.h"

// The game's only source of the current time: the real-time counter since
// start-up shifted by an offset learned from the server's "start_ms". The
// clock is class-level and survives scene changes; each scene's component
// raises the one-second tick and handles pause and resume.
class TimeManager : public engine::Component {
public:
    // The scene's instance, found by type on first use; forgotten on every
    // change of the active scene.
    static TimeManager* Singleton();
    // A scene torn down whole deletes its components without their callbacks.
    ~TimeManager() override;

    // Server seconds: offset + real seconds since start-up. One addition.
    static double time();
    static double currentTime() { return time(); }

    // Seconds left until a server timestamp; never negative.
    double GetLeftTime(double event_ts) const;

    // Re-bases the clock from an answer's "start_ms" when it is later than the
    // last accepted one.
    void SyncTime(const engine::JSONNode& answer);
    // The same for code that holds no instance (the request layer outside the
    // farm scene).
    static void SyncServerTime(const engine::JSONNode& answer);

    // Raised when a synchronisation moved the clock by other than the real
    // time that passed (either way). Outside the reset state, as the cached
    // component is.
    static inline engine::Event<> ClockRebasedAction;

    static void UpdateLastRequestAndSocketTime();
    static void CheckPauseApplication() {}
    static double lastRequestAndSocketTime() { return m_LastRequestAndSocketTime; }

    // Raised once per second of real time.
    engine::Event<> UpdatePerSecondAction;
    // Raised on return from a short pause with the seconds spent paused.
    engine::Event<double> ApplicationUnpausedAction;

    double pauseTime() const { return m_PauseTime; }
    double unpauseTime = 0;

    static void ResetStaticParams();

protected:
    void Awake() override;
    void OnDestroy() override;
    void OnApplicationPause(bool isPaused) override;

private:
    engine::Routine UpdatePerSecond();

    // The clock's synchronisation, zeroed by every cold start (ResetStaticParams
    // replaces it whole).
    struct State {
        double m_SyncServerTime = 0;
        double m_SyncDifTime = 0;
    };
    static State state;
    static inline double& m_SyncServerTime = state.m_SyncServerTime;
    static inline double& m_SyncDifTime = state.m_SyncDifTime;
    // Outside the state: the cached component is forgotten at every scene
    // change, not by a cold start, and the last-activity stamp is taken by a
    // restart just before the cold start it leads to, which must not lose it.
    static inline TimeManager* m_Singleton = nullptr;
    static inline double m_LastRequestAndSocketTime = 0;

    double m_PauseTime = 0;
};
