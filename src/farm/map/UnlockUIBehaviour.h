#pragma once

// The unlock window of the farm. So far only the unlock requirement record
// exists (UnlockUIBehaviourInfo.h); the window builds on this class.
class UnlockUIBehaviour {
public:
    class Info;
};
