#pragma once

#include <memory>
#include <string>
#include <string_view>

namespace engine {

// A culture-aware comparison of texts (UTF-8): accents, case and digits
// sort as a reader of the locale expects, not by byte value. Backed by
// ICU's collation. One per locale; the shared one follows the locale set
// with SetCurrentLocale (the root collation until then).
class Collator {
public:
    // "" is the root collation, common to most languages.
    explicit Collator(std::string_view locale = "");
    ~Collator();
    Collator(const Collator&) = delete;
    Collator& operator=(const Collator&) = delete;

    // -1, 0 or 1. Texts that are not valid UTF-8 compare by bytes, so the
    // order stays a strict weak ordering whatever comes in.
    int Compare(std::string_view a, std::string_view b) const;
    bool Less(std::string_view a, std::string_view b) const { return Compare(a, b) < 0; }
    // False when ICU had no data for the locale and fell back to byte order.
    bool valid() const { return m_Collator != nullptr; }
    const std::string& locale() const { return m_Locale; }

    static const Collator& Current();
    static void SetCurrentLocale(std::string_view locale);
    static void ResetStaticParams();

private:
    struct Handle;
    std::string m_Locale;
    Handle* m_Collator = nullptr;
};

}  // namespace engine
