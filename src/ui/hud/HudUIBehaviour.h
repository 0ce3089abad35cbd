#pragma once

#include "engine/data/JSONNode.h"

#include <string>
#include <utility>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/RectTransform.h"
#include "src/ui/hud/SocketHelpMessage.h"

// The farm HUD (counters, event icons, flying icons). The counters, icons and
// bubbles come with the HUD subsystem; today this component keeps the entry
// points the wallet calls and records each call, so callers and tests see
// exactly what the HUD was asked to show.
class HudUIBehaviour : public engine::Component {
public:
    // Reached before the subsystem is built; neutral answers until then.
    static void NoteSocialButtonPosition();
    static void Initialize(const engine::JSONNode& data, bool fromNeighbour);
    static void SetShowBottomIcons(bool show);
    static void IniByStaticParams();
    static void ResetStaticParams();

    // The start point of a flying icon: the item and the rectangle it leaves from.
    struct Icon {
        Icon(std::string nameId, engine::RectTransform* rect) : name_id(std::move(nameId)), rectTransform(rect) {}
        std::string name_id;
        engine::Ref<engine::RectTransform> rectTransform;
    };

    struct ValuesChange {
        std::string name_id;
        bool inc = false;
        int deltaCount = 0;
        int levelParam = 0;
    };

    // Shows level, experience, coins, rubies and the other counters from the
    // profile; with newLevel (and the new coin counter) only level and experience.
    void UpdateValues(bool newLevel) { updateValuesCalls.push_back(newLevel); }
    // Moves one counter after a flying icon landed (or a reward was credited).
    void OnValuesChangedFromFlyingIcons(const std::string& name_id, bool inc, int deltaCount, int levelParam) {
        valuesChanges.push_back({name_id, inc, deltaCount, levelParam});
    }
    void UpdateExtraTopPanelVisibility() { ++extraTopPanelUpdates; }
    // A friend's help from the socket: help bubbles on the listed trees and
    // objects (recorded); every other text is ignored.
    void OnGetSocketStringMessages(const std::string& text) {
        if (auto help = SocketHelpMessage::Parse(text)) {
            socketHelps.push_back(std::move(*help));
        }
    }
    void AddNewHelpFromSockets(const std::vector<std::string>& texts) {
        for (const std::string& text : texts) {
            OnGetSocketStringMessages(text);
        }
    }

    std::vector<bool> updateValuesCalls;
    std::vector<ValuesChange> valuesChanges;
    int extraTopPanelUpdates = 0;
    std::vector<SocketHelpMessage> socketHelps;
};
