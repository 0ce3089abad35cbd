#pragma once

#include "engine/data/JSONNode.h"

// The support web page (platform services); answers neutrally until that subsystem is built.
class WebViewBehaviour {
public:
    static void InitParams(const engine::JSONNode& config);
    static void ResetStaticParams();
};
