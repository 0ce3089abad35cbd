/*
 * Passes the callbacks of one engine::WebSocket on to the four public events, adding the socket
 * itself as first argument. Create is the only way to get an object, and it hooks the callbacks up
 * before the caller can call Open, so no early event is missed.
 */
#include "src/net/ClientWebSocket.h"

#include <utility>

#include "engine/net/WebSocket.h"

ClientWebSocket::ClientWebSocket(std::string url)
    : url_(std::move(url)), socket_(std::make_unique<engine::WebSocket>(url_)) {}

ClientWebSocket::~ClientWebSocket() = default;

std::shared_ptr<ClientWebSocket> ClientWebSocket::Create(std::string url) {
    // The constructor is private, which rules out make_shared. Hook runs after the shared_ptr
    // exists because weak_from_this gives an empty pointer before that.
    std::shared_ptr<ClientWebSocket> socket(new ClientWebSocket(std::move(url)));
    socket->Hook();
    return socket;
}

void ClientWebSocket::Hook() {
    // A strong pointer here would make the socket own itself through its callbacks.
    std::weak_ptr<ClientWebSocket> weak = weak_from_this();
    socket_->OnOpen([weak] {
        if (auto self = weak.lock()) {
            self->OnOpen.Emit(*self);
        }
    });
    socket_->OnText([weak](const std::string& text) {
        if (auto self = weak.lock()) {
            self->OnMessage.Emit(*self, text);
        }
    });
    socket_->OnClose([weak](int code, const std::string& reason) {
        if (auto self = weak.lock()) {
            self->OnClosed.Emit(*self, code, reason);
        }
    });
    socket_->OnError([weak](const std::string& message) {
        if (auto self = weak.lock()) {
            self->OnError.Emit(*self, message);
        }
    });
}

bool ClientWebSocket::Open() { return socket_->Connect(); }

void ClientWebSocket::Send(std::string text) { socket_->Send(std::move(text)); }

void ClientWebSocket::Close(int code, std::string reason) { socket_->Close(code, std::move(reason)); }

bool ClientWebSocket::IsOpen() const { return socket_->IsOpen(); }

void ClientWebSocket::RemoveAllHandlers() {
    OnOpen.Clear();
    OnMessage.Clear();
    OnClosed.Clear();
    OnError.Clear();
}
