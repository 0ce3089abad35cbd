#pragma once

#include <map>
#include <optional>
#include <string>
#include <vector>

#include "engine/data/JSONNode.h"
#include "engine/math/Vector.h"

namespace Adventures {

// One object template of an adventure map ("templates" / "templates_special"):
// an object's type, look, flags and states. Plain data read once per start.
class AdventureObjectTemplate {
public:
    AdventureObjectTemplate() = default;
    explicit AdventureObjectTemplate(const engine::JSONNode& node);

    // The template's "type" as read (0..17 are the object kinds; any other
    // value is kept so that the builder can refuse it).
    int type = 0;
    // None when the node has no "id": such a template is dropped.
    std::optional<std::string> id;
    std::string label;
    // Sorting layer of the object's sprite; "DecorationTiles" for ids
    // starting with "tilepath".
    std::string layer;
    std::string characterWorkPosition;
    std::string characterAnimation;
    bool ignoreTap = false;
    bool stopFog = true;
    std::string firstStateID;
    std::string shader;
    bool isSpine = false;
    bool isRandomPosition = false;
    bool hideRebuildIndicator = false;
    engine::Vector3 moveCameraScenarioEventOffset{};
    std::string scenarioShowArrowMapObjectID;
    int scenarioShowArrowCount = 0;
    // State id -> the state's JSON (its key written into its "id"), in the
    // order of the template; the first entry of an id wins.
    std::vector<std::pair<std::string, engine::JSONNode>> states;
    // The whole template, for the keys of the object kinds.
    engine::JSONNode selfNode;

    // The state node of that id, or a none node.
    engine::JSONNode GetStateNode(const std::string& stateId) const;

    // Class-level indices, made once and kept for the whole run: entries of
    // an island played earlier stay, and no cold start clears them. Only a
    // fresh process starts without them (ClientReset, for tests and
    // benchmarks that run many clients in one process).
    static void ResetProcessParams() { indices = Indices{}; }
    static void AddTemplatePerMaterial(const std::string& templateId, const std::string& material);
    static void AddTemplatePerGroup(const std::string& templateId, const std::string& group);
    static bool IsTemplateFromGroup(const std::string& templateId, const std::string& group);
    // Whether an object of a template yielding the material stands on the
    // map now, tappable or not; force changes nothing.
    static bool IsContainMaterial(const std::string& material, bool force);
    // Whether an object of a template of the group stands on the map now:
    // with force any, else one that can be tapped (fully shown).
    static bool IsContainGroup(const std::string& group, bool force);
    // The template ids, or none when nothing is indexed under the name.
    static const std::vector<std::string>* GetTemplateListForMaterial(const std::string& material);
    static const std::vector<std::string>* GetTemplateListForGroup(const std::string& group);

private:
    // Whether one of the templates has an object on the map: with force
    // any, else one that can be tapped.
    static bool IsAnyPlaced(const std::vector<std::string>* templateIds, bool force);

    struct Indices {
        std::map<std::string, std::vector<std::string>> templatesPerMaterialDict;
        std::map<std::string, std::vector<std::string>> templatesPerGroupDict;
    };
    static Indices indices;
};
inline AdventureObjectTemplate::Indices AdventureObjectTemplate::indices;

}  // namespace Adventures
