#pragma once

#include <optional>
#include <string>

// The shop window (storage and building shop). The window registry asks two
// things of it: fit its main list to the canvas at start-up, and whether it
// is being opened to find an item (its show then starts a moment later, from
// its out position). The window itself comes with the shop.
class ShopUIBehaviour {
public:
    // Fits the shop's main list (rows of 235 units) to the canvas height.
    // Reached before the shop is built.
    static void PreInitialize();

private:
    // The class-level state, as a fresh process has it; ResetStaticParams replaces it whole.
    struct State {
        std::optional<std::string> search_name_id;
        // Value-initialised (false) with the rest of the state.
        bool search_arrow;
    };
    static inline State state;

public:
    // The item the shop is opened to find, or none.
    static inline std::optional<std::string>& search_name_id = state.search_name_id;
    // The shop points at the item it finds.
    static inline bool& search_arrow = state.search_arrow;
    static void ResetStaticParams() { state = State{}; }
};
