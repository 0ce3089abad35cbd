#include "src/outmap/storybook/StorybookTimeIsOverUIBehaviour.h"

StorybookTimeIsOverUIBehaviour::WindowConfig::WindowConfig(const engine::JSONNode& node) : isInited(node.IsObject()) {}
