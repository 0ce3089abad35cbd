#include "engine/net/HttpClient.h"

#include <curl/curl.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <mutex>
#include <system_error>

#include "engine/core/Application.h"
#include "engine/core/Log.h"
#include "engine/core/Subscription.h"
#include "engine/net/TcpProbe.h"

namespace engine {
namespace {

// Everything one running transfer owns besides its request handle; freed as a
// whole when the transfer ends, is aborted or the client is reset.
struct Transfer {
    std::shared_ptr<HttpRequest> request;
    CURLM* multi = nullptr;
    CURL* easy = nullptr;
    curl_slist* headers = nullptr;
    std::string body;
    std::filesystem::path file;
    std::filesystem::path partFile;
    std::FILE* out = nullptr;
    bool writeFailed = false;
    std::array<char, CURL_ERROR_SIZE> errorBuffer{};

    Transfer() = default;
    Transfer(const Transfer&) = delete;
    Transfer& operator=(const Transfer&) = delete;

    void CloseFile(bool keep) {
        if (out != nullptr) {
            std::fclose(out);
            out = nullptr;
        }
        if (!keep && !partFile.empty()) {
            std::error_code ignored;
            std::filesystem::remove(partFile, ignored);
        }
        partFile.clear();
    }

    ~Transfer() {
        if (easy != nullptr) {
            if (multi != nullptr) {
                curl_multi_remove_handle(multi, easy);
            }
            curl_easy_cleanup(easy);
        }
        curl_slist_free_all(headers);
        CloseFile(false);
    }
};

constexpr long kMaxConnectionsPerHost = 6;

struct ClientState {
    CURLM* multi = nullptr;
    std::vector<std::unique_ptr<Transfer>> active;
    // Requests that failed before a transfer could start; their callbacks
    // still come from Poll() like every other request's.
    std::vector<std::shared_ptr<HttpRequest>> failedAtStart;
    std::uint64_t nextId = 1;
    std::uint64_t generation = 0;
    bool polling = false;
    Subscription frameLoop;

    ~ClientState() { Clear(); }

    void Clear() {
        active.clear();
        failedAtStart.clear();
        if (multi != nullptr) {
            curl_multi_cleanup(multi);
            multi = nullptr;
        }
    }
};

ClientState& Client() {
    static ClientState state;
    return state;
}

bool EnsureMulti() {
    static std::once_flag globalInit;
    static bool globalOk = false;
    std::call_once(globalInit, [] { globalOk = curl_global_init(CURL_GLOBAL_DEFAULT) == CURLE_OK; });
    if (!globalOk) {
        return false;
    }
    auto& state = Client();
    if (state.multi == nullptr) {
        state.multi = curl_multi_init();
        if (state.multi != nullptr) {
            // As browsers do: more transfers to one host wait for a free
            // connection instead of opening more. Servers that give each open
            // connection a worker (and keep idle ones alive) would otherwise
            // starve the transfers beyond their pool.
            curl_multi_setopt(state.multi, CURLMOPT_MAX_HOST_CONNECTIONS, kMaxConnectionsPerHost);
        }
    }
    return state.multi != nullptr;
}

}  // namespace

// HttpClient's helpers that write the request's private fields live here as
// static members so the friend declaration covers them.
struct HttpClientAccess {
    static std::size_t OnBody(char* data, std::size_t size, std::size_t count, void* user) {
        auto* transfer = static_cast<Transfer*>(user);
        const std::size_t length = size * count;
        if (transfer->out != nullptr) {
            if (std::fwrite(data, 1, length, transfer->out) != length) {
                transfer->writeFailed = true;
                return 0;
            }
        } else {
            transfer->request->body_.append(data, length);
        }
        transfer->request->bytesReceived_ += length;
        return length;
    }

    static int OnProgress(void* user, curl_off_t downloadTotal, curl_off_t downloadNow, curl_off_t, curl_off_t) {
        auto* transfer = static_cast<Transfer*>(user);
        if (downloadTotal > 0) {
            const double fraction = static_cast<double>(downloadNow) / static_cast<double>(downloadTotal);
            transfer->request->progress_ = static_cast<float>(std::clamp(fraction, 0.0, 1.0));
        }
        return 0;
    }

    static void MarkHostNotResolved(HttpRequest& request) { request.hostNotResolved_ = true; }

    static void Fail(HttpRequest& request, HttpResult result, std::string error) {
        request.result_ = result;
        request.error_ = std::move(error);
    }

    static void Finish(Transfer& transfer, CURLcode code) {
        HttpRequest& request = *transfer.request;
        long status = 0;
        curl_easy_getinfo(transfer.easy, CURLINFO_RESPONSE_CODE, &status);
        request.status_ = status;

        if (code == CURLE_OK) {
            if (status >= 400) {
                request.result_ = HttpResult::HttpError;
                request.error_ = "HTTP error " + std::to_string(status);
            } else {
                request.result_ = HttpResult::Success;
                request.progress_ = 1.0f;
            }
        } else {
            switch (code) {
                case CURLE_COULDNT_RESOLVE_HOST:
                case CURLE_COULDNT_RESOLVE_PROXY:
                    request.result_ = HttpResult::ConnectionFailed;
                    request.hostNotResolved_ = true;
                    break;
                case CURLE_COULDNT_CONNECT:
                    request.result_ = HttpResult::ConnectionFailed;
                    break;
                case CURLE_OPERATION_TIMEDOUT:
                    request.result_ = HttpResult::Timeout;
                    break;
                default:
                    request.result_ = HttpResult::TransferFailed;
                    break;
            }
            if (transfer.writeFailed) {
                request.error_ = "Cannot write " + transfer.partFile.string();
            } else if (transfer.errorBuffer[0] != '\0') {
                request.error_ = transfer.errorBuffer.data();
            } else {
                request.error_ = curl_easy_strerror(code);
            }
        }

        if (!transfer.partFile.empty()) {
            const bool keep = request.result_ == HttpResult::Success;
            const std::filesystem::path part = transfer.partFile;
            transfer.CloseFile(keep);
            if (keep) {
                std::error_code error;
                std::filesystem::rename(part, transfer.file, error);
                if (error) {
                    std::filesystem::remove(part, error);
                    request.result_ = HttpResult::TransferFailed;
                    request.error_ = "Cannot move the download to " + transfer.file.string();
                }
            }
        }
        if (request.result_ != HttpResult::Success) {
            Log::Debug("HTTP ", request.url_, " failed: ", request.error_);
        }
    }
};

std::shared_ptr<HttpRequest> HttpClient::Get(const std::string& url, HttpRequestOptions options) {
    return Start(url, HttpMethod::Get, {}, {}, std::move(options));
}

std::shared_ptr<HttpRequest> HttpClient::Post(const std::string& url, const HttpForm& form,
                                              HttpRequestOptions options) {
    return Start(url, HttpMethod::Post, form.Encoded(), {}, std::move(options));
}

std::shared_ptr<HttpRequest> HttpClient::Download(const std::string& url, const std::filesystem::path& file,
                                                  HttpRequestOptions options) {
    return Start(url, HttpMethod::Get, {}, file, std::move(options));
}

std::shared_ptr<HttpRequest> HttpClient::Start(const std::string& url, HttpMethod method, std::string body,
                                               const std::filesystem::path& file, HttpRequestOptions options) {
    AttachToFrameLoop();
    auto& state = Client();
    auto request = std::make_shared<HttpRequest>(HttpRequest::Key{}, state.nextId++, url, method);
    request->onDone_ = std::move(options.onDone);
    request->downloadPath_ = file;

    auto failAtStart = [&](std::string error) {
        HttpClientAccess::Fail(*request, HttpResult::TransferFailed, std::move(error));
        state.failedAtStart.push_back(request);
        return request;
    };

    if (const std::string host = TcpProbe::HostOfUrl(url); TcpProbe::NeverResolves(host)) {
        HttpClientAccess::Fail(*request, HttpResult::ConnectionFailed, "Could not resolve host: " + host);
        HttpClientAccess::MarkHostNotResolved(*request);
        state.failedAtStart.push_back(request);
        return request;
    }
    if (!EnsureMulti()) {
        return failAtStart("The HTTP library could not be initialised");
    }
    auto transfer = std::make_unique<Transfer>();
    transfer->request = request;
    transfer->body = std::move(body);
    transfer->easy = curl_easy_init();
    if (transfer->easy == nullptr) {
        return failAtStart("The HTTP library could not make a transfer");
    }
    if (!file.empty()) {
        transfer->file = file;
        transfer->partFile = file;
        transfer->partFile += ".part";
        transfer->out = std::fopen(transfer->partFile.c_str(), "wb");
        if (transfer->out == nullptr) {
            transfer->partFile.clear();
            return failAtStart("Cannot write " + file.string());
        }
    }

    CURL* easy = transfer->easy;
    curl_easy_setopt(easy, CURLOPT_URL, url.c_str());
    curl_easy_setopt(easy, CURLOPT_NOSIGNAL, 1L);
    // Server-supplied URLs must not reach files or other protocols.
    curl_easy_setopt(easy, CURLOPT_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(easy, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(easy, CURLOPT_FOLLOWLOCATION, 1L);
    curl_easy_setopt(easy, CURLOPT_MAXREDIRS, 10L);
    curl_easy_setopt(easy, CURLOPT_ACCEPT_ENCODING, "");
    curl_easy_setopt(easy, CURLOPT_ERRORBUFFER, transfer->errorBuffer.data());
    curl_easy_setopt(easy, CURLOPT_WRITEFUNCTION, &HttpClientAccess::OnBody);
    curl_easy_setopt(easy, CURLOPT_WRITEDATA, transfer.get());
    curl_easy_setopt(easy, CURLOPT_NOPROGRESS, 0L);
    curl_easy_setopt(easy, CURLOPT_XFERINFOFUNCTION, &HttpClientAccess::OnProgress);
    curl_easy_setopt(easy, CURLOPT_XFERINFODATA, transfer.get());
    curl_easy_setopt(easy, CURLOPT_PRIVATE, transfer.get());
    if (options.timeoutSeconds > 0.0) {
        const long ms = std::max(1L, static_cast<long>(std::llround(options.timeoutSeconds * 1000.0)));
        curl_easy_setopt(easy, CURLOPT_TIMEOUT_MS, ms);
    }
    for (const auto& header : options.headers) {
        transfer->headers = curl_slist_append(transfer->headers, header.c_str());
    }
    if (transfer->headers != nullptr) {
        curl_easy_setopt(easy, CURLOPT_HTTPHEADER, transfer->headers);
    }
    if (method == HttpMethod::Post) {
        // libcurl's default content type for these fields is the URL-encoded form.
        curl_easy_setopt(easy, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(transfer->body.size()));
        curl_easy_setopt(easy, CURLOPT_POSTFIELDS, transfer->body.c_str());
    }

    if (curl_multi_add_handle(state.multi, easy) != CURLM_OK) {
        return failAtStart("The HTTP library refused the transfer");
    }
    transfer->multi = state.multi;
    state.active.push_back(std::move(transfer));
    return request;
}

std::size_t HttpClient::Poll() {
    auto& state = Client();
    if (state.polling) {
        return 0;
    }
    struct PollingMark {
        bool& flag;
        explicit PollingMark(bool& f) : flag(f) { flag = true; }
        ~PollingMark() { flag = false; }
    } mark(state.polling);

    std::vector<std::shared_ptr<HttpRequest>> finished;
    finished.swap(state.failedAtStart);

    if (state.multi != nullptr && !state.active.empty()) {
        int running = 0;
        curl_multi_perform(state.multi, &running);
        int queued = 0;
        while (CURLMsg* message = curl_multi_info_read(state.multi, &queued)) {
            if (message->msg != CURLMSG_DONE) {
                continue;
            }
            CURL* easy = message->easy_handle;
            const CURLcode code = message->data.result;
            auto it = std::find_if(state.active.begin(), state.active.end(),
                                   [easy](const auto& transfer) { return transfer->easy == easy; });
            if (it == state.active.end()) {
                continue;
            }
            HttpClientAccess::Finish(**it, code);
            finished.push_back((*it)->request);
            state.active.erase(it);
        }
    }

    const std::uint64_t generation = state.generation;
    for (auto& request : finished) {
        if (state.generation != generation) {
            break;  // a callback reset the client: the rest were dropped with it
        }
        auto callback = std::move(request->onDone_);
        request->onDone_ = nullptr;
        if (callback && !request->disposed_) {
            callback(*request);
        }
    }
    return finished.size();
}

void HttpClient::AttachToFrameLoop() {
    auto& state = Client();
    if (!state.frameLoop.IsConnected()) {
        state.frameLoop = Application::BeforeUpdate().Subscribe([] { HttpClient::Poll(); });
    }
}

void HttpClient::Wait(int maxMilliseconds) {
    auto& state = Client();
    if (state.multi == nullptr || state.active.empty() || !state.failedAtStart.empty()) {
        return;
    }
    curl_multi_poll(state.multi, nullptr, 0, std::max(0, maxMilliseconds), nullptr);
}

std::size_t HttpClient::ActiveCount() { return Client().active.size() + Client().failedAtStart.size(); }

void HttpClient::Abort(std::uint64_t id) {
    auto& state = Client();
    auto it = std::find_if(state.active.begin(), state.active.end(),
                           [id](const auto& transfer) { return transfer->request->id_ == id; });
    if (it == state.active.end()) {
        return;
    }
    HttpRequest& request = *(*it)->request;
    request.onDone_ = nullptr;
    HttpClientAccess::Fail(request, HttpResult::Aborted, "Aborted");
    state.active.erase(it);
}

void HttpClient::ResetStaticParams() {
    auto& state = Client();
    for (auto& transfer : state.active) {
        transfer->request->onDone_ = nullptr;
        HttpClientAccess::Fail(*transfer->request, HttpResult::Aborted, "Aborted");
    }
    for (auto& request : state.failedAtStart) {
        request->onDone_ = nullptr;
    }
    state.Clear();
    state.frameLoop.Unsubscribe();
    ++state.generation;
}

}  // namespace engine
