#pragma once

#include <deque>
#include <memory>
#include <string>

#include <boost/asio/ip/tcp.hpp>
#include <boost/beast/core.hpp>
#include <boost/beast/websocket.hpp>

namespace testserver {

class SocketServer;

// One client connection of the stand-in's web-socket endpoint. Lives on the
// server's worker thread; it keeps itself alive through its pending operations.
class SocketSession : public std::enable_shared_from_this<SocketSession> {
public:
    SocketSession(boost::asio::ip::tcp::socket socket, SocketServer& server);

    void Run();
    void Send(std::string text);
    void Close(int code, std::string reason);
    void Drop();

private:
    struct Outgoing {
        std::string text;
        bool close = false;
        int code = 1000;
    };

    void Read();
    void WriteNext();
    void End();

    boost::beast::websocket::stream<boost::beast::tcp_stream> ws_;
    SocketServer& server_;
    boost::beast::flat_buffer buffer_;
    std::deque<Outgoing> outbox_;
    bool writing_ = false;
    bool open_ = false;
    bool ended_ = false;
};

}  // namespace testserver
