#pragma once

// A client in a co-op's chat room on the stand-in's web socket, hearing what
// the server pushes there. The socket's callbacks run on the main thread, so
// the tests that use it bind the main thread to themselves.
#include <nlohmann/json.hpp>

#include <chrono>
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include "engine/core/MainThread.h"
#include "engine/net/WebSocket.h"
#include "tools/testserver/lib/TestServer.h"

namespace testsupport {

class RoomListener {
public:
    RoomListener(testserver::TestServer& server, const std::string& uid, const std::string& coopId)
        : socket_(server.WebSocketUrl()) {
        socket_.OnOpen([this] { open_ = true; });
        socket_.OnText([this](const std::string& text) { texts_.push_back(text); });
        socket_.Connect();
        ready_ = DrainUntil([this] { return open_; });
        const std::size_t before = server.SocketTextsReceived().size();
        socket_.Send("uid=" + uid + "&hello=1");
        socket_.Send("uid=" + uid + "&coop_room_enter=1&coop_id=" + coopId);
        // A session's texts are taken in order: once this one is seen, the
        // room entry before it is done.
        socket_.Send("uid=" + uid + "&ready=1");
        ready_ = ready_ && server.WaitForSocketTexts(before + 3, 5000);
    }
    bool Ready() const { return ready_; }

    // The messages of that "type" heard, waiting (bounded) for `count` of them.
    std::vector<nlohmann::json> Heard(const std::string& type, std::size_t count) {
        std::vector<nlohmann::json> heard;
        DrainUntil([&] {
            heard.clear();
            for (const std::string& text : texts_) {
                const nlohmann::json message = nlohmann::json::parse(text, nullptr, false);
                if (message.is_object() && message.value("type", "") == type) heard.push_back(message);
            }
            return heard.size() >= count;
        });
        return heard;
    }
    // The race messages heard.
    std::vector<nlohmann::json> Races(std::size_t count) { return Heard("regatta", count); }

private:
    static bool DrainUntil(const std::function<bool()>& done) {
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
        while (std::chrono::steady_clock::now() < deadline) {
            engine::MainThread::Drain();
            if (done()) return true;
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
        return false;
    }

    engine::WebSocket socket_;
    bool open_ = false;
    bool ready_ = false;
    std::vector<std::string> texts_;
};

}  // namespace testsupport
