#pragma once

#include <string>

// The text table and language choice. The server link needs the short name of
// the current language, sent as "lang" with every signed request.
class LocalizationManager {
public:
    static inline std::string m_LangSname = "en";

    static void ResetStaticParams() { m_LangSname = "en"; }
};
