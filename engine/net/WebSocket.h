#pragma once

#include <functional>
#include <memory>
#include <string>

namespace engine {

// A web-socket client for ws:// and wss:// URLs (wss through OpenSSL with the
// peer's certificate and host name verified). Its I/O runs on one worker
// thread per socket; every event reaches the handlers on the main thread
// through MainThread::Post, so handlers run inside MainThread::Drain().
//
// Events:
//   OnOpen              the handshake finished; Send now reaches the server.
//   OnText(text)        one text frame (binary frames are delivered as text too).
//   OnClose(code, why)  an open connection ended: the peer's or our closing
//                       code, 1006 when it ended without a closing handshake.
//   OnError(message)    the connection could not be made. No OnClose follows.
//
// Destroying a socket is safe at any time, also from inside its own handler:
// it stops the worker, and events already queued for it do nothing.
class WebSocket {
public:
    enum class State { Idle, Connecting, Open, Closing, Closed };

    explicit WebSocket(std::string url);
    ~WebSocket();
    WebSocket(const WebSocket&) = delete;
    WebSocket& operator=(const WebSocket&) = delete;

    void OnOpen(std::function<void()> handler);
    void OnText(std::function<void(const std::string&)> handler);
    void OnClose(std::function<void(int, const std::string&)> handler);
    void OnError(std::function<void(const std::string&)> handler);

    // Starts connecting. False (and an OnError) for a URL that is not
    // ws:// or wss://, false without an event when already started once.
    bool Connect();
    // Queues one text frame. Texts sent while the socket is not open are lost.
    void Send(std::string text);
    // Starts the closing handshake; OnClose follows when it is done. Before
    // the socket opened, this abandons the attempt without events.
    void Close(int code = 1000, std::string reason = {});

    bool IsOpen() const;
    State GetState() const;
    const std::string& Url() const { return url_; }

    // Limits for the TCP connect, TLS and web-socket handshakes together.
    void SetConnectTimeoutMs(int milliseconds);
    // Extra certificate authority file for wss (tests with their own CA).
    void SetCaFile(std::string path);

    struct Front;
    struct Shared;
    struct Session;
    struct Worker;

private:
    std::string url_;
    int connectTimeoutMs_ = 10000;
    std::string caFile_;
    std::shared_ptr<Front> front_;    // main thread only; queued events hold it weakly
    std::shared_ptr<Shared> shared_;  // state the worker and the main thread both read
    std::unique_ptr<Worker> worker_;
};

}  // namespace engine
