#pragma once

#include <cstddef>
#include <mutex>
#include <string>

#include "engine/sdk/AdConsent.h"
#include "engine/sdk/WorkerThreads.h"

namespace engine {

// A consent service that answers as it is told, for tests: the status it
// reports, the error of each step (empty: the step succeeds), and whether its
// answers come from a worker thread as a real service's do.
class ScriptedAdConsent : public AdConsent {
public:
    struct Script {
        Status status = Status::NotRequired;
        std::string updateError;
        std::string loadError;
        std::string dismissError;
        bool fromWorkerThread = false;
    };

    ~ScriptedAdConsent() override;

    void Set(Script script);

    void RequestInfoUpdate(bool underAgeOfConsent, Done done) override;
    Status status() const override;
    void LoadForm(Done loaded) override;
    void ShowForm(Done dismissed) override;

    std::size_t updates() const;
    std::size_t formsLoaded() const;
    std::size_t formsShown() const;
    // What the last update was told of the player's age.
    bool lastUnderAgeOfConsent() const;
    // Waits for the answers sent from worker threads so far.
    void JoinWorkers();

private:
    void Answer(Done done, std::string error);

    mutable std::mutex mutex_;
    Script script_;
    std::size_t updates_ = 0;
    std::size_t formsLoaded_ = 0;
    std::size_t formsShown_ = 0;
    bool lastUnderAge_ = false;
    WorkerThreads workers_;
};

}  // namespace engine
