#pragma once

#include <cstdint>
#include <memory>
#include <string>

namespace engine {
class Image;
}  // namespace engine

// The icon of a pooled row or card, loaded into its picture without holding
// up the frame: at once when a loaded bundle carries it, else once the
// partition bundle that carries it has loaded. The list reuses a view for
// another thing whenever it scrolls or refills, so every Load supersedes the
// loads before it: a result that arrives for an older name is dropped, and a
// recycled view never shows the icon of what it showed before.
class RowIconLoader {
public:
    // What the picture shows while it waits and when no icon exists: no
    // sprite (the view's plain tile) or the placeholder sprite.
    enum class Missing { Empty, Placeholder };

    RowIconLoader();

    // The picture shows `missing` until the icon of name_id arrives, and
    // keeps it when there is no icon anywhere.
    void Load(engine::Image* image, const std::string& name_id, Missing missing = Missing::Empty);
    // Forgets the running load; its result will be dropped.
    void Cancel();

    // The name whose icon the picture shows or waits for.
    const std::string& name() const { return m_Name; }
    // The latest load has not finished.
    bool isLoading() const;

private:
    struct Token {
        std::uint64_t current = 0;
        bool loading = false;
    };
    std::shared_ptr<Token> m_Token;
    std::string m_Name;
};
