#pragma once

#include <functional>
#include <memory>
#include <string>
#include <thread>

namespace httplib {
class Server;
struct Request;
struct Response;
}  // namespace httplib

namespace testserver {

// The HTTP side: a cpp-httplib server on 127.0.0.1 that hands every GET and
// POST to one function, on its own listening thread and worker pool.
class HttpFront {
public:
    using Dispatch = std::function<void(const httplib::Request&, httplib::Response&)>;

    explicit HttpFront(Dispatch dispatch);
    ~HttpFront();
    HttpFront(const HttpFront&) = delete;
    HttpFront& operator=(const HttpFront&) = delete;

    bool Start(int port);
    void Stop();
    int Port() const { return port_; }
    bool IsRunning() const { return running_; }

    // Shuts the connection the request came on, so the client sees it end
    // without an answer. cpp-httplib keeps its sockets to itself, so the
    // connection is found among the process's sockets by its two ports.
    static void DropConnection(const httplib::Request& request);

private:
    static void ShutdownSockets(int localPort, int remotePort);

    Dispatch dispatch_;
    std::unique_ptr<httplib::Server> server_;
    std::thread thread_;
    int port_ = 0;
    bool running_ = false;
};

}  // namespace testserver
