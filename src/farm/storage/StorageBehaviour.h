#pragma once

// The silo and the barn on the map (storage); answers neutrally until that subsystem is built.
class StorageBehaviour {
public:
    static void SetFills();
};
