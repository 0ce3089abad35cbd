#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

// Replacement values for tests; each set field hides the real one.
struct DeviceInfoOverrides {
    std::optional<std::string> uniqueId;
    std::optional<std::string> model;
    std::optional<std::string> operatingSystem;
    std::optional<std::string> systemLanguage;
    std::optional<int> memoryMB;
    std::optional<std::string> deviceName;
    std::optional<std::vector<std::string>> macAddresses;
};

// What the client tells the server about the device it runs on.
// Main thread only.
class DeviceInfo {
public:
    static constexpr const char* kUniqueIdKey = "device_unique_id";

    // A random id in the form of a version-4 UUID, made on first use and kept
    // in stored settings, so the device keeps it across runs.
    static std::string UniqueId();
    // The machine's product name where the firmware tells it, else "Linux <machine>".
    static std::string Model();
    // "<system> <release> <machine>" from uname, e.g. "Linux 6.1.0 x86_64".
    static std::string OperatingSystem();
    // The upper-case name of the user's language ("ENGLISH", "RUSSIAN",
    // "CHINESETRADITIONAL") from LC_ALL, LC_MESSAGES or LANG; "ENGLISH" when unknown.
    static std::string SystemLanguage();
    // Total memory in MB from /proc/meminfo; 0 when unreadable.
    static int MemoryMB();
    // The host name.
    static std::string DeviceName();
    // Hardware addresses of the network interfaces that have one (loopback
    // and all-zero addresses left out), upper-case hex without separators,
    // in interface-name order.
    static std::vector<std::string> MacAddresses();

    static void SetOverrides(DeviceInfoOverrides overrides);
    static void ResetStaticParams();

    // The pieces above, open to tests with inputs of their own.
    static std::string LanguageFromLocale(std::string_view locale);
    static int MemoryMBFromMemInfo(std::string_view meminfo);
    static std::vector<std::string> ReadMacAddresses(const std::filesystem::path& netClassDir);
};

}  // namespace engine
