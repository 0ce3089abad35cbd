/*
 * Runs a fruit tree through its cycle: a fruit grows and is harvested, then the tree starts
 * another or withers and waits to be chopped. info() must come first, since Plant needs the
 * catalogue record; data() and SetData() bring in the saved state, and CheckState builds the parts
 * that fit it. The fruit is a separate object beside the tree, under the same parent, and reports
 * ripeness through OnFruitGrown. Collect, SpeedUp and Chop send a request and change the map at
 * once, while SetData later corrects the map where the server's record differs.
 */
#include "src/farm/production/TreeBehaviour.h"

#include <algorithm>
#include <charconv>
#include <climits>
#include <cmath>
#include <limits>

#include "engine/core/GameObject.h"
#include "engine/scene/Animation.h"
#include "engine/scene/SpriteRenderer.h"
#include "engine/scene/Transform.h"
#include "src/coop/team/CoopHouseBehaviour.h"
#include "src/farm/production/PostmanCollectPoints.h"
#include "src/events/season/OutmapSeasonEventType1Behaviour.h"
#include "src/events/season/SeasonEventManager.h"
#include "src/core/MainManager.h"
#include "src/core/TimeManager.h"
#include "src/core/UserInfo.h"
#include "src/farm/map/CameraManager.h"
#include "src/farm/map/MapObjectKindRecord.h"
#include "src/farm/map/MapObjectsManager.h"
#include "src/farm/objects/BaseMapObjectBehaviour.h"
#include "src/farm/objects/CutDownBehaviour.h"
#include "src/farm/objects/MovingObjectBehaviour.h"
#include "src/farm/objects/RadialUIBehaviour.h"
#include "src/farm/production/FruitBehaviour.h"
#include "src/farm/production/MapObjectSpeedupByAdData.h"
#include "src/farm/production/ProductionHelpers.h"
#include "src/features/social/SocialUIBehaviour.h"
#include "src/features/tutorial/TutorialManager.h"
#include "src/net/ProfileManager.h"
#include "src/net/WWWRequestManager.h"
#include "src/services/AudioManager.h"
#include "src/services/LocalizationManager.h"
#include "src/services/MainManagerSprites.h"
#include "src/ui/UIManager.h"
#include "src/ui/hud/HudNotificationManager.h"

namespace {

// The type-1 season event's building stands on the farm and its event runs
// with the reward not collected.
bool SeasonEventRuns() {
    const MapObjectsManager* manager = MapObjectsManager::Singleton();
    return manager != nullptr && manager->seasonEventType1 &&
           OutmapSeasonEventType1Behaviour::IsEventActiveAndNotCollected();
}

MainManager::Visiting VisitingMode() {
    const MainManager* main = MainManager::Singleton();
    // Without a main manager the game counts as being on the player's own farm.
    return main != nullptr ? main->visiting : MainManager::Visiting::None;
}

bool IsVisiting() { return VisitingMode() != MainManager::Visiting::None; }

// "3,5,x" -> 3, 5, and the largest int for what is not a whole number.
std::vector<int> LevelList(const std::string& text) {
    std::vector<int> levels;
    if (text.empty()) {
        return levels;
    }
    std::size_t start = 0;
    while (start <= text.size()) {
        // find returns npos, the largest size, when no comma is left, and min turns that into the
        // end of the text.
        const std::size_t end = std::min(text.find(',', start), text.size());
        const std::string part = text.substr(start, end - start);
        int value = 0;
        const auto [ptr, error] = std::from_chars(part.data(), part.data() + part.size(), value);
        // The whole part must be a number: "5x" stops before its end and " 5" fails at the space,
        // so both become INT_MAX. A bad entry still takes its place in the list, which keeps the
        // positions of the others.
        levels.push_back(error == std::errc() && ptr == part.data() + part.size() && !part.empty() ? value : INT_MAX);
        // After the last part, start becomes size + 1 and ends the loop. With a comma at the very
        // end, start equals size, and one more empty part is read as INT_MAX.
        start = end + 1;
    }
    return levels;
}

using ProductionHelpers::IdsOf;

// A part made under the tree's object where the base picture is. The parts
// keep their pictures but are not drawn: the base picture draws the tree, so
// the map's draw order between objects holds for it.
engine::SpriteRenderer* MakePart(engine::Component& owner, engine::GameObject& parent, const char* name,
                                 const engine::SpriteRenderer* base, const std::string& picture) {
    engine::GameObject* part = parent.CreateChild(name);
    if (base != nullptr) {
        engine::Transform::Of(*part)->SetPosition(engine::Transform::Of(base->gameObject())->position());
    }
    auto* sprite = part->AddComponent<engine::SpriteRenderer>();
    FruitBehaviour::ShowMapPicture(owner, sprite, picture);
    if (base != nullptr) {
        sprite->SetSortingOrder(base->sortingOrder());
        sprite->SetSortingLayerName(base->sortingLayerName());
    }
    // Switched off after the picture is set: the sprite serves as a source for copies, and drawing
    // it too would show the tree twice.
    sprite->SetEnabled(false);
    return sprite;
}

// A tree's price as the catalogue writes it: one {"name", "count"} object,
// or a list of them (the world's trees list theirs).
std::vector<MainManager::Item> TreeCost(const engine::JSONNode& cost) {
    if (!cost.IsArray()) {
        return MainManager::Item::ParserToArray(cost);
    }
    std::vector<MainManager::Item> items;
    // Each entry may itself give several items, so the results are joined into one flat list in
    // catalogue order.
    for (const auto& [unused, entry] : cost.Children()) {
        for (MainManager::Item& item : MainManager::Item::ParserToArray(entry)) {
            items.push_back(std::move(item));
        }
    }
    return items;
}

}  // namespace

// --- records ------------------------------------------------------------------------

TreeBehaviour::Info::Info(const engine::JSONNode& node)
    : name_id(WWWManager::GetNameId_Client(node["sname"].Value())),
      lvl(node["level"].AsInt()),
      cost(TreeCost(node["cost"])),
      harvests(node["collect_count"].AsInt()),
      time(node["time"].AsInt()),
      xp(node["exp_reward"].AsInt()),
      chop_xp(node["remove_tree_exp"].AsInt()),
      market(node["product_cost"]),
      instant(MainManager::Item::ParserToArray(node["material_sell"])),
      increase_limit_lvls(LevelList(node["increase_limit_levels"].Value())) {
    const engine::JSONNode drop = node["drop_resource"];
    const std::string fruitName = node["fruit_sname"].Value();
    // Just the first drop entry is read. Without a list or a fruit name, drop_resources stays
    // empty and Plant makes no fruit for this kind.
    if (drop.IsArray() && drop.Count() > 0 && !fruitName.empty()) {
        // The fruit keeps its server name: it is a material, not a map kind.
        drop_resources.emplace_back(fruitName, drop[0]["count"].AsInt(), drop[0]["interval"].AsInt(), false);
    }
    chop_resources.emplace_back("material_wood", node["give_wood"].AsInt(), 1, false);
}

TreeBehaviour::Data::Data(const engine::JSONNode& item, std::uint64_t map_id)
    : tile(item, map_id), harvests(item["sub"].AsInt()), ts(item["ts"].AsDouble()), plvl(item["plvl"].AsInt()) {
    const std::string value = item["help"].Value();
    help = value == "1";
    // The "help" field has two meanings: "1" says the tree asks for help, empty or "0" says
    // nothing, and any other text is the id of the player who helped.
    if (!value.empty() && value != "1" && value != "0") {
        helperUid = value;
    }
}

// --- binding ------------------------------------------------------------------------

void TreeBehaviour::Awake() {
    if (!mapObjectBehaviour) {
        mapObjectBehaviour = gameObject().GetComponent<MapObjectBehaviour>();
    }
}

void TreeBehaviour::info(const Info& value) {
    m_Info = value;
    m_HasInfo = true;
    // The map object may be missing here if info() is called before Awake, so it is looked up
    // again and kept.
    MapObjectBehaviour* mapObject = mapObjectBehaviour.Get();
    if (mapObject == nullptr) {
        mapObject = gameObject().GetComponent<MapObjectBehaviour>();
        mapObjectBehaviour = mapObject;
    }
    // The pictures are named after the kind by suffix: "_1" for the blossoming tree and "_4" for
    // the withered one. Both names must be set before any part is made.
    blossomSpriteName = value.name_id + "_1";
    witheredSpriteName = value.name_id + "_4";
    BaseMapObjectBehaviour* base = mapObject != nullptr ? mapObject->baseMapObjectBehaviour.Get() : nullptr;
    if (base != nullptr) {
        base->name_id(value.name_id);
        FruitBehaviour::ShowMapPicture(*this, base->spriteRenderer.Get(), blossomSpriteName);
    }
    if (mapObject != nullptr) {
        mapObject->ResetCollider(false, {});
        engine::Ref<TreeBehaviour> self(this);
        // A second binding replaces the first, so a removal clears the tree once.
        m_RemoveSubscription = mapObject->OnRemove.Subscribe([self] {
            if (TreeBehaviour* tree = self.Get()) {
                tree->OnRemove();
            }
        });
    }
}

// Builds the record from the live state. The ripening time belongs to the fruit, so without a
// fruit ts keeps its default.
TreeBehaviour::Data TreeBehaviour::data() const {
    Data record;
    record.harvests = harvests;
    record.help = m_Help;
    if (!helperUid.empty()) {
        record.helperUid = helperUid;
    }
    if (const MapObjectBehaviour* mapObject = mapObjectBehaviour.Get()) {
        record.tile = mapObject->data();
    }
    if (const FruitBehaviour* growing = fruit.Get()) {
        record.ts = growing->ts;
    }
    return record;
}

// Loads a record onto the tree. On a visited farm the time passed on is 1.0, long past and
// therefore ripe; it must not be 0, which Plant reads as an order to start a new fruit.
void TreeBehaviour::data(const Data& record) {
    Data kept;
    MapObjectKindRecord::Apply(*this, kept, record, std::nullopt);
    harvests = record.harvests;
    // Everything recorded on a visited farm is ripe.
    CheckState(IsVisiting() ? 1.0 : record.ts, record.plvl);
    helperUid = record.helperUid.value_or("");
    m_Help = record.help;
    UpdateShield();
    TrySpeedUpByLvlUp();
}

void TreeBehaviour::SetData(const Data& record, bool isInit) {
    Data kept;
    MapObjectKindRecord::Apply(*this, kept, record, isInit);
    harvests = record.harvests;
    // The server's record wins over what the map shows: a fruit whose ripe
    // state or time the record does not share is started again from it, so
    // a refused harvest or speed-up leaves nothing behind on the map.
    if (FruitBehaviour* growing = fruit.Get(); growing != nullptr && !growing->isCollected) {
        // From here the shown fruit is compared with the record. If the record's time is 100 and
        // it is now 120, the record says ripe, and a fruit still growing on the map does not
        // match.
        const bool recordRipe = record.ts <= TimeManager::time();
        // Times are compared just for a fruit the record also has growing, and half a second of
        // drift is accepted: 1000.0 against 1000.3 is kept, 1000.0 against 1001.0 is started
        // again.
        const bool differs = growing->hasGrown() != recordRipe ||
                             (!recordRipe && std::fabs(growing->ts - record.ts) > 0.5);
        // A tree that can no longer blossom loses its fruit even when the times agree.
        if (differs || !canBlossom()) {
            FollowDepth(false);
            growing->Remove();
            // CheckState below plants only when this reference is empty, so clearing it is what
            // brings the new fruit.
            fruit = nullptr;
        }
    }
    // The record says the tree bears again, so the withered one has to go first. Its shield and
    // chopper live on the withered object and are destroyed with it, which is why their references
    // are cleared too.
    if (canBlossom() && witheredTree) {
        engine::Object::Destroy(witheredTree.Get());
        witheredTree = nullptr;
        witheredTreeSprite = nullptr;
        helpShield = nullptr;
        cutDownBehaviour = nullptr;
    }
    CheckState(record.ts, record.plvl);
    helperUid = record.helperUid.value_or("");
    m_Help = record.help;
    UpdateShield();
    TrySpeedUpByLvlUp();
}

void TreeBehaviour::Start() {
    // A newly bought tree starts its first fruit now.
    if (!fruit && canBlossom() && !witheredTree) {
        // Reached when no record has given the tree a fruit or a withered state. The zero time
        // passed to Plant means that growth starts now.
        CreateNormalTree();
        Plant(0, 0);
    }
    // The picture of the stage the tree stands at, over the name id's own
    // picture the object's content loading may have put there meanwhile.
    if (m_HasInfo) {
        FruitBehaviour::ShowMapPicture(*this, BaseSprite(), witheredTree ? witheredSpriteName : blossomSpriteName);
    }
    // The layer is settled here for all parts: "Sky" if the map object is on it, otherwise
    // "Default". The fruit is told separately because it is not a child of the tree.
    const MapObjectBehaviour* mapObject = mapObjectBehaviour.Get();
    const std::string layer =
        mapObject != nullptr && mapObject->sortingLayerName() == "Sky" ? std::string("Sky") : std::string("Default");
    if (normalTreeSprite) {
        normalTreeSprite->SetSortingLayerName(layer);
    }
    if (witheredTreeSprite) {
        witheredTreeSprite->SetSortingLayerName(layer);
    }
    if (FruitBehaviour* growing = fruit.Get()) {
        growing->OnUpdateSortingLayer(layer);
    }
}

// Ends the depth subscription, which would otherwise stay on the map object after the tree is
// gone.
void TreeBehaviour::OnDestroy() { FollowDepth(false); }

// --- state ---------------------------------------------------------------------------

engine::GameObject* TreeBehaviour::Holder() const { return gameObject().parent(); }

// Any missing link from the map object to its base picture gives null, and callers test for that.
engine::SpriteRenderer* TreeBehaviour::BaseSprite() const {
    const MapObjectBehaviour* mapObject = mapObjectBehaviour.Get();
    const BaseMapObjectBehaviour* base = mapObject != nullptr ? mapObject->baseMapObjectBehaviour.Get() : nullptr;
    return base != nullptr ? base->spriteRenderer.Get() : nullptr;
}

float TreeBehaviour::PictureZ() const {
    // The depth of the tree's picture beside the fruit: the fruit stands just
    // in front of its own tree, never in front of a neighbour.
    const engine::SpriteRenderer* sprite = BaseSprite();
    return sprite != nullptr ? engine::Transform::Of(sprite->gameObject())->localPosition().z : 0.f;
}

int TreeBehaviour::BaseSortingOrder() const {
    const MapObjectBehaviour* mapObject = mapObjectBehaviour.Get();
    const BaseMapObjectBehaviour* base = mapObject != nullptr ? mapObject->baseMapObjectBehaviour.Get() : nullptr;
    const engine::SpriteRenderer* sprite = base != nullptr ? base->spriteRenderer.Get() : nullptr;
    return sprite != nullptr ? sprite->sortingOrder() : 0;
}

// Brings the parts in line with the current state and can be called repeatedly: existing parts and
// an existing fruit are kept, so nothing is made twice.
void TreeBehaviour::CheckState(double ts, int plvl) {
    if (!canBlossom()) {
        if (!witheredTree) {
            // Only an unripe fruit is taken away from a withering tree; one that has grown stays
            // and can still be harvested.
            if (FruitBehaviour* growing = fruit.Get(); growing != nullptr && !growing->hasGrown()) {
                FollowDepth(false);
                growing->Remove();
                fruit = nullptr;
            }
            CreateWitheredTree();
        }
        return;
    }
    CreateNormalTree();
    if (!fruit) {
        Plant(ts, plvl);
    }
}

// Makes the fruit and hangs it on the tree. ts is the moment it ripens, with 0 meaning a new fruit
// whose time is worked out here. Callers must have dropped the old fruit, since the reference is
// overwritten.
void TreeBehaviour::Plant(double ts, int plvl) {
    if (!m_HasInfo || m_Info.drop_resources.empty()) {
        return;
    }
    engine::GameObject* holder = Holder();
    if (holder == nullptr) {
        return;
    }
    const std::string fruitName = m_Info.drop_resources.front().name_id;
    engine::GameObject* made = holder->CreateChild(fruitName);
    const MapObjectBehaviour* mapObject = mapObjectBehaviour.Get();
    const BaseMapObjectBehaviour* base = mapObject != nullptr ? mapObject->baseMapObjectBehaviour.Get() : nullptr;
    if (const engine::SpriteRenderer* sprite = base != nullptr ? base->spriteRenderer.Get() : nullptr) {
        // The fruit is a child of the holder, so it does not take the tree's position by itself
        // and is placed on the base picture.
        engine::Transform::Of(*made)->SetPosition(engine::Transform::Of(sprite->gameObject())->position());
    }
    made->AddComponent<engine::SpriteRenderer>();
    FruitBehaviour* growing = made->AddComponent<FruitBehaviour>();
    double ripe = ts;
    if (ts == 0) {
        // The limit below is a time that is not reached, so a visitor sees the fruit growing but
        // cannot get a harvest from it.
        if (IsVisiting()) {
            // A fruit started on a visited farm never ripens there.
            ripe = std::numeric_limits<double>::max();
        } else {
            // With a growth time of 600 seconds, a multiplier of 0.5 and the clock at 1000, the
            // fruit ripens at 1300.
            const float seconds =
                static_cast<float>(m_Info.time) * MapObjectsManager::GetTimeMultiplier(m_Info.name_id);
            ripe = TimeManager::time() + static_cast<double>(seconds);
        }
    }
    if (mapObject != nullptr && mapObject->Moving()) {
        growing->ResetAppearAnimation();
    }
    engine::Ref<TreeBehaviour> self(this);
    // Set before Initialize, so a report made while the fruit is being initialised is not lost.
    growing->OnFruitGrown = [self] {
        if (TreeBehaviour* tree = self.Get()) {
            tree->SetGrownTree();
        }
    };
    fruit = growing;
    // At the tree's own draw order: its nearer depth puts it over the tree.
    growing->treeSprite = BaseSprite();
    growing->Initialize(fruitName, m_Info.name_id, ripe, plvl, BaseSortingOrder());
    // Needs the fruit reference set above, because FollowDepth moves the fruit through it.
    FollowDepth(true);
    // If the tree is already swaying, the fruit joins at the clip's current time so that the two
    // move together.
    if (engine::Animation* clips = treeWindAnimation.Get(); clips != nullptr && clips->IsPlaying(ANIMATION_WIND_NAME)) {
        growing->StartWindAnimation(true, clips->time());
    }
}

// Ties the fruit's depth to the tree's picture. Following sets the depth once at once and then on
// each change of the map object; passing false must come before the fruit is removed or handed
// over.
void TreeBehaviour::FollowDepth(bool follow) {
    if (!follow) {
        m_LocalZSubscription.Unsubscribe();
        return;
    }
    MapObjectBehaviour* mapObject = mapObjectBehaviour.Get();
    if (mapObject == nullptr) {
        return;
    }
    if (FruitBehaviour* growing = fruit.Get()) {
        growing->UpdateLocalZ(PictureZ());
    }
    engine::Ref<TreeBehaviour> self(this);
    // The event's own value is ignored, because the fruit needs the depth of the picture, which
    // PictureZ reads afresh. The fruit is looked up on each call, so a replaced fruit is followed
    // as well.
    m_LocalZSubscription = mapObject->OnLocalZChanged.Subscribe([self](float) {
        TreeBehaviour* tree = self.Get();
        if (FruitBehaviour* growing = tree != nullptr ? tree->fruit.Get() : nullptr) {
            growing->UpdateLocalZ(tree->PictureZ());
        }
    });
}

// Called by the ripe fruit. Prepares a hidden copy of the tree for the sway and starts listening
// for the mouse; a second call finds the copy and returns.
void TreeBehaviour::SetGrownTree() {
    if (treeWind) {
        return;
    }
    engine::GameObject* made = gameObject().CreateChild(TREE_WIND_NAME);
    auto* sprite = made->AddComponent<engine::SpriteRenderer>();
    if (normalTreeSprite) {
        sprite->SetSprite(normalTreeSprite->sprite());
        sprite->SetSortingOrder(normalTreeSprite->sortingOrder());
    }
    made->SetActive(false);
    treeWind = made;
    const MapObjectBehaviour* mapObject = mapObjectBehaviour.Get();
    if (BaseMapObjectBehaviour* base = mapObject != nullptr ? mapObject->baseMapObjectBehaviour.Get() : nullptr) {
        engine::Ref<TreeBehaviour> self(this);
        m_HoverSubscription = base->OnMouseEnterAction.Subscribe([self] {
            if (TreeBehaviour* tree = self.Get()) {
                tree->OnMouseEnterAction();
            }
        });
    }
}

void TreeBehaviour::RemoveGrownTree() {
    // Ends the hover listening before the copy is destroyed, so no mouse event tries to play on
    // it.
    m_HoverSubscription.Unsubscribe();
    if (engine::GameObject* wind = treeWind.Get()) {
        engine::Object::Destroy(wind);
    }
    treeWind = nullptr;
    treeWindAnimation = nullptr;
}

void TreeBehaviour::OnMouseEnterAction() {
    engine::Animation* clips = treeWindAnimation.Get();
    FruitBehaviour* growing = fruit.Get();
    // The sway needs a ripe fruit and a clip that is not already running; without the last test
    // each mouse move over the tree would queue another end routine.
    if (!treeWind || clips == nullptr || growing == nullptr || !growing->hasGrown() ||
        clips->IsPlaying(ANIMATION_WIND_NAME)) {
        return;
    }
    clips->Play(ANIMATION_WIND_NAME);
    treeWind->SetActive(true);
    if (engine::SpriteRenderer* drawn = BaseSprite()) {
        // The moving copy takes the place of the still picture, and OnAnimationEnded turns the
        // picture on again. Any path that stops the clip early has to call it too, or the tree
        // stays invisible.
        drawn->SetEnabled(false);
    }
    engine::Ref<TreeBehaviour> self(this);
    StartRoutine(MainManager::DelayedInvoke(
        [self] {
            if (TreeBehaviour* tree = self.Get()) {
                tree->OnAnimationEnded();
            }
        },
        clips->GetClipLength(ANIMATION_WIND_NAME)));
    growing->MouseEnter();
}

void TreeBehaviour::OnAnimationEnded() {
    if (engine::SpriteRenderer* drawn = BaseSprite()) {
        drawn->SetEnabled(true);
    }
    if (engine::GameObject* wind = treeWind.Get()) {
        wind->SetActive(false);
    }
    // A harvest during the sway leaves the copy in place until the clip ends. By then the tree has
    // no ripe fruit, so the copy is removed here.
    if (!canHarvest()) {
        RemoveGrownTree();
    }
}

// Makes the blossoming part once. The base picture is changed as well, since it is the one that is
// drawn.
void TreeBehaviour::CreateNormalTree() {
    if (normalTree) {
        return;
    }
    const MapObjectBehaviour* mapObject = mapObjectBehaviour.Get();
    BaseMapObjectBehaviour* base = mapObject != nullptr ? mapObject->baseMapObjectBehaviour.Get() : nullptr;
    engine::SpriteRenderer* baseSprite = base != nullptr ? base->spriteRenderer.Get() : nullptr;
    normalTreeSprite = MakePart(*this, gameObject(), NORMAL_TREE_NAME, baseSprite, blossomSpriteName);
    normalTree = &normalTreeSprite->gameObject();
    FruitBehaviour::ShowMapPicture(*this, baseSprite, blossomSpriteName);
    // The shadow is rescaled after the picture has changed, as it belongs to the new shape.
    if (MapObjectBehaviour* owner = mapObjectBehaviour.Get()) {
        owner->UpdateShadowScale();
    }
}

// Makes the withered part together with its help shield and chopper, all on one object so that
// destroying it removes them together. It makes a new part on every call, so no withered tree
// should stand yet; CheckState tests for that first.
void TreeBehaviour::CreateWitheredTree() {
    const MapObjectBehaviour* mapObject = mapObjectBehaviour.Get();
    BaseMapObjectBehaviour* base = mapObject != nullptr ? mapObject->baseMapObjectBehaviour.Get() : nullptr;
    engine::SpriteRenderer* baseSprite = base != nullptr ? base->spriteRenderer.Get() : nullptr;
    witheredTreeSprite = MakePart(*this, gameObject(), WITHERED_TREE_NAME, baseSprite, witheredSpriteName);
    engine::GameObject& withered = witheredTreeSprite->gameObject();
    witheredTree = &withered;
    FruitBehaviour::ShowMapPicture(*this, baseSprite, witheredSpriteName);
    engine::GameObject* shield = withered.CreateChild(HELP_SHIELD_NAME);
    // Hidden until UpdateShield decides; callers that change the help flag run it afterwards.
    shield->SetActive(false);
    helpShield = shield;
    auto* chopper = withered.AddComponent<CutDownBehaviour>();
    chopper->mapObjectBehaviour = mapObjectBehaviour;
    cutDownBehaviour = chopper;
    if (MapObjectBehaviour* owner = mapObjectBehaviour.Get()) {
        owner->UpdateShadowScale();
    }
    if (engine::Animation* clips = treeWindAnimation.Get()) {
        clips->Stop();
    }
    // Stopping the clip may cut a sway short, so its ending is run by hand: the base picture is
    // drawn again and the swaying copy goes unless a ripe fruit remains.
    OnAnimationEnded();
}

void TreeBehaviour::ChangeGrownToBlossom() {
    engine::Animation* clips = treeWindAnimation.Get();
    // A running sway is allowed to finish, and OnAnimationEnded then clears the copy.
    if (clips == nullptr || !clips->IsPlaying(ANIMATION_WIND_NAME)) {
        RemoveGrownTree();
    }
    // A collected fruit has already been dealt with by its own Collect, so just the reference is
    // dropped; any other fruit is removed here.
    if (FruitBehaviour* growing = fruit.Get(); growing != nullptr && !growing->isCollected) {
        growing->Remove();
    }
    fruit = nullptr;
    Plant(0, 0);
}

void TreeBehaviour::ChangeNormalToWithered(bool isAfterCollect) {
    // The sway copy goes first, then the blossoming part it was made from, and only then is the
    // withered part built.
    RemoveGrownTree();
    if (engine::GameObject* normal = normalTree.Get()) {
        engine::Object::Destroy(normal);
    }
    normalTree = nullptr;
    normalTreeSprite = nullptr;
    fruit = nullptr;
    CreateWitheredTree();
    CheckStartTreeWitheredChopTutorial(isAfterCollect);
}

void TreeBehaviour::CheckStartTreeWitheredChopTutorial(bool isAfterCollect) {
    // The mark lives in the player's record, which the server keeps: a
    // player seen chopping on another device is not taught again.
    const auto& user = MainManager::myUserInfo;
    // The lesson is for a player's own harvest: loading a withered tree, visiting a farm, a
    // missing player record or a lesson already on show all stop it.
    if (!isAfterCollect || !user || user->tree_withered_chop_tutorial || IsVisiting() ||
        state.isTreeWitheredChopTutorialOnShow) {
        return;
    }
    // Raised before the tutorial starts, so another call in the meantime returns at the test
    // above.
    state.isTreeWitheredChopTutorialOnShow = true;
    TutorialManager::StartTutorial(TutorialManager::TreeWitheredChopTutorial(*this),
                                   TutorialManager::TutorialType::NoType);
}

void TreeBehaviour::OnRemove() {
    // Cuts the tie to the fruit and the hover first, then destroys the parts, so no event reaches
    // a part that is going away.
    FollowDepth(false);
    RemoveGrownTree();
    if (engine::GameObject* normal = normalTree.Get()) {
        engine::Object::Destroy(normal);
    }
    if (engine::GameObject* withered = witheredTree.Get()) {
        // The felling plays on the withered tree until the object goes.
        if (!cutDownBehaviour || !cutDownBehaviour->isChopping()) {
            engine::Object::Destroy(withered);
        }
    }
}

// --- predicates ------------------------------------------------------------------------

bool TreeBehaviour::canHarvest() const {
    const FruitBehaviour* growing = fruit.Get();
    return growing != nullptr && growing->hasGrown() && !growing->isCollected;
}

// The owner can chop any withered tree; a visitor can do so only while the owner asks for help
// with it.
bool TreeBehaviour::canChop() const { return IsVisiting() ? isWithered() && m_Help : isWithered(); }

bool TreeBehaviour::canSpeedUp() const {
    const FruitBehaviour* growing = fruit.Get();
    return growing != nullptr && !growing->hasGrown() && !growing->isCollected;
}

std::vector<MainManager::Item> TreeBehaviour::drops() const {
    // The number of harvests so far is part of the question, so the answer can change once a
    // harvest is counted.
    std::vector<MainManager::Item> items = ProfileManager::GetDrops(m_Info.drop_resources, harvests, 0, -1);
    // While the season event runs, every harvest also yields its material.
    if (SeasonEventRuns() && OutmapSeasonEventType1Behaviour::m_Data) {
        items.emplace_back("material_season_event_from_trees",
                           OutmapSeasonEventType1Behaviour::m_Data->material_from_trees_count);
    }
    return items;
}

// --- actions --------------------------------------------------------------------------

void TreeBehaviour::Collect(const std::optional<WWWManager::HelpData>& data) {
    const CameraManager* camera = CameraManager::Singleton();
    const double lastTouch = camera != nullptr ? camera->lastTouchTime : 0.0;
    // One harvest per tree and touch: a touch that began before this tree's
    // last harvest takes nothing more from it.
    if (lastCollectedTime >= lastTouch) {
        // If a touch began at 50 and the tree was harvested at 51, dragging over it again does
        // nothing; a touch that begins at 60 passes.
        return;
    }
    FruitBehaviour* growing = fruit.Get();
    MapObjectBehaviour* mapObject = mapObjectBehaviour.Get();
    const BaseMapObjectBehaviour* base = mapObject != nullptr ? mapObject->baseMapObjectBehaviour.Get() : nullptr;
    if (growing == nullptr || base == nullptr) {
        return;
    }
    lastCollectedTime = TimeManager::time();
    // The season event's exchange may become ready with this harvest: what it
    // was before decides the notice below.
    const bool seasonEvent = SeasonEventRuns();
    const bool couldTakeGoal = seasonEvent && OutmapSeasonEventType1Behaviour::canTakeGoal();
    const PostmanCollectPoints postman;
    // Read before harvests goes up and before the fruit changes, so the items match the harvest
    // being taken.
    std::vector<MainManager::Item> harvest = drops();
    // Comes before the icons are made, so that what is added to the harvest also flies to the
    // player and is named in the request.
    postman.AddDrop(harvest, m_Info.name_id);
    engine::Vector3 from = mapObject->parentPosition();
    from.x += growing->fruitCenterPoint.x;
    from.y += growing->fruitCenterPoint.y;
    const auto icons = MapObjectsManager::AddMovingIcons(from, m_Info.xp, harvest, 0);
    // The request needs the fruit's level-up flag, so it is sent before the fruit is collected and
    // replaced.
    WWWManager::Singleton().Collect_Tree(base->map_id, IdsOf(icons), data, growing->speedUpByLvlUp());
    // Counted after drops() has used the old number and before canBlossom() decides between a next
    // fruit and withering.
    ++harvests;
    // The collected fruit should no longer follow the tree's depth; a new fruit subscribes again
    // through Plant.
    FollowDepth(false);
    growing->Collect();
    if (canBlossom()) {
        ChangeGrownToBlossom();
    } else {
        ChangeNormalToWithered(true);
    }
    if (AudioManager* audio = AudioManager::Singleton()) {
        audio->PlayCollected("fruit");
    }
    // The notice is given only on a change: if the goal could not be taken before and can be now,
    // it is noted, while a goal that was ready all along is not announced again.
    if (seasonEvent && OutmapSeasonEventType1Behaviour::canTakeGoal() != couldTakeGoal) {
        OutmapSeasonEventType1Behaviour::NoteGoalChange();
    }
    postman.Finish();
}

void TreeBehaviour::SpeedUp(const std::optional<WWWManager::HelpData>& data) {
    FruitBehaviour* growing = fruit.Get();
    const MapObjectBehaviour* mapObject = mapObjectBehaviour.Get();
    const BaseMapObjectBehaviour* base = mapObject != nullptr ? mapObject->baseMapObjectBehaviour.Get() : nullptr;
    // A ripe fruit is refused here, before the request, so the server is not asked to speed up
    // something already finished.
    if (growing == nullptr || base == nullptr || growing->hasGrown()) {
        return;
    }
    WWWManager::Singleton().Speedup_AgroTreeAnimal(base->map_id, "tree", data);
    growing->MakeGrown();
}

void TreeBehaviour::Chop(const std::optional<WWWManager::HelpBubble>& data, bool isTutorial) {
    MapObjectBehaviour* mapObject = mapObjectBehaviour.Get();
    const BaseMapObjectBehaviour* base = mapObject != nullptr ? mapObject->baseMapObjectBehaviour.Get() : nullptr;
    // While the felling plays the tree still stands on the map, and this test keeps further clicks
    // from chopping it and paying out again.
    if (base == nullptr || (cutDownBehaviour && cutDownBehaviour->isChopping())) {
        return;
    }
    const bool visiting = IsVisiting();
    // These values are read up front because the flag is cleared below and the object may be
    // removed, while the messages at the end still need them.
    const bool helpWasAsked = m_Help;
    const std::uint64_t map_id = base->map_id;
    const std::string serverId = WWWManager::Singleton().GetServerId(map_id).value_or("");
    MovingObjectBehaviour::DataList drop;
    drop.position = mapObject->parentPosition();
    // A friend's chop earns the friend no experience, only the wood.
    drop.exp = visiting ? 0 : m_Info.chop_xp;
    drop.SetItemsFromResources(m_Info.chop_resources, 0, 0);
    // The icons come first because the request carries their ids.
    const auto icons = MapObjectsManager::AddMovingIcons(drop);
    WWWManager::Singleton().Remove_Tree(map_id, IdsOf(icons), data, isTutorial);
    m_Help = false;
    UpdateShield();
    // A tree with a chopper plays its felling; one without goes from the map at once.
    if (CutDownBehaviour* chopper = cutDownBehaviour.Get()) {
        chopper->chop();
    } else {
        mapObject->Remove();
    }
    // A visited neighbour whose last call for help this was no longer asks.
    SocialUIBehaviour::UpdateMark();
    // The messages below are for the team, so a player without one is done here.
    if (CoopHouseBehaviour::data->CurrentCoop() == nullptr) {
        return;
    }
    const MainManager* main = MainManager::Singleton();
    const std::string own = WWWRequestManager::myUID;
    if (visiting && main != nullptr) {
        // A friend's chop names the friend, the owner and the tree. The owner's own chop is
        // reported only if help had been asked for, since otherwise the team was not waiting for
        // it.
        CoopHouseBehaviour::SendCommand("friend_help_to_tree", {own, main->visiting_uid, serverId});
    } else if (!visiting && helpWasAsked) {
        CoopHouseBehaviour::SendCommand("own_help_to_tree", {own, serverId});
    }
}

void TreeBehaviour::help(bool value) {
    m_Help = value;
    UpdateShield();
}

// Works out whether the help shield shows and must run after any change of the flag. The result is
// stored in isHelpActive even when there is no withered part to carry the shield.
void TreeBehaviour::UpdateShield() {
    bool pressed = false;
    if (const RadialUIBehaviour* menu = RadialUIBehaviour::Current()) {
        const engine::GameObject* press = menu->m_Press.Get();
        // The press counts when it lands on the tree, its holder or a neighbour under the same
        // holder, such as the fruit. The holder is tested for null because two missing parents
        // would otherwise compare as equal.
        pressed = press != nullptr && (press == &gameObject() || press == Holder() ||
                                       (Holder() != nullptr && press->parent() == Holder()));
    }
    const MapObjectBehaviour* mapObject = mapObjectBehaviour.Get();
    const bool removing = mapObject != nullptr && mapObject->inRemove;
    // Four things must agree: help is asked, the menu is not open on this tree, the tree is not
    // being removed, and the farm is not visited in Player mode.
    const bool shown = m_Help && !pressed && !removing && VisitingMode() != MainManager::Visiting::Player;
    isHelpActive = shown;
    if (engine::GameObject* shield = helpShield.Get()) {
        shield->SetActive(shown);
    }
}

// Ripens a growing fruit that is marked as sped up by a level gain. True means it ripened in this
// call; a fruit that was ripe already gives false.
bool TreeBehaviour::TrySpeedUpByLvlUp() {
    FruitBehaviour* growing = fruit.Get();
    if (growing == nullptr || growing->hasGrown() || !growing->speedUpByLvlUp()) {
        return false;
    }
    growing->MakeGrown();
    return true;
}

void TreeBehaviour::SpeedupByVideo() {
    FruitBehaviour* growing = fruit.Get();
    MapObjectBehaviour* mapObject = mapObjectBehaviour.Get();
    BaseMapObjectBehaviour* base = mapObject != nullptr ? mapObject->baseMapObjectBehaviour.Get() : nullptr;
    if (base == nullptr) {
        return;
    }
    // Sent whatever state the fruit is in; the test below only guards the change on the map.
    WWWManager::Singleton().Speedup_MapObjectByVideo(base->map_id);
    if (growing != nullptr && !growing->hasGrown()) {
        growing->MakeGrown();
    }
    MapObjectSpeedupByAdData::UpdateShowTime();
    bool smaller = false;
    const engine::JSONNode listed = MainManager::shadowsConfig["trees"]["type_2"];
    for (std::size_t i = 0; i < listed.Count(); ++i) {
        // One match anywhere in the list is enough, and an empty list leaves the larger effect
        // size of 3.5.
        smaller = smaller || listed[i].Value() == m_Info.name_id;
    }
    base->SpeedupEffectPlay(smaller ? 2.3f : 3.5f);
}

std::string TreeBehaviour::GetMapObjectNameId() {
    const MapObjectBehaviour* mapObject = mapObjectBehaviour.Get();
    const BaseMapObjectBehaviour* base = mapObject != nullptr ? mapObject->baseMapObjectBehaviour.Get() : nullptr;
    // Without a base object there is no name id to give, so the general word "tree" is returned.
    return base != nullptr ? base->name_id() : std::string("tree");
}
