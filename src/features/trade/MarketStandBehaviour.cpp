#include "src/features/trade/MarketStandBehaviour.h"

#include <charconv>

#include "engine/net/Url.h"
#include "src/net/SocketConnectionManager.h"
#include "src/core/NotInClient.h"

std::optional<MarketStandBehaviour::Sale> MarketStandBehaviour::Sale::Parse(std::string_view text) {
    if (text.find("type=market") == std::string_view::npos) {
        return std::nullopt;
    }
    Sale sale;
    bool hasSlot = false;
    std::size_t start = 0;
    while (start <= text.size()) {
        const std::size_t end = text.find('&', start);
        const std::string_view pair = text.substr(start, end == std::string_view::npos ? text.npos : end - start);
        const std::size_t equals = pair.find('=');
        if (equals != std::string_view::npos) {
            const std::string_view key = pair.substr(0, equals);
            const std::string_view value = pair.substr(equals + 1);
            if (key == "uid") {
                sale.uid = value;
            } else if (key == "owner") {
                sale.owner = value;
            } else if (key == "buyer") {
                sale.buyer = value;
            } else if (key == "status") {
                sale.status = value;
            } else if (key == "slot") {
                int slot = 0;
                const auto [ptr, ec] = std::from_chars(value.data(), value.data() + value.size(), slot);
                hasSlot = ec == std::errc() && ptr == value.data() + value.size() && slot >= 1;
                sale.slotIndex = slot - 1;
            }
        }
        if (end == std::string_view::npos) {
            break;
        }
        start = end + 1;
    }
    if (!hasSlot || (sale.status != "sold" && sale.status != "cancel")) {
        return std::nullopt;
    }
    return sale;
}

bool MarketStandBehaviour::Apply(const Sale& sale, bool ownStandOnly) {
    const bool ownStand = ownerUid.empty() && sale.owner == "me";
    const bool watchedStand = !ownerUid.empty() && sale.owner == ownerUid;
    if (ownStand && sale.status == "sold") {
        appliedSales.push_back(sale);
        return true;
    }
    if (!ownStandOnly && watchedStand) {
        appliedSales.push_back(sale);
        return true;
    }
    return false;
}

void MarketStandBehaviour::OnGetSocketMessages(const std::string& text) {
    const auto sale = Sale::Parse(text);
    if (sale && Apply(*sale, false)) {
        ++refreshCount;
    }
}

void MarketStandBehaviour::OnGetDeferredSocketMessages(const std::vector<std::string>& texts) {
    bool applied = false;
    for (const std::string& text : texts) {
        if (const auto sale = Sale::Parse(text)) {
            applied = Apply(*sale, true) || applied;
        }
    }
    if (applied) {
        ++refreshCount;
    }
}

void MarketStandBehaviour::ConnectSocket(const std::string& uid) {
    if (!uid.empty()) {
        SocketConnectionManager::Singleton().SendText("market_spy=" + engine::Url::Encode(uid));
    }
}

void MarketStandBehaviour::DisconnectSocket(const std::string& uid) {
    if (!uid.empty()) {
        SocketConnectionManager::Singleton().SendText("market_unspy=" + engine::Url::Encode(uid));
    }
}

std::optional<UnlockUIBehaviour::Info> MarketStandBehaviour::UnlockRequirement() {
    NotInClient::Reached("MarketStandBehaviour::UnlockRequirement");
    return std::nullopt;
}

// The stand has nothing to prepare when the farm opens.
void MarketStandBehaviour::Initialize() {}
