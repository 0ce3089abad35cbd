#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <span>
#include <string>
#include <vector>

namespace engine {

enum class HttpMethod { Get, Post };

// How a transfer ended. Only Success carries an answer the caller asked for;
// HttpError still carries the body the server sent with its status.
enum class HttpResult {
    Pending,           // still running
    Success,           // answered with a status below 400
    HttpError,         // answered with a status of 400 or more
    ConnectionFailed,  // refused, unreachable, or the host name did not resolve
    Timeout,           // the request's own time-out ran out
    TransferFailed,    // anything else: dropped connection, TLS failure, bad URL, file write error
    Aborted,           // disposed before it finished
};

const char* HttpResultName(HttpResult result);

class HttpClient;

// One transfer, shared between the client and whoever started it. Game code
// keeps the handle and polls IsDone() at the end of a frame, or gives a
// completion callback that HttpClient::Poll() calls on the main thread.
// Every accessor is for the main thread only.
class HttpRequest {
    class Key {
        friend class HttpClient;
        Key() = default;
    };

public:
    using Callback = std::function<void(HttpRequest&)>;

    HttpRequest(Key, std::uint64_t id, std::string url, HttpMethod method);
    HttpRequest(const HttpRequest&) = delete;
    HttpRequest& operator=(const HttpRequest&) = delete;

    const std::string& Url() const { return url_; }
    HttpMethod Method() const { return method_; }

    bool IsDone() const { return result_ != HttpResult::Pending; }
    HttpResult Result() const { return result_; }
    bool Succeeded() const { return result_ == HttpResult::Success; }

    // 0 until a status line arrived.
    long StatusCode() const { return status_; }
    // The answer body (empty for downloads to a file).
    const std::string& Text() const { return body_; }
    std::span<const std::byte> Bytes() const;

    // Empty on success; a readable reason for every other outcome.
    const std::string& Error() const { return error_; }
    // The transfer failed because the host name could not be resolved.
    bool HostNotResolved() const { return hostNotResolved_; }

    // Progress of the answer body 0..1: 0 while its size is unknown, 1 once
    // the whole body arrived (always 1 after success).
    float Progress() const { return progress_; }
    std::uint64_t BytesReceived() const { return bytesReceived_; }
    // Where a download to a file was written; empty for other requests.
    const std::filesystem::path& DownloadPath() const { return downloadPath_; }

    // Stops a running transfer and frees it. The completion callback is not
    // called after this; the request reads as done with Aborted. Disposing a
    // finished request only marks it disposed.
    void Dispose();
    bool IsDisposed() const { return disposed_; }

private:
    friend class HttpClient;
    friend struct HttpClientAccess;

    std::uint64_t id_;
    std::string url_;
    HttpMethod method_;
    HttpResult result_ = HttpResult::Pending;
    long status_ = 0;
    std::string body_;
    std::string error_;
    bool hostNotResolved_ = false;
    float progress_ = 0.0f;
    std::uint64_t bytesReceived_ = 0;
    std::filesystem::path downloadPath_;
    bool disposed_ = false;
    Callback onDone_;
};

}  // namespace engine
