/*
 * Collects name and value pairs in call order and, on Encoded(), joins them into one body after
 * passing each side through Url::Encode.
 */
#include "engine/net/HttpForm.h"

#include "engine/net/Url.h"

namespace engine {

HttpForm& HttpForm::AddField(std::string name, std::string value) {
    fields_.emplace_back(std::move(name), std::move(value));
    return *this;
}

HttpForm& HttpForm::AddField(std::string name, std::int64_t value) {
    return AddField(std::move(name), std::to_string(value));
}

std::string HttpForm::Encoded() const {
    std::string out;
    for (const auto& [name, value] : fields_) {
        // Even an empty name and value write "=", so only the first field finds out empty.
        if (!out.empty()) {
            out.push_back('&');
        }
        out += Url::Encode(name);
        out.push_back('=');
        out += Url::Encode(value);
    }
    return out;
}

}  // namespace engine
