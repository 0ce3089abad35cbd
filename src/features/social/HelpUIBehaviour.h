#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Subscription.h"
#include "engine/data/JSONNode.h"

namespace engine {
class Button;
class GameObject;
class RawImage;
class Text;
class Transform;
}  // namespace engine
class BaseMapObjectBehaviour;

// A friend's help bubble over one of the player's map objects: the helping
// friend's avatar and name. Tapping the avatar chops a withered tree with
// the help at once; on anything else it offers to accept or decline.
class HelpUIBehaviour : public engine::Component {
public:
    // Configuration section "help".
    class Info {
    public:
        bool getThankTree = false;  // "get_envelope_tree"
        bool sendThankTree = false;  // "send_envelope_tree"
        bool getThankShip = false;  // "get_envelope_ship"
        bool sendThankShip = false;  // "send_envelope_ship"

        // With the section every missing key reads false; without it there
        // is no record.
        static void InitConfig(const engine::JSONNode& help);
    };

    // A friend's help left on one object.
    struct Data {
        std::string server_id;  // the helped object's server id
        std::string key;        // the help's key, sent as "object_id"
        std::uint64_t map_id = 0;
        bool isChopTree = false;
        // The helping friend's uid, sent as "friend_id"; the friend's
        // record is the shared one of that uid (the HUD includes this
        // header, so the record is not named here).
        std::string friend_uid;

        Data() = default;
        // An object help ({"object_id", "key", "uid"}) or, with isTree, a
        // tree record ({"id", "help": the helping friend}).
        Data(const engine::JSONNode& node, bool isTree);

        // The helps of an array that name an object.
        static std::vector<Data> ParseArray(const engine::JSONNode& node);
        // The chop helps of the map's trees a friend chopped.
        static std::vector<Data> ParseToFindTreeHelp(const engine::JSONNode& node);
    };

    // The bubble under the parent, its avatar wired, its choice hidden.
    static HelpUIBehaviour* Create(engine::GameObject& parent);

    const Data& data() const { return m_Data; }
    void data(Data value);

    engine::Ref<engine::Button> avaButton;
    // The picture on the avatar button: the helping friend's avatar.
    engine::Ref<engine::RawImage> avaImage;
    engine::Ref<engine::Text> nameText;
    engine::Ref<engine::Button> acceptButton;
    engine::Ref<engine::Button> declineButton;
    engine::Transform& cachedTransform();
    // -1 when a stands higher on the screen than b, 1 when lower, 0 when level.
    static int Compare(HelpUIBehaviour& a, HelpUIBehaviour& b);
    // The accept and decline buttons show.
    bool isChoiceShown() const;

    // The avatar's tap.
    void OnAvaClick();
    // Handled: the bubble leaves, and the object's next stored help shows.
    void Remove();
    // The help is applied to its object (field: harvest or speed-up; tree:
    // harvest, chop or speed-up; animal: collect, feed or speed-up), then
    // the bubble is handled.
    void Accept();
    // The help is turned down: the server forgets it and the bubble leaves.
    // A withered tree's chop cannot be turned down: the bubble only closes.
    void Decline();
    // Back to the avatar alone.
    void Close();
    // Follows its object on the screen.
    void Update() override;

private:
    // The class-level state, as a fresh process has it; ResetStaticParams replaces it whole.
    struct State {
        std::shared_ptr<Info> info;
    };
    static State state;

    // World units above the object's foot; fixed once the object's kind
    // gives a final height.
    float HeightAboveObject(BaseMapObjectBehaviour& base);
    // The helped object on the map, or null once it has gone.
    BaseMapObjectBehaviour* Target() const;

    Data m_Data;
    std::vector<engine::Subscription> m_Clicks;
    float positionMarginYOnMap = 0.f;
    bool isPositionInited = false;
    // The height is a tree's taken as a tall one's, the tree lists not read yet.
    bool m_HeightAwaitsTreeLists = false;
    // The avatar was tapped this frame: that tap's own release does not close the bubble.
    bool m_AvaClick = false;

public:
    // Null until the configuration is loaded.
    static inline std::shared_ptr<Info>& info = state.info;

    static void ResetStaticParams() { state = State{}; }
};
inline HelpUIBehaviour::State HelpUIBehaviour::state;
