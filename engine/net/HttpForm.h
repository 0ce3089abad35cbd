#pragma once

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

namespace engine {

// A URL-encoded form body (application/x-www-form-urlencoded). Fields keep the
// order they were added in; names and values are percent-encoded from UTF-8
// when the body is written.
class HttpForm {
public:
    HttpForm& AddField(std::string name, std::string value);
    // Integers are written as plain decimal text.
    HttpForm& AddField(std::string name, std::int64_t value);

    bool Empty() const { return fields_.empty(); }
    const std::vector<std::pair<std::string, std::string>>& Fields() const { return fields_; }

    // "name=value&name=value", encoded.
    std::string Encoded() const;

private:
    std::vector<std::pair<std::string, std::string>> fields_;
};

}  // namespace engine
