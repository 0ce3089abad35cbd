#include "engine/core/Log.h"

int main() {
    engine::Log::Info("farm scene ran");
    return 0;
}
