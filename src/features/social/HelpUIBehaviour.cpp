#include "src/features/social/HelpUIBehaviour.h"

#include <utility>

#include "engine/core/GameObject.h"
#include "engine/core/Input.h"
#include "engine/scene/Camera.h"
#include "engine/scene/Transform.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "src/core/NotInClient.h"
#include "src/core/UserData.h"
#include "src/farm/map/MapObjectBehaviour.h"
#include "src/farm/map/MapObjectsManager.h"
#include "src/farm/objects/BaseMapObjectBehaviour.h"
#include "src/farm/objects/RadialUIBehaviour.h"
#include "src/farm/objects/ToolsUIBehaviour.h"
#include "src/farm/production/BaseAnimalBehaviour.h"
#include "src/farm/production/FieldBehaviour.h"
#include "src/farm/production/ProductionBuildProgressUIBehaviour.h"
#include "src/farm/production/TreeBehaviour.h"
#include "src/net/api/WWWManager.h"
#include "src/ui/UIManager.h"
#include "src/ui/hud/HudLayoutTemplate.h"
#include "src/ui/hud/HudUIBehaviour.h"

namespace {

// Reference pixels of the canvas between that point and the bubble: the
// bubble template is drawn from its centre, so it clears the object.
constexpr float kAboveObject = 120.f;
// World units from an object's foot to where its bubble stands: a tree's
// crown, an animal's back; a field's bubble stands on the field itself.
constexpr float kAboveTree = 3.05f;
// The low trees the shadow configuration lists as its second tree type.
constexpr float kAboveLowTree = 1.85f;
constexpr float kAboveAnimal = 2.f;

}  // namespace

void HelpUIBehaviour::Info::InitConfig(const engine::JSONNode& help) {
    if (!help.IsObject()) {
        info.reset();
        return;
    }
    auto record = std::make_shared<Info>();
    record->getThankTree = help["get_envelope_tree"].AsBool();
    record->sendThankTree = help["send_envelope_tree"].AsBool();
    record->getThankShip = help["get_envelope_ship"].AsBool();
    record->sendThankShip = help["send_envelope_ship"].AsBool();
    info = std::move(record);
}

// --- records ------------------------------------------------------------------------

HelpUIBehaviour::Data::Data(const engine::JSONNode& node, bool isTree)
    : server_id(node[isTree ? "id" : "object_id"].Value()), key(node["key"].Value()), isChopTree(isTree) {
    // An empty id would bind to whichever object has not learnt its server id yet.
    map_id = server_id.empty() ? 0 : WWWManager::Singleton().GetClientMapId(server_id);
    friend_uid = node[isTree ? "help" : "uid"].Value();
}

std::vector<HelpUIBehaviour::Data> HelpUIBehaviour::Data::ParseArray(const engine::JSONNode& node) {
    std::vector<Data> records;
    if (!node.IsArray()) {
        return records;
    }
    for (const auto& [unused, item] : node.Children()) {
        if (!item["object_id"].Value().empty()) {
            records.emplace_back(item, false);
        }
    }
    return records;
}

std::vector<HelpUIBehaviour::Data> HelpUIBehaviour::Data::ParseToFindTreeHelp(const engine::JSONNode& node) {
    std::vector<Data> records;
    if (!node.IsObject()) {
        return records;
    }
    for (const auto& [serverId, item] : node.Children()) {
        // "1" marks the owner's own request for help and "0" none, as the
        // tree's record reads them; anything else is the friend who chopped.
        const std::string help = item["help"].Value();
        if (!item["sname"].Value().starts_with("tree_") || help.empty() || help == "1" || help == "0") {
            continue;
        }
        engine::JSONNode record = engine::JSONNode::Object();
        // The map's objects are keyed by their server id; a record that
        // names its own "id" keeps it.
        const std::string id = item["id"].Value();
        record["id"] = engine::JSONNode(id.empty() ? serverId : id);
        record["help"] = engine::JSONNode(help);
        records.emplace_back(record, true);
    }
    return records;
}

// --- the bubble -----------------------------------------------------------------------

HelpUIBehaviour* HelpUIBehaviour::Create(engine::GameObject& parent) {
    engine::GameObject* body = HudLayoutTemplate::Build(HudLayoutTemplate::Kind::HelpBubble, parent);
    auto* bubble = body != nullptr ? body->GetComponent<HelpUIBehaviour>() : nullptr;
    if (bubble == nullptr) {
        return nullptr;
    }
    bubble->avaButton = HudLayoutTemplate::Find<engine::Button>(*body, "Avatar");
    bubble->avaImage = HudLayoutTemplate::Find<engine::RawImage>(*body, "Avatar");
    bubble->nameText = HudLayoutTemplate::Find<engine::Text>(*body, "Name");
    bubble->acceptButton = HudLayoutTemplate::Find<engine::Button>(*body, "Accept");
    bubble->declineButton = HudLayoutTemplate::Find<engine::Button>(*body, "Decline");
    bubble->m_Clicks.push_back(bubble->avaButton->onClick().Subscribe([bubble] { bubble->OnAvaClick(); }));
    bubble->m_Clicks.push_back(bubble->acceptButton->onClick().Subscribe([bubble] { bubble->Accept(); }));
    bubble->m_Clicks.push_back(bubble->declineButton->onClick().Subscribe([bubble] { bubble->Decline(); }));
    return bubble;
}

void HelpUIBehaviour::data(Data value) {
    m_Data = std::move(value);
    isPositionInited = false;
    const auto friendRecord =
        m_Data.friend_uid.empty() ? nullptr : MainManager::UserData::GetUserData(m_Data.friend_uid);
    if (friendRecord) {
        // The friend's shared record shows what it knows now (the avatar
        // placeholder at least) and fills in the name and picture when the
        // friend's record and avatar arrive; a widget gone by then is skipped.
        friendRecord->SetUserInfo(nameText.Get(), avaImage.Get());
    } else if (engine::Text* name = nameText.Get()) {
        name->SetText(std::string());
    }
    Update();
}

engine::Transform& HelpUIBehaviour::cachedTransform() { return *engine::Transform::Of(gameObject()); }

int HelpUIBehaviour::Compare(HelpUIBehaviour& a, HelpUIBehaviour& b) {
    const float ay = a.cachedTransform().position().y;
    const float by = b.cachedTransform().position().y;
    return ay > by ? -1 : (ay < by ? 1 : 0);
}

bool HelpUIBehaviour::isChoiceShown() const {
    return acceptButton && acceptButton->gameObject().activeSelf() && declineButton &&
           declineButton->gameObject().activeSelf();
}

void HelpUIBehaviour::OnAvaClick() {
    // An object held in the tool panel is being moved or placed: a help acted
    // on now would land on it mid-move.
    const HudUIBehaviour* hud = HudUIBehaviour::Current();
    const ToolsUIBehaviour* tools = hud != nullptr ? hud->toolsUIBehaviour.Get() : nullptr;
    if (tools != nullptr && tools->mapObjectBehaviour() != nullptr) {
        return;
    }
    const BaseMapObjectBehaviour* base = Target();
    TreeBehaviour* tree = base != nullptr ? base->gameObject().GetComponentInChildren<TreeBehaviour>(true) : nullptr;
    if (tree != nullptr && tree->canChop()) {
        tree->Chop(WWWManager::HelpBubble{m_Data.server_id, m_Data.key, m_Data.friend_uid}, false);
        Remove();
        return;
    }
    m_AvaClick = true;
    acceptButton->gameObject().SetActive(true);
    declineButton->gameObject().SetActive(true);
    avaButton->gameObject().SetActive(false);
    RadialUIBehaviour::ClearClick();
    ProductionBuildProgressUIBehaviour::ClearSelected();
}

BaseMapObjectBehaviour* HelpUIBehaviour::Target() const {
    const MapObjectsManager* manager = MapObjectsManager::Singleton();
    MapObjectBehaviour* mapObject = manager != nullptr ? manager->GetMapObjectBehaviour(m_Data.map_id) : nullptr;
    return mapObject != nullptr ? mapObject->baseMapObjectBehaviour.Get() : nullptr;
}

void HelpUIBehaviour::Close() {
    avaButton->gameObject().SetActive(true);
    acceptButton->gameObject().SetActive(false);
    declineButton->gameObject().SetActive(false);
}

void HelpUIBehaviour::Accept() {
    const BaseMapObjectBehaviour* base = Target();
    if (base != nullptr) {
        engine::GameObject& root = base->gameObject();
        const WWWManager::HelpData help{m_Data.key, m_Data.friend_uid};
        if (FieldBehaviour* field = root.GetComponentInChildren<FieldBehaviour>(true)) {
            if (field->canHarvest()) {
                field->Collect(help);
            } else if (field->canSpeedUp()) {
                field->SpeedUp(help);
            }
        } else if (TreeBehaviour* tree = root.GetComponentInChildren<TreeBehaviour>(true)) {
            if (tree->canHarvest()) {
                tree->Collect(help);
            } else if (tree->canChop()) {
                tree->Chop(WWWManager::HelpBubble{m_Data.server_id, m_Data.key, m_Data.friend_uid}, false);
            } else if (tree->canSpeedUp()) {
                tree->SpeedUp(help);
            }
        } else if (BaseAnimalBehaviour* animal = root.GetComponentInChildren<BaseAnimalBehaviour>(true)) {
            if (animal->canCollect()) {
                animal->Collect(help);
            } else if (animal->canFeed()) {
                animal->Feed(help);
            } else if (animal->canSpeedUp()) {
                animal->SpeedUp(help);
            }
        }
    }
    Remove();
}

void HelpUIBehaviour::Decline() {
    const BaseMapObjectBehaviour* base = Target();
    const TreeBehaviour* tree =
        base != nullptr ? base->gameObject().GetComponentInChildren<TreeBehaviour>(true) : nullptr;
    if (tree != nullptr && tree->canChop()) {
        // The friend already chopped it: only the chop itself takes the help.
        Close();
        return;
    }
    // Without this the server keeps the help and the next start shows it again.
    WWWManager::Singleton().Cancel_Help(WWWManager::HelpBubble{m_Data.server_id, m_Data.key, m_Data.friend_uid});
    Remove();
}

void HelpUIBehaviour::Remove() {
    if (HudUIBehaviour* hud = HudUIBehaviour::Current()) {
        hud->RemoveHelpUI(this);
        hud->InstantiateHelpUIBehaviours();
    }
}

void HelpUIBehaviour::Update() {
    BaseMapObjectBehaviour* base = Target();
    if (base == nullptr) {
        return;
    }
    const UIManager* ui = UIManager::Singleton();
    const engine::Canvas* canvas = ui != nullptr ? ui->canvas.Get() : nullptr;
    const float scale = canvas != nullptr ? canvas->scaleFactor() : 1.f;
    engine::Vector3 world = base->cachedTransform().position();
    world.y += HeightAboveObject(*base);
    const engine::Camera* camera = engine::Camera::main();
    engine::Vector3 at = camera != nullptr ? camera->WorldToScreenPoint(world) : world;
    at.y += kAboveObject * scale;
    engine::RectTransform::Of(gameObject())->SetPosition(at);
    // A tap anywhere but on the avatar closes an open bubble.
    if (avaButton && !avaButton->gameObject().activeSelf() && !m_AvaClick && engine::Input::GetPointerUp()) {
        Close();
    }
    m_AvaClick = false;
}

float HelpUIBehaviour::HeightAboveObject(BaseMapObjectBehaviour& base) {
    // A tree's height taken before the configuration's tree lists were read
    // is taken again once, when they are.
    if (isPositionInited && m_HeightAwaitsTreeLists && MapObjectBehaviour::Shadows::HasTreeLists()) {
        isPositionInited = false;
    }
    if (isPositionInited) {
        return positionMarginYOnMap;
    }
    m_HeightAwaitsTreeLists = false;
    engine::GameObject& root = base.gameObject();
    if (root.GetComponentInChildren<FieldBehaviour>(true) != nullptr) {
        positionMarginYOnMap = 0.f;
        isPositionInited = true;
    } else if (const BaseAnimalBehaviour* animal = root.GetComponentInChildren<BaseAnimalBehaviour>(true)) {
        // Over the animal's product bubble once the animal knows where it
        // stands; until then over its back.
        positionMarginYOnMap = kAboveAnimal;
        if (animal->m_IsShieldPositionInited) {
            const float below = base.name_id() == "animal_chicken" ? 0.5f : 0.7f;
            positionMarginYOnMap = animal->shieldLocalPosition.y - below;
            isPositionInited = true;
        }
    } else {
        // Until the configuration's tree lists are read, any tree is taken as a tall one.
        const bool listed = MapObjectBehaviour::Shadows::HasTreeLists();
        positionMarginYOnMap =
            listed && MapObjectBehaviour::Shadows::IsSecondTreeType(base.name_id()) ? kAboveLowTree : kAboveTree;
        isPositionInited = true;
        m_HeightAwaitsTreeLists = !listed;
    }
    return positionMarginYOnMap;
}
