/*
 * Holds the parts of a request that need code outside the header: result names, a byte view of the
 * body, and disposal, which hands a still pending transfer back to HttpClient::Abort.
 */
#include "engine/net/HttpRequest.h"

#include "engine/net/HttpClient.h"

namespace engine {

const char* HttpResultName(HttpResult result) {
    switch (result) {
        case HttpResult::Pending: return "Pending";
        case HttpResult::Success: return "Success";
        case HttpResult::HttpError: return "HttpError";
        case HttpResult::ConnectionFailed: return "ConnectionFailed";
        case HttpResult::Timeout: return "Timeout";
        case HttpResult::TransferFailed: return "TransferFailed";
        case HttpResult::Aborted: return "Aborted";
    }
    return "?";
}

HttpRequest::HttpRequest(Key, std::uint64_t id, std::string url, HttpMethod method)
    : id_(id), url_(std::move(url)), method_(method) {}

// The view points into body_, so it must not outlive the request or a change of the body.
std::span<const std::byte> HttpRequest::Bytes() const {
    return std::as_bytes(std::span<const char>(body_.data(), body_.size()));
}

void HttpRequest::Dispose() {
    if (disposed_) {
        return;
    }
    disposed_ = true;
    // Dropped before Abort, so the callback is already gone when the client handles the transfer.
    onDone_ = nullptr;
    if (!IsDone()) {
        HttpClient::Abort(id_);
    }
}

}  // namespace engine
