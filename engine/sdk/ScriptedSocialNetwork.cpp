/*
 * Plays a social network from a script and records what it was asked. Each request updates the
 * state and copies its scripted result under the mutex, then wraps callback and result into one
 * closure. That closure runs on the calling thread or on a worker, with the mutex released, so a
 * callback may query or call this object again. Requests with an empty callback still leave their
 * record and their effect on the state.
 */
#include "engine/sdk/ScriptedSocialNetwork.h"

#include <utility>

namespace engine {

ScriptedSocialNetwork::ScriptedSocialNetwork() : ScriptedSocialNetwork(Script{}) {}

ScriptedSocialNetwork::ScriptedSocialNetwork(Script script) : script_(std::move(script)) {}

ScriptedSocialNetwork::~ScriptedSocialNetwork() { JoinWorkers(); }

void ScriptedSocialNetwork::SetLoggedIn(bool loggedIn) {
    const std::lock_guard lock(mutex_);
    script_.loggedIn = loggedIn;
}

void ScriptedSocialNetwork::SetAnswer(const std::string& edge, std::string text) {
    const std::lock_guard lock(mutex_);
    script_.answers[edge] = std::move(text);
}

// Expects a callable closure: callers test their own callback first, since calling an empty
// std::function throws. It locks mutex_, so it must not be called with the lock held.
void ScriptedSocialNetwork::Answer(std::function<void()> answer) {
    bool fromWorker = false;
    {
        const std::lock_guard lock(mutex_);
        fromWorker = script_.fromWorkerThread;
    }
    if (!fromWorker) {
        answer();
        return;
    }
    workers_.Start(std::move(answer));
}

bool ScriptedSocialNetwork::IsInitialized() const {
    const std::lock_guard lock(mutex_);
    return initialized_;
}

void ScriptedSocialNetwork::Initialize(Done done) {
    {
        const std::lock_guard lock(mutex_);
        ++initializations_;
        // Set before the callback runs, so IsInitialized already gives the outcome there. The
        // callback carries no result and runs even when the script refuses to start.
        initialized_ = script_.initializes;
    }
    if (done) {
        Answer(std::move(done));
    }
}

void ScriptedSocialNetwork::ActivateApp() {
    const std::lock_guard lock(mutex_);
    ++activations_;
}

bool ScriptedSocialNetwork::IsLoggedIn() const {
    const std::lock_guard lock(mutex_);
    return script_.loggedIn;
}

void ScriptedSocialNetwork::LogInWithReadPermissions(TextDone done) {
    std::string result;
    {
        const std::lock_guard lock(mutex_);
        result = script_.loginResult;
        // The login state changes before the answer is sent, so the callback already sees it. It
        // depends on loginLogsIn alone, not on the result text: a script can give an error text
        // and still log the player in. When false, it leaves an existing login in place.
        if (script_.loginLogsIn) {
            script_.loggedIn = true;
        }
    }
    if (done) {
        Answer([done = std::move(done), result = std::move(result)] { done(result); });
    }
}

void ScriptedSocialNetwork::API(const std::string& edge, const std::map<std::string, std::string>& parameters,
                                TextDone done) {
    std::string text;
    {
        const std::lock_guard lock(mutex_);
        reads_.push_back({edge, parameters});
        // Looked up with find, since indexing would add an empty entry for each unknown edge. The
        // match is on the exact edge string, and the parameters are recorded but do not affect the
        // answer.
        if (const auto it = script_.answers.find(edge); it != script_.answers.end()) {
            text = it->second;
        }
    }
    if (done) {
        Answer([done = std::move(done), text = std::move(text)] { done(text); });
    }
}

void ScriptedSocialNetwork::ShareLink(const std::string& url, const std::string& title,
                                      const std::string& description, ShareDone done) {
    bool shared = false;
    {
        const std::lock_guard lock(mutex_);
        shares_.push_back({url, title, description});
        shared = script_.shareSucceeds;
    }
    if (done) {
        Answer([done = std::move(done), shared] { done(shared); });
    }
}

// Returns a copy, so the caller can walk the list while workers or other calls go on adding to it.
std::vector<ScriptedSocialNetwork::Read> ScriptedSocialNetwork::reads() const {
    const std::lock_guard lock(mutex_);
    return reads_;
}

std::vector<ScriptedSocialNetwork::Share> ScriptedSocialNetwork::shares() const {
    const std::lock_guard lock(mutex_);
    return shares_;
}

std::size_t ScriptedSocialNetwork::activations() const {
    const std::lock_guard lock(mutex_);
    return activations_;
}

std::size_t ScriptedSocialNetwork::initializations() const {
    const std::lock_guard lock(mutex_);
    return initializations_;
}

void ScriptedSocialNetwork::JoinWorkers() { workers_.JoinAll(); }

}  // namespace engine
