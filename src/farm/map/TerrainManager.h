#pragma once

// The farm's tiles (farm map); answers neutrally until that subsystem is built.
class TerrainManager {
public:
    static void Initialize();
    static void InitializeContent();
    static void ResetStaticParams();
};
