#pragma once

#include <string>
#include <utility>
#include <vector>

namespace testserver {

// The texts the socket server pushes to clients, one builder per kind, so a
// test (or a scripted session) sends exactly what the live server would.
class SocketTexts {
public:
    // A friend's help: chopped trees and helped objects ("objectId-key").
    static std::string Help(const std::string& uid, const std::string& friendId, const std::vector<std::string>& trees,
                            const std::vector<std::pair<std::string, std::string>>& objects);
    // A sale or cancellation at a market stand; slot counted from 1, "me"
    // names the receiving player.
    static std::string MarketSale(const std::string& uid, const std::string& owner, const std::string& buyer,
                                  int slot, const std::string& status);
    // A co-op chat line (an object; asArray wraps it in an array). A co-op
    // command is a chat line whose message is the command.
    static std::string ChatLine(const std::string& uid, const std::string& message, const std::string& coopId,
                                long long ts, bool asArray = false);
    // A co-op event race update.
    static std::string Regatta(const std::string& coopId, int points, long long ts, const std::string& coopState,
                               const std::string& uid);
};

}  // namespace testserver
