/*
 * Moves one visitor through its stay: it walks in, stands in the visitors' area with an offer,
 * strolls and greets, and leaves after a deal or a refusal. data() binds the offer and its looks,
 * Start() chooses how it enters, and from then on Update() acts by m_State. When the next tile of
 * the way in or out is needed, the state becomes Search and a routine picks a free tile, marks it
 * on the terrain and sets a walking state again. The class-level walk and greeting times are
 * shared by the visitors, which spaces out what they do. Deal() and Cancel() leave a request in
 * IdleAction, which UpdateIdle() carries out once the visitor stands.
 */
#include "src/features/orders/VisitorBehaviour.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "engine/assets/AnimationClip.h"
#include "engine/assets/Sprite.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/core/Wait.h"
#include "engine/scene/Animation.h"
#include "engine/scene/Animator.h"
#include "engine/scene/AnimatorOverrideController.h"
#include "engine/scene/MeshRenderer.h"
#include "engine/scene/SkeletonAnimation.h"
#include "engine/scene/SpriteRenderer.h"
#include "engine/scene/Transform.h"
#include "src/core/MainManager.h"
#include "src/core/Settings.h"
#include "src/core/TimeManager.h"
#include "src/core/UserInfo.h"
#include "src/farm/map/MapObjectBehaviour.h"
#include "src/farm/map/MapObjectsManager.h"
#include "src/farm/map/TerrainManager.h"
#include "src/farm/objects/BaseMapObjectBehaviour.h"
#include "src/farm/objects/MapObjectAnimatorController.h"
#include "src/farm/objects/SkeletonCullingBehaviour.h"
#include "src/farm/production/AnimalAge.h"
#include "src/farm/storage/StoragesManager.h"
#include "src/features/orders/OrdersHelpers.h"
#include "src/features/orders/VisitorAnimatorController.h"
#include "src/features/orders/VisitorUIBehaviour.h"
#include "src/features/tutorial/TutorialArrowUIBehaviour.h"
#include "src/features/tutorial/TutorialManager.h"
#include "src/net/ProfileManager.h"
#include "src/net/api/WWWManager.h"
#include "src/services/AudioManager.h"
#include "src/services/JSONUtilities.h"
#include "src/services/MainManagerAssetLoaders.h"
#include "src/services/MainManagerSprites.h"
#include "src/ui/hud/HudUIBehaviour.h"

using engine::Vector2Int;
using engine::Vector3;

// These names must match the parameters VisitorAnimatorController::Create() adds.
const int VisitorBehaviour::walkB = engine::Animator::StringToHash("walkB");
const int VisitorBehaviour::greetT = engine::Animator::StringToHash("greetT");
const int VisitorBehaviour::greetTypeI = engine::Animator::StringToHash("greetTypeI");
const int VisitorBehaviour::dealT = engine::Animator::StringToHash("dealT");

namespace {

using orders_helpers::kVisitorKind;

Vector2Int operator+(Vector2Int a, Vector2Int b) { return {a.x + b.x, a.y + b.y}; }
Vector2Int operator-(Vector2Int a, Vector2Int b) { return {a.x - b.x, a.y - b.y}; }

constexpr const char* kTag = "Visitor";
// Names of child objects a template may bring along. BindParts() and SetUpFigure() look for them
// first and make their own when none is found.
constexpr const char* kBubble = "Bubble";
constexpr const char* kReady = "Ready";
constexpr const char* kFigure = "Figure";
constexpr float kBubbleTapSeconds = 0.3f;
// The wait of a deal or refusal until the visitor has stood still this long.
constexpr float kPrepareToGoOut = 0.3f;
// Where the ready mark stands beside the bubble, on the side the visitor faces.
constexpr float kReadyMarkX = 0.0333333f;
// The made ready mark: over the top of the bubble's face, at a share of its size.
constexpr float kReadyMarkY = 1.5f;
constexpr float kReadyMarkScale = 0.6f;
// The made product icon: its height over the bubble's point when the bubble
// has no picture to measure, and the side it takes on the face (world units).
constexpr float kProductIconFaceY = 0.85f;
constexpr float kProductIconSide = 0.72f;
// Limits the random draws for a step or a place, so a crowded area ends the search instead of
// holding up the frame.
constexpr int kTries = 100;
// A stroll goes along the grid's axes; the way out also uses diagonal steps.
constexpr std::array<Vector2Int, 4> kOffsets = {Vector2Int{-1, 0}, Vector2Int{0, -1}, Vector2Int{1, 0},
                                               Vector2Int{0, 1}};

// Without loaded settings a default-made record is returned, so callers get a valid reference
// either way.
const VisitorBehaviour::Settings& VisitorSettings() {
    static const VisitorBehaviour::Settings none;
    return MainManager::settings ? MainManager::settings->visitors : none;
}

// Free for a step of someone walking past: no tile there, or a border tile
// nobody but this visitor holds.
bool FreeOrMissing(Vector2Int cell, std::uint64_t map_id) {
    const auto found = TerrainManager::m_Tiles.find(cell);
    if (found == TerrainManager::m_Tiles.end()) {
        return true;
    }
    const TileEntity& tile = found->second;
    return tile.isBorder && (tile.IsEmpty() || tile.HasMapId(map_id));
}

}  // namespace

// --- settings and greetings -------------------------------------------------------

Vector3 VisitorBehaviour::Settings::visitorsShowPosition() const {
    // Halves truncated towards zero, as an integer division does.
    const int x = (area_x_min + area_x_max) / 2;
    const int y = (appear_y + disappear_y) / 2;
    return TerrainManager::GetTile(Vector2Int{x, y}).position;
}

// The records are gathered apart and replace the old ones at the end. A node that is no object
// therefore leaves the dictionary empty.
void VisitorBehaviour::Info::InitInfoParams(const engine::JSONNode& visitorAnimations) {
    std::map<std::string, Info> records;
    if (visitorAnimations.IsObject()) {
        for (const auto& [name, entry] : visitorAnimations.Children()) {
            // The first record of a name wins.
            if (records.count(name) != 0) {
                continue;
            }
            Info record;
            record.name = name;
            const engine::JSONNode greet = entry["greet"];
            if (greet.IsArray()) {
                for (const auto& [unused, animation] : greet.Children()) {
                    AnimationInfo line;
                    line.name = JSONUtilities::GetStringFromJson(animation, "name", "");
                    line.probabilityInterval =
                        static_cast<float>(JSONUtilities::GetDoubleFromJson(animation, "prob", 0));
                    // Each greeting takes the stretch that starts where the previous one ended, so
                    // the running total is read before it is raised. Shares of 30 and 70 give 0 to
                    // 30 and 30 to 100, and they need not add up to 100.
                    line.minProbability = record.totalGreetProbability;
                    record.totalGreetProbability += line.probabilityInterval;
                    record.greetAnimationList.push_back(std::move(line));
                }
            }
            records.emplace(name, std::move(record));
        }
    }
    state.infoDict = std::move(records);
}

// Gives the 1-based number the animator's "greetTypeI" expects. With shares of 30 and 70, a draw
// of 45 falls into the second stretch and returns 2. With at most one greeting there is nothing to
// draw.
int VisitorBehaviour::Info::GetGreetAnimationType() const {
    if (greetAnimationList.size() <= 1) {
        return 0;
    }
    const float v = engine::Random::Range(0.f, totalGreetProbability);
    for (std::size_t i = 0; i < greetAnimationList.size(); ++i) {
        const AnimationInfo& line = greetAnimationList[i];
        if (line.minProbability <= v && v < line.minProbability + line.probabilityInterval) {
            return static_cast<int>(i) + 1;
        }
    }
    // Reached when the draw equals the total or when the stretches are all empty; 0 plays the
    // first greeting.
    return 0;
}

// Looks the record up once for each bound offer and remembers a miss as well. m_Info is a copy, so
// a later InitInfoParams() does not change a visitor already bound.
const VisitorBehaviour::Info* VisitorBehaviour::info() {
    if (!m_InfoLooked && m_Data) {
        m_InfoLooked = true;
        const auto found = state.infoDict.find(m_Data->name_id);
        if (found != state.infoDict.end()) {
            m_Info = found->second;
        }
    }
    return m_Info ? &*m_Info : nullptr;
}

// --- the offer -----------------------------------------------------------------

bool VisitorBehaviour::Data::isTutorial() const {
    // Missing user info counts as a tutorial not yet done, so visitor 1 is then the tutorial's.
    const auto& user = MainManager::myUserInfo;
    return server_id == 1 && !(user && user->visitor_tutorial);
}

std::vector<VisitorBehaviour::Data> VisitorBehaviour::Data::ParseArray(const engine::JSONNode& neighbors) {
    std::vector<Data> offers;
    if (!neighbors.IsObject()) {
        return offers;
    }
    const std::vector<std::string>& heroes = WWWManager::HERO_NAME_ID();
    for (const auto& [key, entry] : neighbors.Children()) {
        // The server id is the one digit at the key's second character.
        const int number = key.size() > 1 && key[1] >= '0' && key[1] <= '9' ? key[1] - '0' : 0;
        // A key without a digit in that place gives 0, which is below the valid range and is
        // skipped like a number past the end of the list.
        const bool named = number >= 1 && number <= static_cast<int>(heroes.size());
        if (!named) {
            engine::Log::Warning("visitor offer \"", key, "\" names no visitor; skipped");
            continue;
        }
        Data offer;
        offer.server_id = number;
        // The id counts from 1 and the list from 0, so id 3 takes heroes[2].
        offer.name_id = "visitor_" + heroes[static_cast<std::size_t>(number - 1)];
        offer.ts = JSONUtilities::GetDoubleFromJson(entry, "ts", 0);
        offer.xp = JSONUtilities::GetIntFromJson(entry, "offer_exp", 0);
        offer.product = MainManager::Item(entry, "sname", "amount");
        offer.cost = MainManager::Item("coins", JSONUtilities::GetIntFromJson(entry, "offer_cost", 0));
        offers.push_back(std::move(offer));
    }
    return offers;
}

// --- binding -------------------------------------------------------------------

MapObjectBehaviour* VisitorBehaviour::mapObjectBehaviour() const {
    return gameObject().GetComponent<MapObjectBehaviour>();
}

const VisitorBehaviour::Settings& VisitorBehaviour::settings() const { return VisitorSettings(); }

// 0 means there is no map object to ask; callers check for it before they unregister the visitor.
std::uint64_t VisitorBehaviour::mapId() const {
    const MapObjectBehaviour* own = mapObjectBehaviour();
    return own != nullptr && own->baseMapObjectBehaviour ? own->baseMapObjectBehaviour->map_id : 0;
}

Vector2Int VisitorBehaviour::bottom() const {
    const MapObjectBehaviour* own = mapObjectBehaviour();
    return own != nullptr ? own->bottomIndexes() : Vector2Int{};
}

// Binds an offer and builds the looks for it. Start() sets nothing up when no record was given. A
// second call looks up the new name's greetings but keeps the bubble parts already made.
void VisitorBehaviour::data(Data record) {
    m_Data = std::move(record);
    m_Info.reset();
    m_InfoLooked = false;
    BindParts();
    if (engine::SpriteRenderer* icon = productIcon.Get()) {
        // The picture comes before the fitting, because FitProductIcon() measures it.
        icon->SetSprite(MainManagerSprites::LoadSpriteIcon(m_Data->product.name_id, true));
        FitProductIcon();
    }
    CheckReady();

    MapObjectBehaviour* own = mapObjectBehaviour();
    BaseMapObjectBehaviour* base = own != nullptr ? own->baseMapObjectBehaviour.Get() : nullptr;
    if (base == nullptr) {
        return;
    }
    // Kept in the member because Animators() may later build a second controller, for the baked
    // animation, from the same list.
    std::vector<std::string>& greetings = m_Greetings;
    greetings.clear();
    if (const Info* record = info()) {
        for (const AnimationInfo& line : record->greetAnimationList) {
            greetings.push_back(line.name);
        }
    }
    // The presence of skeleton data under the visitor's name decides between the skeletal figure
    // and the animated picture.
    if (MainManagerAssetLoaders::LoadSkeletonDataAsset(m_Data->name_id, kVisitorKind, false)) {
        SetUpFigure(*base, greetings);
        return;
    }
    // Without a skeleton the object's own animator plays the clips of its
    // name, each moving the picture.
    engine::GameObject& root = base->gameObject();
    engine::Animator* own_animator = base->animator ? base->animator.Get() : root.GetComponent<engine::Animator>();
    if (own_animator == nullptr) {
        own_animator = root.AddComponent<engine::Animator>();
    }
    own_animator->SetRuntimeAnimatorController(VisitorAnimatorController::Create(greetings));
    base->animator = own_animator;
    animator = own_animator;
    std::vector<std::string> clips = {VisitorAnimatorController::IDLE, VisitorAnimatorController::WALK,
                                      VisitorAnimatorController::DEAL};
    // Goes through GreetingClips() so that the clips asked for carry the same names as the
    // controller's greeting states, including the default one.
    for (const std::string& clip : VisitorAnimatorController::GreetingClips(greetings)) {
        clips.push_back(clip);
    }
    own->LoadAnimations(false, AnimalAge::None, {}, std::move(clips));
}

void VisitorBehaviour::SetUpFigure(BaseMapObjectBehaviour& base, const std::vector<std::string>& greetings) {
    // The figure and its animator, the template's when it has them; then
    // the set-up every skeletal map object goes through: the baked
    // animation when there is one, the skeleton's data and clips, the mask
    // image that keeps the hidden picture's outline for taps.
    engine::GameObject* figure = base.skeletonAnimation ? &base.skeletonAnimation->gameObject()
                                                        : base.gameObject().FindChild(kFigure);
    if (figure == nullptr) {
        figure = base.gameObject().CreateChild(kFigure);
    }
    auto* player = figure->GetComponent<engine::SkeletonAnimation>();
    if (player == nullptr) {
        player = figure->AddComponent<engine::SkeletonAnimation>();
    }
    if (figure->GetComponent<engine::MeshRenderer>() == nullptr) {
        figure->AddComponent<engine::MeshRenderer>();
    }
    player->SetInitialSkinName("head_big");
    auto* figureAnimator = figure->GetComponent<engine::Animator>();
    if (figureAnimator == nullptr) {
        figureAnimator = figure->AddComponent<engine::Animator>();
    }
    figureAnimator->SetRuntimeAnimatorController(VisitorAnimatorController::Create(greetings));
    // The references and the flag are set before InitializeSkeletonAnimation(), so the shared
    // set-up works on the figure found or made here.
    skeleton = player;
    animator = figureAnimator;
    base.skeletonAnimation = player;
    base.animatorFromSkeletonAsset = figureAnimator;
    base.animator = figureAnimator;
    base.hideSpriteBySpineAnimation = true;
    base.InitializeSkeletonAnimation();
}

void VisitorBehaviour::BindParts() {
    MapObjectBehaviour* own = mapObjectBehaviour();
    BaseMapObjectBehaviour* base = own != nullptr ? own->baseMapObjectBehaviour.Get() : nullptr;
    if (base == nullptr) {
        return;
    }
    engine::GameObject& root = base->gameObject();
    // The bubble is stored near the end of this method, so finding it here means the parts are
    // complete and the work is not repeated.
    if (productBubble) {
        return;
    }
    // The template may carry the bubble and the mark; one without them gets plain ones.
    engine::GameObject* bubble = root.FindChild(kBubble);
    if (bubble == nullptr) {
        bubble = root.CreateChild(kBubble);
        engine::Transform::Of(*bubble)->SetLocalPosition({0.f, 1.35f, -0.01f});
    }
    auto* disc = bubble->GetComponent<engine::SpriteRenderer>();
    if (disc == nullptr) {
        disc = bubble->AddComponent<engine::SpriteRenderer>();
    }
    if (!disc->sprite()) {
        disc->SetSprite(MainManagerSprites::LoadSpriteBase("shield", "Map", true));
    }
    engine::GameObject* icon = bubble->FindChild("Icon");
    if (icon == nullptr) {
        icon = bubble->CreateChild("Icon");
        // In the middle of the bubble's face, sized to it once the goods are known.
        float faceY = kProductIconFaceY;
        if (disc->sprite()) {
            // The bubble's own point need not be the middle of its picture, so the height is taken
            // from the drawn bounds. A picture centred 0.6 above the point puts the icon at 0.7.
            faceY = disc->bounds().center.y - engine::Transform::Of(*bubble)->position().y + 0.1f;
        }
        engine::Transform::Of(*icon)->SetLocalPosition({0.f, faceY, -0.01f});
        // Set just for an icon made here; one from the template keeps its own scale.
        m_FitProductIcon = true;
    }
    productIcon = icon->GetComponent<engine::SpriteRenderer>();
    if (!productIcon) {
        productIcon = icon->AddComponent<engine::SpriteRenderer>();
    }
    engine::GameObject* mark = root.FindChild(kReady);
    if (mark == nullptr) {
        // A small badge on the bubble's rim, leaving the goods in view.
        mark = bubble->CreateChild(kReady);
        engine::Transform* at = engine::Transform::Of(*mark);
        at->SetLocalPosition({kReadyMarkX, kReadyMarkY, -0.02f});
        at->SetLocalScale({kReadyMarkScale, kReadyMarkScale, 1.f});
    }
    auto* tick = mark->GetComponent<engine::SpriteRenderer>();
    if (tick == nullptr) {
        tick = mark->AddComponent<engine::SpriteRenderer>();
    }
    if (!tick->sprite()) {
        tick->SetSprite(MainManagerSprites::LoadSpriteBase("visitor_ready", "Map", true));
    }
    // Within the layer the bubble lies at the back, the tick in front and the goods between them.
    // Inactive children are included. A mark that is not under the bubble keeps its own sorting.
    for (engine::SpriteRenderer* sprite : bubble->GetComponentsInChildren<engine::SpriteRenderer>(true)) {
        sprite->SetSortingLayerName("Sky");
        sprite->SetSortingOrder(sprite == disc ? 0 : (sprite == tick ? 2 : 1));
    }
    // The bubble's tap clip: the template's when it has one.
    auto* clip = bubble->GetComponent<engine::Animation>();
    if (clip == nullptr) {
        clip = bubble->AddComponent<engine::Animation>();
    }
    if (!clip->HasClip(bubbleTapClip)) {
        clip->AddClip(bubbleTapClip, kBubbleTapSeconds);
    }
    clip->SetClip(bubbleTapClip);
    productBubbleAnimation = clip;
    productBubble = bubble;
    readyMark = mark;
    // Both start hidden. canDeal(true) shows the bubble, and CheckReady() decides about the mark.
    bubble->SetActive(false);
    mark->SetActive(false);
}

// --- start ---------------------------------------------------------------------

void VisitorBehaviour::Start() {
    // CheckReady() refreshes the visitor window only once this is set, so binding an offer before
    // the start leaves the window alone.
    m_Started = true;
    if (!m_Data) {
        return;
    }
    // The integer Range() leaves out its upper bound, so the last index drawn is size() - 1.
    greetingsString = GreetingsStringList[static_cast<std::size_t>(
        engine::Random::Range(0, static_cast<int>(GreetingsStringList.size())))];
    DrawIdleTime();
    // Closed to taps until the visitor has reached its place.
    canDeal(false);
    if (MainManager* main = MainManager::Singleton()) {
        // The callbacks hold a Ref and ask it each time, so a call that comes after the visitor is
        // gone does nothing. Added and taken goods are both followed, since either can change
        // whether the offer can be met.
        const engine::Ref<VisitorBehaviour> self(this);
        const auto follow = [self](const std::string& name, int count) {
            if (VisitorBehaviour* visitor = self.Get()) {
                visitor->CheckReady(name, count);
            }
        };
        m_GoodsAdded = main->OnInventoryAdded.Subscribe(follow);
        m_GoodsTaken = main->OnInventoryTaken.Subscribe(follow);
    }
    if (MapObjectBehaviour* own = mapObjectBehaviour()) {
        if (BaseMapObjectBehaviour* base = own->baseMapObjectBehaviour.Get()) {
            const engine::Ref<VisitorBehaviour> self(this);
            m_Hover = base->OnMouseEnterAction.Subscribe([self] {
                if (VisitorBehaviour* visitor = self.Get()) {
                    visitor->ReplayBubble();
                }
            });
        }
    }
    if (engine::SkeletonAnimation* figure = skeleton.Get()) {
        MapObjectBehaviour* own = mapObjectBehaviour();
        BaseMapObjectBehaviour* base = own != nullptr ? own->baseMapObjectBehaviour.Get() : nullptr;
        if (base != nullptr) {
            // The live figure is switched off when a baked animation shows in its place.
            figure->gameObject().SetActive(!base->bakedSpineAnimation);
            engine::MeshRenderer* mesh = figure->gameObject().GetComponent<engine::MeshRenderer>();
            if (mesh != nullptr && base->spriteRenderer) {
                mesh->SetSortingLayerName(base->spriteRenderer->sortingLayerName());
            }
        }
    }
    // Called for its side effect: it adds the culling component to a baked animation that has
    // none.
    BakedCulling();
    if (TimeManager* clock = TimeManager::Singleton()) {
        const engine::Ref<VisitorBehaviour> self(this);
        m_Unpause = clock->ApplicationUnpausedAction.Subscribe([self](double paused) {
            if (VisitorBehaviour* visitor = self.Get()) {
                visitor->OnUnpaused(paused);
            }
        });
    }
    const Settings& s = settings();
    if (m_Data->isTutorial()) {
        // The target is the tile the visitor is put on, and it lies in the entry row. The Appear
        // branch can therefore open the deal and start the tutorial without a walk.
        const Vector2Int place{s.appear_x_tutorial, s.appear_y + 1};
        PutOn(place);
        HoldTarget(place);
        SetWalking(true);
        if (engine::GameObject* mark = readyMark.Get()) {
            mark->SetActive(true);
        }
        m_State = State::Appear;
        return;
    }
    // The visitor is put straight on a place in the area and can deal at once, with no entry walk.
    if (isShowImmediately) {
        if (const std::optional<Vector2Int> place = ChoosePlace()) {
            PutOn(*place);
            canDeal(true);
            StopBase();
            return;
        }
        // The area is full: it walks in as the others do.
        isShowImmediately = false;
    }
    m_State = State::AppearWorld;
    // This first stretch moves the transform alone: no tile is held and bottom() stays as it was.
    // EntrySearch() then chooses the next tile from bottom().
    const Vector2Int target = bottom() + Vector2Int{1, 1};
    m_WorldTarget = TerrainManager::GetTile(target).position;
    Face({-1, 0});
    SetWalking(true);
}

// Empty handles end the subscriptions.
void VisitorBehaviour::OnDestroy() {
    m_GoodsAdded = {};
    m_GoodsTaken = {};
    m_Unpause = {};
    m_Hover = {};
}

void VisitorBehaviour::FitProductIcon() {
    engine::SpriteRenderer* icon = productIcon.Get();
    // The size test is written as "not greater than zero" so that it turns away a NaN too.
    if (!m_FitProductIcon || icon == nullptr || !icon->sprite() || !(icon->sprite()->pixelsPerUnit > 0.f)) {
        return;
    }
    // Icons come at their own sizes; the bubble shows each across the same
    // share of its face.
    const engine::Sprite& picture = *icon->sprite();
    const float side = std::max(picture.rect.width, picture.rect.height) / picture.pixelsPerUnit;
    if (!(side > 0.f) || !std::isfinite(side)) {
        return;
    }
    // A picture of 144 by 96 pixels at 100 pixels per unit has a longer side of 1.44, which gives
    // a scale of 0.72 / 1.44 = 0.5.
    const float scale = kProductIconSide / side;
    engine::Transform* at = engine::Transform::Of(icon->gameObject());
    // The sign keeps the way the figure faces.
    at->SetLocalScale({std::copysign(scale, at->localScale().x), scale, 1.f});
}

void VisitorBehaviour::ReplayBubble() {
    if (engine::Animation* clip = productBubbleAnimation.Get()) {
        clip->Play(bubbleTapClip);
    }
}

// Drawn anew after every pause, so visitors that came together do not keep acting in step.
void VisitorBehaviour::DrawIdleTime() {
    const Settings& s = settings();
    m_IdleTime = engine::Random::Range(s.idle_time_min, s.idle_time_max);
}

// --- places and steps ------------------------------------------------------------

bool VisitorBehaviour::IsFree(Vector2Int tile) const {
    const MapObjectBehaviour* own = mapObjectBehaviour();
    const Vector2Int size = own != nullptr ? own->size() : Vector2Int{1, 1};
    return TerrainManager::IsEmptyOrOwn_ForBorder(tile, size, mapId(), false);
}

bool VisitorBehaviour::IsSomeoneNear(Vector2Int tile, Vector2Int offset) const {
    // The block of cells around one step further on, without its far row:
    // someone standing there would be in the way of the next steps.
    const Vector2Int c = tile + offset;
    // The step turned sideways; it reaches the two corners of the far row. From tile (5, 5) with
    // offset (1, 0) the centre is (6, 5), the cells (7, 4), (7, 5) and (7, 6) are left out, and
    // the six with x 5 or 6 are checked.
    const Vector2Int side{offset.y, offset.x};
    const std::uint64_t own = mapId();
    for (int dx = -1; dx <= 1; ++dx) {
        for (int dy = -1; dy <= 1; ++dy) {
            const Vector2Int cell = c + Vector2Int{dx, dy};
            const Vector2Int far = c + offset;
            if (cell == far || cell == far + side || cell == far - side) {
                continue;
            }
            if (!FreeOrMissing(cell, own)) {
                return true;
            }
        }
    }
    return false;
}

// A success notes the tile and the direction but marks nothing on the terrain; HoldTarget() does
// that when the walk really starts.
bool VisitorBehaviour::FindRandomStep() {
    const Vector2Int from = bottom();
    for (int i = 0; i < kTries; ++i) {
        const Vector2Int offset = kOffsets[static_cast<std::size_t>(engine::Random::Range(0, 4))];
        const Vector2Int tile = from + offset;
        if (MapObjectsManager::IsInVisitorsArea(tile) && IsFree(tile) && !IsSomeoneNear(tile, offset)) {
            walkingTargetTile = tile;
            m_RandomWalkOffset = offset;
            return true;
        }
    }
    return false;
}

std::optional<Vector2Int> VisitorBehaviour::ChoosePlace() const {
    const Settings& s = settings();
    // Asks for a free tile with free neighbours, so visitors do not appear packed together.
    // Neighbours outside the area are not counted against it.
    const auto roomy = [this](Vector2Int tile) {
        if (!MapObjectsManager::IsInVisitorsArea(tile) || !IsFree(tile)) {
            return false;
        }
        for (int dx = -1; dx <= 1; ++dx) {
            for (int dy = -1; dy <= 1; ++dy) {
                const Vector2Int near = tile + Vector2Int{dx, dy};
                if ((dx != 0 || dy != 0) && MapObjectsManager::IsInVisitorsArea(near) && !IsFree(near)) {
                    return false;
                }
            }
        }
        return true;
    };
    for (int i = 0; i < kTries; ++i) {
        // The + 1 makes area_x_max itself a possible column. The rows run from appear_y + 1 to
        // disappear_y - 1, the same ones the scan below covers: 11 to 14 for an appear_y of 10 and
        // a disappear_y of 15.
        const Vector2Int tile{engine::Random::Range(s.area_x_min, s.area_x_max + 1),
                              engine::Random::Range(s.appear_y + 1, s.disappear_y)};
        if (roomy(tile)) {
            return tile;
        }
    }
    // No roomy place drawn: any free tile of the area rather than someone
    // else's; none at all, and the visitor walks in.
    for (int y = s.appear_y + 1; y < s.disappear_y; ++y) {
        for (int x = s.area_x_min; x <= s.area_x_max; ++x) {
            if (IsFree({x, y})) {
                return Vector2Int{x, y};
            }
        }
    }
    return std::nullopt;
}

void VisitorBehaviour::PutOn(Vector2Int tile) {
    if (MapObjectBehaviour* own = mapObjectBehaviour()) {
        own->bottomIndexes(tile);
    }
}

// Marks the next tile before the visitor gets there, so that nobody else chooses it in the
// meantime.
void VisitorBehaviour::HoldTarget(Vector2Int tile) {
    MapObjectBehaviour* own = mapObjectBehaviour();
    // An earlier target is released unless it is the new one or the tile the visitor stands on,
    // whose mark is still needed.
    if (walkingTargetTile && *walkingTargetTile != tile && own != nullptr && *walkingTargetTile != own->bottomIndexes()) {
        TerrainManager::RemoveMapId(*walkingTargetTile, own->size(), mapId());
    }
    walkingTargetTile = tile;
    if (own != nullptr) {
        TerrainManager::MarkMapId(tile, own->size(), mapId());
    }
}

void VisitorBehaviour::Face(Vector2Int step) {
    const bool mirrored = MapObjectBehaviour::Rotation(step);
    if (MapObjectBehaviour* own = mapObjectBehaviour()) {
        own->isRotated(mirrored);
    }
    // The whole figure turns; the product keeps reading the right way round.
    if (engine::SpriteRenderer* icon = productIcon.Get()) {
        engine::Transform* at = engine::Transform::Of(icon->gameObject());
        const Vector3 scale = at->localScale();
        // The absolute value makes repeated calls for the same side give the same result; flipping
        // the present sign would turn the picture over at each step.
        at->SetLocalScale({mirrored ? -std::abs(scale.x) : std::abs(scale.x), scale.y, scale.z});
    }
    if (engine::GameObject* mark = readyMark.Get()) {
        engine::Transform* at = engine::Transform::Of(*mark);
        const Vector3 position = at->localPosition();
        at->SetLocalPosition({mirrored ? -kReadyMarkX : kReadyMarkX, position.y, position.z});
    }
}

void VisitorBehaviour::SetWalking(bool walking) {
    for (engine::Animator* a : Animators()) {
        a->SetBool(walkB, walking);
    }
}

std::vector<engine::Animator*> VisitorBehaviour::Animators() {
    std::vector<engine::Animator*> all;
    if (engine::Animator* own = animator.Get()) {
        all.push_back(own);
    }
    // A baked animation shows in the live skeleton's place and plays what
    // the visitor's animator is told.
    const MapObjectBehaviour* mapObject = mapObjectBehaviour();
    BaseMapObjectBehaviour* base = mapObject != nullptr ? mapObject->baseMapObjectBehaviour.Get() : nullptr;
    engine::Animator* baked = base != nullptr ? base->bakedSpineAnimationAnimator.Get() : nullptr;
    if (baked != nullptr && baked != animator.Get()) {
        // Tested at each call but done once: afterwards the baked animator carries the visitor's
        // controller and no longer the shared one.
        if (baked->runtimeAnimatorController() == MapObjectAnimatorController::Shared() ||
            !baked->runtimeAnimatorController()) {
            baked->SetRuntimeAnimatorController(VisitorAnimatorController::Create(m_Greetings));
        }
        all.push_back(baked);
    }
    return all;
}

// Null means there is no baked animation; otherwise the component is found or added.
SkeletonCullingBehaviour* VisitorBehaviour::BakedCulling() const {
    const MapObjectBehaviour* own = mapObjectBehaviour();
    const BaseMapObjectBehaviour* base = own != nullptr ? own->baseMapObjectBehaviour.Get() : nullptr;
    engine::GameObject* baked = base != nullptr ? base->bakedSpineAnimation.Get() : nullptr;
    if (baked == nullptr) {
        return nullptr;
    }
    auto* culling = baked->GetComponent<SkeletonCullingBehaviour>();
    return culling != nullptr ? culling : baked->AddComponent<SkeletonCullingBehaviour>();
}

// The skeleton's animation counts first, then the clip in the animator's "deal" slot. With neither
// the result is 0, and LeaveAfterDeal() waits a single frame.
float VisitorBehaviour::DealClipLength() const {
    if (const engine::SkeletonAnimation* player = skeleton.Get(); player != nullptr && player->skeletonDataAsset()) {
        // Keeps a negative duration from reaching the wait.
        return std::max(0.f, player->skeletonDataAsset()->AnimationDuration("deal"));
    }
    const MapObjectBehaviour* own = mapObjectBehaviour();
    BaseMapObjectBehaviour* base = own != nullptr ? own->baseMapObjectBehaviour.Get() : nullptr;
    if (base != nullptr) {
        if (const auto over = base->animatorOverrideController()) {
            const auto found = over->slots()->find("deal");
            if (found != over->slots()->end() && found->second) {
                return found->second->length;
            }
        }
    }
    return 0.f;
}

// --- readiness and taps -----------------------------------------------------------

bool VisitorBehaviour::canDeal() const {
    const MapObjectBehaviour* own = mapObjectBehaviour();
    return own != nullptr && own->baseMapObjectBehaviour && own->baseMapObjectBehaviour->isInteractable();
}

void VisitorBehaviour::canDeal(bool value) {
    MapObjectBehaviour* own = mapObjectBehaviour();
    BaseMapObjectBehaviour* base = own != nullptr ? own->baseMapObjectBehaviour.Get() : nullptr;
    if (base != nullptr) {
        // During a tutorial an object is opened through the tutorial's list of enabled colliders,
        // and closing it takes it off that list again.
        if (!TutorialManager::m_IsTutorial()) {
            base->isInteractable(value);
        } else if (value) {
            TutorialManager::AddEnabledCollider(base->gameObject());
        } else {
            base->isInteractable(false);
            TutorialManager::RemoveEnabledCollider(base->gameObject());
        }
    }
    if (engine::GameObject* bubble = productBubble.Get()) {
        bubble->SetActive(value);
    }
    // Comes after the bubble is switched, because the mark's visibility depends on it.
    CheckReady();
}

// Takes the shape of the inventory events but ignores their arguments and asks the storage afresh,
// so it can also be called without any.
void VisitorBehaviour::CheckReady(const std::string& /*name*/, int /*count*/) {
    isGoodsEnough = m_Data && !m_Data->product.name_id.empty() &&
                    StoragesManager::HasItem(m_Data->product.name_id, m_Data->product.amount());
    const engine::GameObject* bubble = productBubble.Get();
    if (engine::GameObject* mark = readyMark.Get()) {
        // The mark needs its own test of the bubble, since a template's mark may not be a child
        // that is hidden with it.
        const bool shown = isGoodsEnough && bubble != nullptr && bubble->activeSelf();
        if (mark->activeSelf() != shown) {
            mark->SetActive(shown);
        }
    }
    if (m_Started) {
        VisitorUIBehaviour::UpdateValues(this);
    }
}

// --- the frame -----------------------------------------------------------------

bool VisitorBehaviour::WalkTowards(Vector3 point) {
    MapObjectBehaviour* own = mapObjectBehaviour();
    BaseMapObjectBehaviour* base = own != nullptr ? own->baseMapObjectBehaviour.Get() : nullptr;
    if (base == nullptr) {
        return false;
    }
    // The whole object moves: its root holds the base component.
    engine::Transform* at = engine::Transform::Of(base->gameObject());
    const Vector3 next =
        Vector3::MoveTowards(at->position(), point, settings().speed * static_cast<float>(engine::Time::deltaTime()));
    at->SetPosition(next);
    // MoveTowards does not overshoot and returns the point itself once it is within reach, so the
    // exact comparison works. With a step of 0.1 and 0.04 left, next is the point.
    return next == point;
}

// No target counts as having arrived. The grid place changes at the end of the step, not at its
// start.
bool VisitorBehaviour::ArriveAtTarget() {
    if (!walkingTargetTile) {
        return true;
    }
    const Vector2Int target = *walkingTargetTile;
    if (!WalkTowards(TerrainManager::GetTile(target).position)) {
        return false;
    }
    PutOn(target);
    // Cleared once the visitor stands there, so the next HoldTarget() has no old target to
    // release.
    walkingTargetTile.reset();
    return true;
}

void VisitorBehaviour::Update() {
    if (!m_Data || !m_Started) {
        return;
    }
    const Settings& s = settings();
    switch (m_State) {
        case State::AppearWorld:
            if (WalkTowards(m_WorldTarget)) {
                StartSearch(EntrySearch());
            }
            break;
        // A routine is in charge in these two states, and Update() waits until it sets another.
        case State::Search:
        case State::Deal:
            break;
        case State::Appear:
            if (!ArriveAtTarget()) {
                break;
            }
            // Until the entry row is reached the way is chosen tile by tile, one search after each
            // step.
            if (bottom().y != s.appear_y + 1) {
                StartSearch(EntrySearch());
                break;
            }
            canDeal(true);
            StopBase();
            if (m_Data->isTutorial()) {
                // canDeal(true) has just run CheckReady(), which hides the mark while goods are
                // short. The tutorial's visitor shows it all the same.
                if (engine::GameObject* mark = readyMark.Get()) {
                    mark->SetActive(true);
                }
                TutorialManager::StartTutorial(TutorialManager::VisitorTutorial(*this),
                                               TutorialManager::TutorialType::NoType);
            }
            break;
        case State::Idle:
            UpdateIdle();
            break;
        case State::Walk: {
            if (!ArriveAtTarget()) {
                break;
            }
            // A stroll keeps its first direction and ends when its length is used up or the way
            // ahead is not free.
            const Vector2Int next = bottom() + m_RandomWalkOffset;
            if (m_RandomWalkDistance > 0 && MapObjectsManager::IsInVisitorsArea(next) && IsFree(next) &&
                !IsSomeoneNear(next, m_RandomWalkOffset)) {
                HoldTarget(next);
                --m_RandomWalkDistance;
            } else {
                state.walkEndTime = TimeManager::time();
                StopBase();
            }
            break;
        }
        case State::Disappear: {
            if (!ArriveAtTarget()) {
                break;
            }
            const Vector2Int at = bottom();
            // Here the walk through the area is over: the visitor is in the area's last column, or
            // in the top row at or past the tutorial's column.
            if (at.x == s.area_x_max || (at.x >= s.appear_x_tutorial && at.y == s.disappear_y)) {
                StartSearch(RoadSearch());
            } else {
                StartSearch(LeavingSearch());
            }
            break;
        }
        case State::DisappearToRoad: {
            if (!ArriveAtTarget()) {
                break;
            }
            // This is the row RoadSearch() makes for; from there the visitor leaves the grid.
            if (bottom().y != s.disappear_y - 1) {
                StartSearch(RoadSearch());
                break;
            }
            m_State = State::DisappearWorld;
            MapObjectBehaviour* own = mapObjectBehaviour();
            const float depth = own != nullptr ? own->parentPosition().z : 0.f;
            m_WorldTarget = s.GetworldPosition(depth);
            if (own != nullptr) {
                // Off the grid now: its tiles are free for the next visitor.
                own->UnmarkMapId();
            }
            break;
        }
        case State::DisappearWorld:
            if (WalkTowards(m_WorldTarget)) {
                RemoveFromMap();
            }
            break;
    }
}

void VisitorBehaviour::UpdateIdle() {
    const float dt = static_cast<float>(engine::Time::deltaTime());
    // A pending deal or refusal comes before strolling and greeting. Since this runs in the Idle
    // state, a request made during a stroll waits until that has ended.
    if (IdleAction != Action::None) {
        m_PrepareToGoOutTimer += dt;
        if (m_PrepareToGoOutTimer > kPrepareToGoOut) {
            const Action action = IdleAction;
            // Cleared before the action runs, so it is carried out once.
            IdleAction = Action::None;
            if (action == Action::Deal) {
                RunDeal();
            } else {
                StartLeaving();
            }
        }
        return;
    }
    m_IdleTimer += dt;
    if (m_IdleTimer <= m_IdleTime) {
        return;
    }
    // The timer starts over whatever is decided below, so a visitor that can do nothing now tries
    // again after a newly drawn pause.
    m_IdleTimer = 0.f;
    DrawIdleTime();
    if (PointedAt()) {
        // The pointer stands beside the visitor: it neither walks off from
        // under it nor greets until the pointer is gone.
        return;
    }
    const Settings& s = settings();
    const double now = TimeManager::time();
    const float v = engine::Random::value();
    MapObjectsManager* manager = MapObjectsManager::Singleton();
    // The order of these tests counts. FindRandomStep() writes the target and RegisterWalking()
    // acts on the manager, so the cheap time tests come first and the registration follows the
    // draw. With a greet_probability of 30, a draw under 0.3 goes to the greeting below, as does a
    // failure of the other tests.
    const bool walk = state.walkStartTime <= now - s.walk_start_time_min &&
                      state.walkEndTime <= now - s.walk_end_time_min && FindRandomStep() &&
                      v >= static_cast<float>(s.greet_probability) / 100.f && manager != nullptr &&
                      manager->RegisterWalking(mapId(), kTag) && !TutorialManager::m_IsTutorial();
    if (walk) {
        // The first tile is held just below, so one is taken off: a draw of 3 leaves 2 further
        // steps for the Walk state.
        m_RandomWalkDistance = engine::Random::Range(s.walk_distance_min, s.walk_distance_max) - 1;
        Face(m_RandomWalkOffset);
        HoldTarget(*walkingTargetTile);
        m_State = State::Walk;
        // Shared by the visitors, so this start also holds back the others for
        // walk_start_time_min.
        state.walkStartTime = now;
        SetWalking(true);
        return;
    }
    if (state.greetTime <= now - s.greet_time_min) {
        // Noted before the view is checked, so the turn is used up even when the figure is out of
        // view.
        state.greetTime = now;
        const Info* record = info();
        const int variant = record != nullptr ? record->GetGreetAnimationType() : 0;
        // Nobody sees a greeting of a figure out of view: its animator is
        // not told, so it does not start one when the figure comes back.
        const SkeletonCullingBehaviour* culling = BakedCulling();
        const bool culled =
            culling != nullptr && culling->cullState() == SkeletonCullingBehaviour::CullState::Invisible;
        for (engine::Animator* a : culled ? std::vector<engine::Animator*>{} : Animators()) {
            // The greeting transitions need the trigger and the number together, so both are set
            // before the animator moves on.
            a->SetTrigger(greetT);
            a->SetInteger(greetTypeI, variant);
        }
    }
}

bool VisitorBehaviour::PointedAt() const {
    const HudUIBehaviour* hud = HudUIBehaviour::Current();
    const TutorialArrowUIBehaviour* arrow = hud != nullptr ? hud->tutorialArrowUI.Get() : nullptr;
    engine::GameObject* pointed = arrow != nullptr ? arrow->target.Get() : nullptr;
    if (pointed == nullptr) {
        return false;
    }
    // The arrow may point at the visitor itself or at an object that holds it; inactive children
    // are searched as well.
    return pointed == &gameObject() || pointed->GetComponentInChildren<VisitorBehaviour>(true) == this;
}

// The common end of an entry and of a stroll. It gives up the registration a stroll took, and is
// also called when none was taken.
void VisitorBehaviour::StopBase() {
    isShowImmediately = false;
    m_State = State::Idle;
    for (engine::Animator* a : Animators()) {
        a->SetBool(walkB, false);
    }
    if (MapObjectsManager* manager = MapObjectsManager::Singleton(); manager != nullptr && mapId() != 0) {
        manager->UnregisterWalking(mapId(), kTag);
    }
}

// --- searches ------------------------------------------------------------------

void VisitorBehaviour::StartSearch(engine::Routine routine) {
    // Set before the routine starts, because a search that finds a tile on its first try sets a
    // walking state itself, and that must stand.
    m_State = State::Search;
    for (engine::Animator* a : Animators()) {
        a->SetBool(walkB, false);
    }
    // m_Search is shared by the searches and the wait after a deal, so one of them runs at a time.
    // When LeaveAfterDeal() leads here the handle is its own, and it has nothing left to do after
    // this call.
    if (m_Search.IsValid()) {
        StopRoutine(m_Search);
    }
    m_Search = StartRoutine(std::move(routine));
}

engine::Routine VisitorBehaviour::WaitSearch() {
    const float delay = settings().pathfinding_delay;
    if (delay > 0.f) {
        co_await engine::WaitForSeconds(delay);
    } else {
        // Never two tries in one frame: the way can only clear between frames.
        co_await engine::NextFrame();
    }
}

// Leads left to the area's columns and then up. A tile blocked above adds to m_AppearStepsAdd, and
// the visitor goes further left until that is used up. With an increase of 4 and a decrease of 2,
// the steps to the left leave 4, 2 and 0, and then it goes up. In the leftmost column it goes up
// whenever it can.
engine::Routine VisitorBehaviour::EntrySearch() {
    const Settings& s = settings();
    while (true) {
        const Vector2Int at = bottom();
        const bool reachedStart = at.x <= s.area_x_max;
        const bool reachedEnd = at.x == s.area_x_min;
        int change = 0;
        std::optional<Vector2Int> chosen;
        if (reachedStart) {
            const Vector2Int above = at + Vector2Int{0, 1};
            if (IsFree(above)) {
                if (m_AppearStepsAdd != 0) {
                    change = -s.appear_add_dec;
                }
                if (m_AppearStepsAdd == 0 || reachedEnd) {
                    chosen = above;
                }
            } else {
                change = s.appear_add_inc;
            }
        }
        if (!chosen && !reachedEnd) {
            const Vector2Int left = at + Vector2Int{-1, 0};
            if (IsFree(left)) {
                chosen = left;
            }
        }
        if (chosen) {
            // Changed only when a step is made, so rounds spent waiting do not pile up. The inner
            // max keeps the upper bound from falling below the lower one, which std::clamp does
            // not allow.
            m_AppearStepsAdd = std::clamp(m_AppearStepsAdd + change, 0, std::max(0, s.appear_add_limit));
            Face(*chosen - at);
            HoldTarget(*chosen);
            SetWalking(true);
            m_State = State::Appear;
            co_return;
        }
        co_await WaitSearch();
    }
}

// Prefers the diagonal up and right until the top row, and otherwise goes straight right. From (4,
// 6) it tries (5, 7) and then (5, 6), and waits when neither is free.
engine::Routine VisitorBehaviour::LeavingSearch() {
    const Settings& s = settings();
    while (true) {
        const Vector2Int at = bottom();
        std::optional<Vector2Int> chosen;
        const Vector2Int upRight = at + Vector2Int{1, 1};
        if (at.y != s.disappear_y && IsFree(upRight)) {
            chosen = upRight;
        } else if (const Vector2Int right = at + Vector2Int{1, 0}; IsFree(right)) {
            chosen = right;
        }
        if (chosen) {
            Face(*chosen - at);
            HoldTarget(*chosen);
            SetWalking(true);
            m_State = State::Disappear;
            co_return;
        }
        co_await WaitSearch();
    }
}

// Leads to the row below disappear_y, one column to the right at each step. With a disappear_y of
// 20 the row is 19, and a visitor at (7, 20) tries (8, 19) first, then (8, 20). One already in
// that row still takes a step right, since Update() tests the row after a step.
engine::Routine VisitorBehaviour::RoadSearch() {
    const Settings& s = settings();
    const int finish = s.disappear_y - 1;
    while (true) {
        const Vector2Int at = bottom();
        std::optional<Vector2Int> chosen;
        if (at.y != finish) {
            const Vector2Int towards = at + Vector2Int{1, at.y < finish ? 1 : -1};
            if (IsFree(towards)) {
                chosen = towards;
            }
        }
        if (!chosen) {
            if (const Vector2Int right = at + Vector2Int{1, 0}; IsFree(right)) {
                chosen = right;
            }
        }
        if (chosen) {
            Face(*chosen - at);
            HoldTarget(*chosen);
            SetWalking(true);
            m_State = State::DisappearToRoad;
            co_return;
        }
        co_await WaitSearch();
    }
}

// --- deal, refusal, leaving ---------------------------------------------------------

void VisitorBehaviour::Deal(bool bought) {
    // Closes the visitor to taps first, so the same offer is not taken twice while the request
    // waits.
    canDeal(false);
    m_PrepareToGoOutTimer = 0.f;
    // Ends a stroll at its next tile, so the request does not wait for the full distance.
    m_RandomWalkDistance = 0;
    // Noted now, because the tutorial may have moved on by the time RunDeal() reports the deal.
    m_DealInTutorial = TutorialManager::m_IsTutorial();
    m_Bought = bought;
    IdleAction = Action::Deal;
}

void VisitorBehaviour::Cancel() {
    canDeal(false);
    m_RandomWalkDistance = 0;
    IdleAction = Action::Leave;
    m_PrepareToGoOutTimer = 0.f;
    if (m_Data) {
        // A refusal is reported at once, while a deal is reported when RunDeal() carries it out.
        WWWManager::Singleton().Cancel_Visitor(m_Data->name_id, m_Data->server_id);
    }
}

void VisitorBehaviour::RunDeal() {
    if (!m_Data) {
        return;
    }
    // Works on a copy, so a change of m_Data during the calls below would not alter the offer
    // being settled.
    const Data offer = *m_Data;
    if (!offer.product.name_id.empty()) {
        ProfileManager::TakeItem(offer.product);
    }
    const MapObjectBehaviour* own = mapObjectBehaviour();
    const Vector3 from = own != nullptr ? own->parentPosition() : Vector3{};
    std::vector<MainManager::Item> pay;
    // An offer without a price sends no coin icon; the experience is passed on separately.
    if (offer.cost.amount() > 0) {
        pay.push_back(offer.cost);
    }
    MapObjectsManager::AddMovingIcons(from, offer.xp, pay, 0);
    WWWManager::Singleton().Deal_Visitor(offer.name_id, offer.server_id, m_Bought, m_DealInTutorial);
    m_State = State::Deal;
    for (engine::Animator* a : Animators()) {
        a->SetTrigger(dealT);
    }
    if (AudioManager* audio = AudioManager::Singleton()) {
        audio->Play("dealed");
    }
    if (m_Search.IsValid()) {
        StopRoutine(m_Search);
    }
    // The visitor stays for the length of the deal animation and leaves after it. A routine still
    // in the handle was stopped just above.
    m_Search = StartRoutine(LeaveAfterDeal(DealClipLength()));
}

engine::Routine VisitorBehaviour::LeaveAfterDeal(float seconds) {
    if (seconds > 0.f) {
        co_await engine::WaitForSeconds(seconds);
    } else {
        // At least one frame passes, so the visitor does not set off in the same frame as the
        // deal.
        co_await engine::NextFrame();
    }
    StartLeaving();
}

void VisitorBehaviour::StartLeaving() {
    // Goods taken still refresh the ready mark while it walks off; new goods
    // no longer concern it.
    m_GoodsAdded = {};
    StartSearch(LeavingSearch());
}

void VisitorBehaviour::OnUnpaused(double pausedSeconds) {
    const bool leaving =
        m_State == State::Disappear || m_State == State::DisappearToRoad || m_State == State::DisappearWorld;
    // After a pause longer than the limit a visitor on its way out is taken off the map at once
    // and does not finish its walk.
    if (leaving && pausedSeconds > settings().pause_time_disappear) {
        RemoveFromMap();
    }
}

void VisitorBehaviour::RemoveFromMap() {
    // The subscriptions go first, so that no event reaches a visitor that is being taken away.
    m_Unpause = {};
    m_GoodsAdded = {};
    m_GoodsTaken = {};
    m_Hover = {};
    MapObjectBehaviour* own = mapObjectBehaviour();
    MapObjectsManager* manager = MapObjectsManager::Singleton();
    if (manager != nullptr) {
        if (m_Data) {
            manager->RemoveVisitorOnMap(m_Data->server_id);
        }
        if (mapId() != 0) {
            manager->UnregisterWalking(mapId(), kTag);
        }
    }
    if (own != nullptr) {
        // Comes last: the offer's id and mapId() are needed above, and the removal can end this
        // object.
        own->Remove();
    }
}
