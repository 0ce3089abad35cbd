#pragma once

#include <cstddef>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "engine/net/HttpForm.h"
#include "engine/net/HttpRequest.h"

namespace engine {

struct HttpRequestOptions {
    // The transfer's own limit in seconds, connect included; 0 = none (the
    // caller measures its own wait and disposes the request).
    double timeoutSeconds = 0.0;
    // Extra request headers, each "Name: value".
    std::vector<std::string> headers;
    // Called once on the main thread from Poll() when the request finishes,
    // unless it was disposed first.
    HttpRequest::Callback onDone;
};

// The engine's HTTP client: libcurl's multi interface, driven once per frame
// by Poll() on the main thread (from the frame loop's BeforeUpdate), so transfers never run game code on another
// thread. Any number of requests may be in flight. Only http and https are
// accepted, redirects are followed (up to 10) and https peers are verified
// against the system's certificate store.
//
// Main thread only, including the request handles it returns.
class HttpClient {
public:
    static std::shared_ptr<HttpRequest> Get(const std::string& url, HttpRequestOptions options = {});
    // A POST of the form's URL-encoded body to the URL (query and all).
    static std::shared_ptr<HttpRequest> Post(const std::string& url, const HttpForm& form,
                                             HttpRequestOptions options = {});
    // A GET whose body goes to the file: written to "<file>.part" and renamed
    // on success, so the file appears whole or not at all.
    static std::shared_ptr<HttpRequest> Download(const std::string& url, const std::filesystem::path& file,
                                                 HttpRequestOptions options = {});

    // Advances every transfer, marks the finished ones done and calls their
    // callbacks. Returns how many requests finished in this call. A callback
    // may start or dispose requests; a Poll() from inside a callback does
    // nothing.
    static std::size_t Poll();

    // Subscribes Poll() to Application::BeforeUpdate, so the frame loop drives
    // the transfers. Every new request does this by itself; calling it again
    // is harmless.
    static void AttachToFrameLoop();

    // Blocks until a transfer has something to do or the time passes. For
    // tools and tests that drive the client without a frame loop; returns at
    // once when nothing is in flight.
    static void Wait(int maxMilliseconds);

    static std::size_t ActiveCount();

    // Aborts everything in flight (no callbacks) and drops the connection cache.
    static void ResetStaticParams();

private:
    friend class HttpRequest;
    static std::shared_ptr<HttpRequest> Start(const std::string& url, HttpMethod method, std::string body,
                                              const std::filesystem::path& file, HttpRequestOptions options);
    static void Abort(std::uint64_t id);
};

}  // namespace engine
