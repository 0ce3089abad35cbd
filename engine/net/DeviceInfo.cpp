#include "engine/net/DeviceInfo.h"

#include <openssl/rand.h>
#include <sys/utsname.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cctype>
#include <cstdlib>
#include <fstream>
#include <random>
#include <sstream>
#include <utility>

#include "engine/data/StoredSettings.h"

namespace engine {
namespace {

struct DeviceState {
    DeviceInfoOverrides overrides;
    std::optional<std::string> uniqueId;
};

DeviceState& Device() {
    static DeviceState state;
    return state;
}

std::string Trim(std::string text) {
    const auto notSpace = [](unsigned char c) { return !std::isspace(c); };
    text.erase(text.begin(), std::find_if(text.begin(), text.end(), notSpace));
    text.erase(std::find_if(text.rbegin(), text.rend(), notSpace).base(), text.end());
    return text;
}

std::string ReadFirstLine(const std::filesystem::path& path) {
    std::ifstream in(path);
    std::string line;
    if (in) {
        std::getline(in, line);
    }
    return Trim(line);
}

std::string Lower(std::string_view text) {
    std::string out(text);
    std::transform(out.begin(), out.end(), out.begin(), [](unsigned char c) { return std::tolower(c); });
    return out;
}

std::string MakeUniqueId() {
    std::array<unsigned char, 16> bytes{};
    if (RAND_bytes(bytes.data(), static_cast<int>(bytes.size())) != 1) {
        std::random_device device;
        for (auto& b : bytes) {
            b = static_cast<unsigned char>(device());
        }
    }
    bytes[6] = static_cast<unsigned char>((bytes[6] & 0x0F) | 0x40);  // version 4
    bytes[8] = static_cast<unsigned char>((bytes[8] & 0x3F) | 0x80);  // RFC 4122 variant
    static constexpr char kHex[] = "0123456789abcdef";
    std::string out;
    for (std::size_t i = 0; i < bytes.size(); ++i) {
        if (i == 4 || i == 6 || i == 8 || i == 10) {
            out.push_back('-');
        }
        out.push_back(kHex[bytes[i] >> 4]);
        out.push_back(kHex[bytes[i] & 0x0F]);
    }
    return out;
}

struct LanguageCode {
    const char* code;
    const char* name;
};

// ISO 639 codes (and the old ones some systems still use) to language names.
constexpr LanguageCode kLanguages[] = {
    {"af", "AFRIKAANS"}, {"ar", "ARABIC"},     {"eu", "BASQUE"},     {"be", "BELARUSIAN"},
    {"bg", "BULGARIAN"}, {"ca", "CATALAN"},    {"cs", "CZECH"},      {"da", "DANISH"},
    {"nl", "DUTCH"},     {"en", "ENGLISH"},    {"et", "ESTONIAN"},   {"fo", "FAROESE"},
    {"fi", "FINNISH"},   {"fr", "FRENCH"},     {"de", "GERMAN"},     {"el", "GREEK"},
    {"he", "HEBREW"},    {"iw", "HEBREW"},     {"hu", "HUNGARIAN"},  {"is", "ICELANDIC"},
    {"id", "INDONESIAN"}, {"in", "INDONESIAN"}, {"it", "ITALIAN"},   {"ja", "JAPANESE"},
    {"ko", "KOREAN"},    {"lv", "LATVIAN"},    {"lt", "LITHUANIAN"}, {"nb", "NORWEGIAN"},
    {"nn", "NORWEGIAN"}, {"no", "NORWEGIAN"},  {"pl", "POLISH"},     {"pt", "PORTUGUESE"},
    {"ro", "ROMANIAN"},  {"ru", "RUSSIAN"},    {"sh", "SERBOCROATIAN"}, {"sr", "SERBOCROATIAN"},
    {"hr", "SERBOCROATIAN"}, {"bs", "SERBOCROATIAN"}, {"sk", "SLOVAK"}, {"sl", "SLOVENIAN"},
    {"es", "SPANISH"},   {"sv", "SWEDISH"},    {"th", "THAI"},       {"tr", "TURKISH"},
    {"uk", "UKRAINIAN"}, {"vi", "VIETNAMESE"},
};

}  // namespace

std::string DeviceInfo::UniqueId() {
    auto& state = Device();
    if (state.overrides.uniqueId) {
        return *state.overrides.uniqueId;
    }
    if (state.uniqueId) {
        return *state.uniqueId;
    }
    std::string id;
    if (StoredSettings::HasKey(kUniqueIdKey)) {
        id = StoredSettings::GetString(kUniqueIdKey);
    }
    if (id.empty()) {
        id = MakeUniqueId();
        StoredSettings::SetString(kUniqueIdKey, id);
        StoredSettings::Save();
    }
    state.uniqueId = id;
    return id;
}

std::string DeviceInfo::Model() {
    if (const auto& model = Device().overrides.model) {
        return *model;
    }
    std::string product = ReadFirstLine("/sys/class/dmi/id/product_name");
    if (!product.empty()) {
        return product;
    }
    utsname names{};
    if (uname(&names) == 0) {
        return std::string("Linux ") + names.machine;
    }
    return "Linux";
}

std::string DeviceInfo::OperatingSystem() {
    if (const auto& os = Device().overrides.operatingSystem) {
        return *os;
    }
    utsname names{};
    if (uname(&names) != 0) {
        return "Linux";
    }
    return std::string(names.sysname) + " " + names.release + " " + names.machine;
}

std::string DeviceInfo::SystemLanguage() {
    if (const auto& language = Device().overrides.systemLanguage) {
        return *language;
    }
    // The order in which the C library itself picks the message language.
    for (const char* variable : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
        const char* value = std::getenv(variable);
        if (value != nullptr && *value != '\0') {
            return LanguageFromLocale(value);
        }
    }
    return "ENGLISH";
}

int DeviceInfo::MemoryMB() {
    if (const auto& memory = Device().overrides.memoryMB) {
        return *memory;
    }
    std::ifstream in("/proc/meminfo");
    std::stringstream text;
    text << in.rdbuf();
    return MemoryMBFromMemInfo(text.str());
}

std::string DeviceInfo::DeviceName() {
    if (const auto& name = Device().overrides.deviceName) {
        return *name;
    }
    std::array<char, 256> host{};
    if (gethostname(host.data(), host.size() - 1) != 0) {
        return {};
    }
    return host.data();
}

std::vector<std::string> DeviceInfo::MacAddresses() {
    if (const auto& addresses = Device().overrides.macAddresses) {
        return *addresses;
    }
    return ReadMacAddresses("/sys/class/net");
}

void DeviceInfo::SetOverrides(DeviceInfoOverrides overrides) { Device().overrides = std::move(overrides); }

void DeviceInfo::ResetStaticParams() { Device() = DeviceState{}; }

std::string DeviceInfo::LanguageFromLocale(std::string_view locale) {
    // "language[_territory][.codeset][@modifier]", also with "-" and a script: zh-Hant-TW.
    std::string text = Lower(locale.substr(0, locale.find_first_of(".@")));
    std::vector<std::string> parts;
    std::size_t start = 0;
    while (start <= text.size()) {
        const std::size_t end = text.find_first_of("_-", start);
        parts.push_back(text.substr(start, end == std::string::npos ? std::string::npos : end - start));
        if (end == std::string::npos) {
            break;
        }
        start = end + 1;
    }
    const std::string& language = parts.front();
    if (language == "zh") {
        for (std::size_t i = 1; i < parts.size(); ++i) {
            if (parts[i] == "hant" || parts[i] == "tw" || parts[i] == "hk" || parts[i] == "mo") {
                return "CHINESETRADITIONAL";
            }
        }
        return "CHINESESIMPLIFIED";
    }
    for (const auto& entry : kLanguages) {
        if (language == entry.code) {
            return entry.name;
        }
    }
    return "ENGLISH";
}

int DeviceInfo::MemoryMBFromMemInfo(std::string_view meminfo) {
    std::istringstream in{std::string(meminfo)};
    std::string line;
    while (std::getline(in, line)) {
        if (line.rfind("MemTotal:", 0) != 0) {
            continue;
        }
        std::istringstream fields(line.substr(9));
        long long amount = 0;
        std::string unit;
        if (!(fields >> amount) || amount < 0) {
            return 0;
        }
        fields >> unit;
        const long long kb = Lower(unit) == "mb" ? amount * 1024 : amount;
        return static_cast<int>(kb / 1024);
    }
    return 0;
}

std::vector<std::string> DeviceInfo::ReadMacAddresses(const std::filesystem::path& netClassDir) {
    std::vector<std::pair<std::string, std::string>> found;
    std::error_code error;
    for (const auto& entry : std::filesystem::directory_iterator(netClassDir, error)) {
        const std::string name = entry.path().filename().string();
        if (name == "lo") {
            continue;
        }
        const std::string raw = ReadFirstLine(entry.path() / "address");
        std::string hex;
        bool allZero = true;
        bool valid = !raw.empty();
        for (char c : raw) {
            if (c == ':' || c == '-') {
                continue;
            }
            if (!std::isxdigit(static_cast<unsigned char>(c))) {
                valid = false;
                break;
            }
            allZero = allZero && c == '0';
            hex.push_back(static_cast<char>(std::toupper(static_cast<unsigned char>(c))));
        }
        if (valid && !hex.empty() && !allZero) {
            found.emplace_back(name, hex);
        }
    }
    std::sort(found.begin(), found.end());
    std::vector<std::string> addresses;
    for (auto& [name, hex] : found) {
        addresses.push_back(std::move(hex));
    }
    return addresses;
}

}  // namespace engine
