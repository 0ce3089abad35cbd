/*
 * Plays a consent service from a script. Each request counts itself and copies its scripted error
 * under the mutex, then passes both callback and error to one shared routine, which answers on the
 * calling thread or on a worker. Callbacks run with the mutex released, so they may call back into
 * this object.
 */
#include "engine/sdk/ScriptedAdConsent.h"

#include <utility>

namespace engine {

ScriptedAdConsent::~ScriptedAdConsent() { JoinWorkers(); }

// Replaces the whole script but leaves the counters alone; a request already made keeps the error
// it copied.
void ScriptedAdConsent::Set(Script script) {
    const std::lock_guard lock(mutex_);
    script_ = std::move(script);
}

// Must be called without mutex_ held, since it locks it again and std::mutex is not recursive. A
// request with an empty callback has still been counted by then.
void ScriptedAdConsent::Answer(Done done, std::string error) {
    if (!done) {
        return;
    }
    bool fromWorker = false;
    {
        const std::lock_guard lock(mutex_);
        fromWorker = script_.fromWorkerThread;
    }
    if (!fromWorker) {
        done(error);
        return;
    }
    workers_.Start([done = std::move(done), error = std::move(error)] { done(error); });
}

void ScriptedAdConsent::RequestInfoUpdate(bool underAgeOfConsent, Done done) {
    std::string error;
    {
        const std::lock_guard lock(mutex_);
        ++updates_;
        lastUnderAge_ = underAgeOfConsent;
        error = script_.updateError;
    }
    Answer(std::move(done), std::move(error));
}

AdConsent::Status ScriptedAdConsent::status() const {
    const std::lock_guard lock(mutex_);
    return script_.status;
}

void ScriptedAdConsent::LoadForm(Done loaded) {
    std::string error;
    {
        const std::lock_guard lock(mutex_);
        ++formsLoaded_;
        error = script_.loadError;
    }
    Answer(std::move(loaded), std::move(error));
}

// Does not look at whether a form was loaded first: the outcome comes from dismissError alone.
void ScriptedAdConsent::ShowForm(Done dismissed) {
    std::string error;
    {
        const std::lock_guard lock(mutex_);
        ++formsShown_;
        error = script_.dismissError;
    }
    Answer(std::move(dismissed), std::move(error));
}

std::size_t ScriptedAdConsent::updates() const {
    const std::lock_guard lock(mutex_);
    return updates_;
}

std::size_t ScriptedAdConsent::formsLoaded() const {
    const std::lock_guard lock(mutex_);
    return formsLoaded_;
}

std::size_t ScriptedAdConsent::formsShown() const {
    const std::lock_guard lock(mutex_);
    return formsShown_;
}

bool ScriptedAdConsent::lastUnderAgeOfConsent() const {
    const std::lock_guard lock(mutex_);
    return lastUnderAge_;
}

void ScriptedAdConsent::JoinWorkers() { workers_.JoinAll(); }

}  // namespace engine
