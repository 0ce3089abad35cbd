#pragma once

// The social network's SDK (platform services); answers neutrally until that subsystem is built.
class FBWrapper {
public:
    static void TryInitialize();
};
