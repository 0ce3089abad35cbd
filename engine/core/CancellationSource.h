#pragma once

#include <memory>

#include "engine/core/CancellationToken.h"

namespace engine {

// Cancels the waits that were handed its tokens. Tokens keep the flag alive,
// so a token outliving its source keeps reading what the source last set.
class CancellationSource {
public:
    CancellationSource();

    void Cancel();
    bool IsCancellationRequested() const;
    CancellationToken Token() const;

private:
    std::shared_ptr<bool> flag_;
};

}  // namespace engine
