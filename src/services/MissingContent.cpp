#include "src/services/MissingContent.h"

#include "engine/core/Log.h"

MissingContent::State MissingContent::state;

void MissingContent::Report(Names& names, std::string_view name, const char* what) {
    if (name.empty()) {
        // No name is no lookup: nothing a world could add.
        return;
    }
    if (const auto it = names.counts.find(name); it != names.counts.end()) {
        ++it->second;
        return;
    }
    names.counts.emplace(std::string(name), 1);
    names.order.emplace_back(name);
    engine::Log::Warning("Missing ", what, ": ", name);
}

void MissingContent::ReportPicture(std::string_view name) { Report(state.pictures, name, "picture"); }

void MissingContent::ReportText(std::string_view key) { Report(state.texts, key, "text"); }

const std::vector<std::string>& MissingContent::Pictures() { return state.pictures.order; }

const std::vector<std::string>& MissingContent::Texts() { return state.texts.order; }

const std::vector<std::string>& MissingContent::Labels(Kind kind) {
    return kind == Kind::Picture ? Pictures() : Texts();
}

std::size_t MissingContent::Count(Kind kind, std::string_view name) {
    const Names& names = kind == Kind::Picture ? state.pictures : state.texts;
    const auto it = names.counts.find(name);
    return it == names.counts.end() ? 0 : it->second;
}

void MissingContent::ResetStaticParams() { state = State{}; }
