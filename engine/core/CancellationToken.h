#pragma once

#include <memory>
#include <utility>

namespace engine {

// Read side of a CancellationSource. A default token is never cancelled.
class CancellationToken {
public:
    CancellationToken() = default;

    bool IsCancellationRequested() const { return flag_ && *flag_; }
    bool CanBeCancelled() const { return flag_ != nullptr; }

private:
    friend class CancellationSource;
    explicit CancellationToken(std::shared_ptr<const bool> flag) : flag_(std::move(flag)) {}

    std::shared_ptr<const bool> flag_;
};

}  // namespace engine
