#pragma once

#include <memory>
#include <string>

#include "engine/core/Event.h"

namespace engine {
class WebSocket;
}

// One web-socket connection of the client, on engine::WebSocket, with events
// that several parties subscribe to in turn (the connection manager first,
// then the co-op chat), each in subscription order. Events run on the main
// thread. A socket stays alive while one of its own events runs, so a handler
// may drop the last reference to it.
class ClientWebSocket : public std::enable_shared_from_this<ClientWebSocket> {
public:
    static std::shared_ptr<ClientWebSocket> Create(std::string url);
    ~ClientWebSocket();
    ClientWebSocket(const ClientWebSocket&) = delete;
    ClientWebSocket& operator=(const ClientWebSocket&) = delete;

    // Starts connecting; false when the URL is not ws:// or wss:// (an
    // OnError follows) or the socket was opened before.
    bool Open();
    // One text frame; lost when the socket is not open.
    void Send(std::string text);
    void Close(int code = 1000, std::string reason = {});
    bool IsOpen() const;
    const std::string& Url() const { return url_; }

    engine::Event<ClientWebSocket&> OnOpen;
    engine::Event<ClientWebSocket&, const std::string&> OnMessage;
    engine::Event<ClientWebSocket&, int, const std::string&> OnClosed;
    engine::Event<ClientWebSocket&, const std::string&> OnError;

    // Disconnects every handler of the four events.
    void RemoveAllHandlers();

private:
    explicit ClientWebSocket(std::string url);
    void Hook();

    std::string url_;
    std::unique_ptr<engine::WebSocket> socket_;
};
