/*
 * Compares UTF-8 texts through an ICU collator and falls back to byte order when ICU can't be
 * used. A null handle marks a locale whose collator did not open, and both valid() and Compare go
 * by it. The shared collator is built at first use and replaced when the locale changes.
 */
#include "engine/text/Collator.h"

#include <unicode/ucol.h>

namespace engine {

struct Collator::Handle {
    UCollator* collator = nullptr;
};

namespace {

std::unique_ptr<Collator>& Shared() {
    static std::unique_ptr<Collator> shared;
    return shared;
}

// compare() may return any magnitude; callers are promised -1, 0 or 1.
int ByBytes(std::string_view a, std::string_view b) {
    const int c = a.compare(b);
    return c < 0 ? -1 : (c > 0 ? 1 : 0);
}

}  // namespace

Collator::Collator(std::string_view locale) : m_Locale(locale) {
    UErrorCode status = U_ZERO_ERROR;
    UCollator* collator = ucol_open(m_Locale.c_str(), &status);
    if (U_FAILURE(status) || collator == nullptr) {
        if (collator != nullptr) {
            ucol_close(collator);
        }
        // The object stays usable: with the handle left null, Compare orders by bytes.
        return;
    }
    m_Collator = new Handle{collator};
}

Collator::~Collator() {
    if (m_Collator != nullptr) {
        ucol_close(m_Collator->collator);
        delete m_Collator;
    }
}

int Collator::Compare(std::string_view a, std::string_view b) const {
    if (m_Collator == nullptr) {
        return ByBytes(a, b);
    }
    UErrorCode status = U_ZERO_ERROR;
    const UCollationResult result = ucol_strcollUTF8(m_Collator->collator, a.data(), static_cast<int32_t>(a.size()),
                                                     b.data(), static_cast<int32_t>(b.size()), &status);
    if (U_FAILURE(status)) {
        return ByBytes(a, b);
    }
    // A composed "é" (C3 A9) and "e" with a combining accent (65 CC 81) are equal to ICU; by bytes
    // the second comes first.
    if (result == UCOL_EQUAL) {
        // Texts a reader takes for the same still get one order.
        return ByBytes(a, b);
    }
    return result == UCOL_LESS ? -1 : 1;
}

const Collator& Collator::Current() {
    std::unique_ptr<Collator>& shared = Shared();
    if (!shared) {
        shared = std::make_unique<Collator>("");
    }
    return *shared;
}

// The old collator is destroyed here, so a reference from Current() must not be kept across this
// call.
void Collator::SetCurrentLocale(std::string_view locale) { Shared() = std::make_unique<Collator>(locale); }

void Collator::ResetStaticParams() { Shared().reset(); }

}  // namespace engine
