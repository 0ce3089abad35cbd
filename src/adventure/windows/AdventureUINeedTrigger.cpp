#include "src/adventure/windows/AdventureUINeedTrigger.h"

#include <algorithm>

#include "src/adventure/objects/AdventureObject.h"

namespace Adventures::UIComponents {

std::vector<AdventureUINeedTrigger::Row> AdventureUINeedTrigger::RowsOf(const std::vector<Entry>& entries) {
    std::vector<Row> rows;
    for (const Entry& entry : entries) {
        const int asked = std::max(0, entry.amountOnStart);
        rows.push_back({entry.type, entry.target, std::clamp(asked - entry.amount, 0, asked), asked});
    }
    return rows;
}

void AdventureUINeedTrigger::Set(const std::vector<Entry>& entries, const std::string& header,
                                 AdventureObject* origin) {
    state.open = true;
    state.header = header;
    state.rows = RowsOf(entries);
    state.origin = engine::Ref<AdventureObject>(origin);
}

void AdventureUINeedTrigger::TryReshow(AdventureObject& object, const std::vector<Entry>& entries) {
    if (!state.open) {
        return;
    }
    if (state.origin.Get() != &object) {
        Close();
        return;
    }
    state.rows = RowsOf(entries);
}

void AdventureUINeedTrigger::Close() {
    state = State{};
}

}  // namespace Adventures::UIComponents
