#pragma once

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"

// A component that writes every call it receives into a shared log as
// "<label>.<Call>", and can run a hook from inside any of them.
class Watcher : public engine::Component {
public:
    Watcher(std::vector<std::string>* log, std::string label) : log_(log), label_(std::move(label)) {}

    std::function<void()> onUpdate;
    std::function<void()> onStart;
    std::function<void()> onAwake;

protected:
    void Awake() override {
        Record("Awake");
        if (onAwake)
            onAwake();
    }
    void OnEnable() override { Record("OnEnable"); }
    void Start() override {
        Record("Start");
        if (onStart)
            onStart();
    }
    void Update() override {
        Record("Update");
        if (onUpdate)
            onUpdate();
    }
    void LateUpdate() override { Record("LateUpdate"); }
    void OnDisable() override { Record("OnDisable"); }
    void OnDestroy() override { Record("OnDestroy"); }
    void OnApplicationPause(bool paused) override { Record(paused ? "Pause(true)" : "Pause(false)"); }

private:
    void Record(const char* call) { log_->push_back(label_ + "." + call); }

    std::vector<std::string>* log_;
    std::string label_;
};

// Returns the log's contents and empties it.
inline std::vector<std::string> Take(std::vector<std::string>& log) {
    return std::exchange(log, {});
}
