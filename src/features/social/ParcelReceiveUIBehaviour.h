#pragma once

#include "engine/data/JSONNode.h"

// The parcel window (social); answers neutrally until that subsystem is built.
class ParcelReceiveUIBehaviour {
public:
    static void Show(const engine::JSONNode& data);
};
