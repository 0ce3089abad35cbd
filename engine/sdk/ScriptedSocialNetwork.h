#pragma once

#include <cstddef>
#include <map>
#include <mutex>
#include <string>
#include <vector>

#include "engine/sdk/SocialNetwork.h"
#include "engine/sdk/WorkerThreads.h"

namespace engine {

// A social-network service that does what it is told, for tests and
// demonstrations: whether it starts, whether the player is logged in, the
// answer text of each graph edge, what a login gives and whether a share
// goes through. It keeps a record of the reads, shares and activations.
// Answers come at once on the calling thread, or from a worker thread as a
// real service's do.
class ScriptedSocialNetwork : public SocialNetwork {
public:
    struct Script {
        bool initializes = true;
        bool loggedIn = false;
        // Answer text by edge ("me/friends", "me"); an edge not listed answers "".
        std::map<std::string, std::string> answers = {};
        // What a login gives: the result text, and whether it logs the player in.
        std::string loginResult = R"({"access_token":"scripted"})";
        bool loginLogsIn = true;
        bool shareSucceeds = true;
        bool fromWorkerThread = false;
    };
    struct Read {
        std::string edge;
        std::map<std::string, std::string> parameters;
    };
    struct Share {
        std::string url;
        std::string title;
        std::string description;
    };

    ScriptedSocialNetwork();
    explicit ScriptedSocialNetwork(Script script);
    ~ScriptedSocialNetwork() override;

    void SetLoggedIn(bool loggedIn);
    void SetAnswer(const std::string& edge, std::string text);

    bool IsInitialized() const override;
    void Initialize(Done done) override;
    void ActivateApp() override;
    bool IsLoggedIn() const override;
    void LogInWithReadPermissions(TextDone done) override;
    void API(const std::string& edge, const std::map<std::string, std::string>& parameters, TextDone done) override;
    void ShareLink(const std::string& url, const std::string& title, const std::string& description,
                   ShareDone done) override;

    std::vector<Read> reads() const;
    std::vector<Share> shares() const;
    std::size_t activations() const;
    std::size_t initializations() const;
    // Waits for the answers sent from worker threads so far.
    void JoinWorkers();

private:
    void Answer(std::function<void()> answer);

    mutable std::mutex mutex_;
    Script script_;
    bool initialized_ = false;
    std::vector<Read> reads_;
    std::vector<Share> shares_;
    std::size_t activations_ = 0;
    std::size_t initializations_ = 0;
    WorkerThreads workers_;
};

}  // namespace engine
