/*
 * Source and tokens share one heap-allocated flag, so Cancel reaches every token at once and
 * cannot be undone.
 */
#include "engine/core/CancellationSource.h"

namespace engine {

CancellationSource::CancellationSource() : flag_(std::make_shared<bool>(false)) {}

void CancellationSource::Cancel() {
    *flag_ = true;
}

bool CancellationSource::IsCancellationRequested() const {
    return *flag_;
}

CancellationToken CancellationSource::Token() const {
    return CancellationToken(flag_);
}

}  // namespace engine
