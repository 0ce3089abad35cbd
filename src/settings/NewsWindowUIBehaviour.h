#pragma once

#include "engine/data/JSONNode.h"

// The news window (settings); answers neutrally until that subsystem is built.
class NewsWindowUIBehaviour {
public:
    static void InitConfig(const engine::JSONNode& news);
    static void ResetStaticParams();

    // Opens the news window; reached before it is built.
    static void Show();
    // Refreshes the news button's badge; reached before it is built.
    static void UpdateIndicator();
    struct Data {
        // There are news to read.
        static bool IsActive() { return state.isActive; }
        static void SetActive(bool value) { state.isActive = value; }
    };

private:
    struct State {
        bool isActive = false;
    };
    static State state;
};
inline NewsWindowUIBehaviour::State NewsWindowUIBehaviour::state;
