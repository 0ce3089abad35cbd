/*
 * Carries one web-socket connection from handshake to end: a read loop hands incoming texts to the
 * server, while outgoing texts and closing frames share one queue. Run needs a session already
 * owned by a shared_ptr, since its handlers capture shared_from_this(). No lock guards the queue
 * or the flags, so calls must come from the thread that runs the handlers.
 */
#include "tools/testserver/lib/SocketSession.h"

#include <chrono>

#include "tools/testserver/lib/SocketServer.h"

namespace testserver {

namespace beast = boost::beast;
namespace websocket = boost::beast::websocket;

SocketSession::SocketSession(boost::asio::ip::tcp::socket socket, SocketServer& server)
    : ws_(std::move(socket)), server_(server) {}

void SocketSession::Run() {
    websocket::stream_base::timeout timeouts{};
    timeouts.handshake_timeout = std::chrono::seconds(5);
    // A silent client keeps its connection; the five seconds bound only the handshakes.
    timeouts.idle_timeout = websocket::stream_base::none();
    timeouts.keep_alive_pings = false;
    ws_.set_option(timeouts);
    ws_.async_accept([self = shared_from_this()](beast::error_code ec) {
        if (ec) {
            self->End();
            return;
        }
        self->open_ = true;
        self->server_.OnOpened(self);
        self->Read();
    });
}

void SocketSession::Read() {
    ws_.async_read(buffer_, [self = shared_from_this()](beast::error_code ec, std::size_t) {
        if (ec) {
            // Only a closing frame is reported; a broken connection goes straight to End.
            if (ec == websocket::error::closed) {
                const websocket::close_reason& reason = self->ws_.reason();
                self->server_.OnClientClosed(static_cast<int>(reason.code), std::string(reason.reason.c_str()));
            }
            self->End();
            return;
        }
        std::string text = beast::buffers_to_string(self->buffer_.data());
        // Reads append to the buffer, so without this the next text would begin with this one.
        self->buffer_.consume(self->buffer_.size());
        self->server_.OnText(self, std::move(text));
        self->Read();
    });
}

void SocketSession::Send(std::string text) {
    if (!open_) return;
    outbox_.push_back(Outgoing{std::move(text), false, 1000});
    if (!writing_) WriteNext();
}

void SocketSession::Close(int code, std::string reason) {
    if (!open_) return;
    outbox_.push_back(Outgoing{std::move(reason), true, code});
    if (!writing_) WriteNext();
}

// Beast allows one pending write, so writing_ stays set until the queue runs dry. An entry stays
// at the front during its write because asio does not copy the text.
void SocketSession::WriteNext() {
    if (outbox_.empty() || !open_) {
        writing_ = false;
        return;
    }
    writing_ = true;
    Outgoing& next = outbox_.front();
    if (next.close) {
        websocket::close_reason reason(static_cast<websocket::close_code>(next.code), next.text);
        ws_.async_close(reason, [self = shared_from_this()](beast::error_code) {
            // Entries queued behind the closing frame are discarded unsent.
            self->outbox_.clear();
            self->writing_ = false;
            // The read loop ends once the client answers the closing frame.
        });
        return;
    }
    ws_.text(true);
    ws_.async_write(boost::asio::buffer(next.text), [self = shared_from_this()](beast::error_code ec, std::size_t) {
        if (ec) {
            self->outbox_.clear();
            self->writing_ = false;
            return;
        }
        self->outbox_.pop_front();
        self->WriteNext();
    });
}

void SocketSession::Drop() {
    beast::error_code ec;
    auto& socket = beast::get_lowest_layer(ws_).socket();
    socket.shutdown(boost::asio::ip::tcp::socket::shutdown_both, ec);
    socket.close(ec);
    End();
}

void SocketSession::End() {
    // After Drop, the pending read fails and its handler comes here again; the flag keeps OnEnded
    // to one call.
    if (ended_) return;
    ended_ = true;
    open_ = false;
    server_.OnEnded(this);
}

}  // namespace testserver
