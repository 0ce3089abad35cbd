// Guidance to where a thing is done: from a quest's task, an item or a
// chat's help request to a camera glide and the pointer on the map object,
// the shop or the storage opened at the entry, the hint window, or a routine
// of its own. Nothing here locks the controls: the pointer steps leave every
// collider as they found them while no tutorial runs.
#include <algorithm>
#include <functional>
#include <limits>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/scene/SpriteRenderer.h"
#include "engine/scene/Transform.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "src/adventure/travel/AdventureMainManager.h"
#include "src/core/MainManager.h"
#include "src/core/Settings.h"
#include "src/coop/team/CoopHouseBehaviour.h"
#include "src/coop/team/CoopUnlockedAddRequestUIBehaviour.h"
#include "src/events/competitions/PostmanBehaviour.h"
#include "src/farm/map/CameraManager.h"
#include "src/farm/map/MapObjectBehaviour.h"
#include "src/farm/map/MapObjectsManager.h"
#include "src/farm/map/TerrainManager.h"
#include "src/farm/production/BaseAnimalBehaviour.h"
#include "src/farm/production/FieldBehaviour.h"
#include "src/farm/production/FruitBehaviour.h"
#include "src/farm/production/PlantBehaviour.h"
#include "src/farm/production/ProductionUIBehaviour.h"
#include "src/farm/production/TreeBehaviour.h"
#include "src/farm/storage/ShopUIBehaviour.h"
#include "src/farm/storage/StorageBehaviour.h"
#include "src/farm/storage/StorageUIBehaviour.h"
#include "src/features/orders/VisitorBehaviour.h"
#include "src/features/quests/TaskEntity.h"
#include "src/features/social/FriendGiftInfo.h"
#include "src/features/trade/IslandContainerBehaviour.h"
#include "src/features/trade/TreasureIslandBehaviour.h"
#include "src/features/tutorial/TutorialManager.h"
#include "src/net/api/WWWManager.h"
#include "src/features/tutorial/TutorialShowUIBehaviour.h"
#include "src/net/ProfileManager.h"
#include "src/sanctuary/SanctuaryManager.h"
#include "src/sanctuary/SanctuaryMapObjectManager.h"
#include "src/ui/BaseUIBehaviour.h"
#include "src/ui/UIManager.h"
#include "src/ui/hud/HudUIBehaviour.h"

namespace {

// The pointer stays until something hides it.
constexpr engine::Vector3 kUp{0.f, 1.f, 0.f};
constexpr engine::Vector3 kRight{1.f, 0.f, 0.f};

bool IsOneOf(std::string_view value, std::initializer_list<std::string_view> values) {
    return std::find(values.begin(), values.end(), value) != values.end();
}

std::vector<std::string> Split(const std::string& text, char separator) {
    std::vector<std::string> parts;
    std::string::size_type start = 0;
    while (true) {
        const std::string::size_type at = text.find(separator, start);
        parts.push_back(text.substr(start, at == std::string::npos ? std::string::npos : at - start));
        if (at == std::string::npos) {
            return parts;
        }
        start = at + 1;
    }
}

MainManager::Visiting VisitingMode() {
    const MainManager* main = MainManager::Singleton();
    return main != nullptr ? main->visiting : MainManager::Visiting::None;
}

engine::Vector3 PositionOf(engine::GameObject& object) {
    const engine::Transform* transform = engine::Transform::Of(object);
    return transform != nullptr ? transform->position() : engine::Vector3{};
}

// Glides with the camera's plain move: zoom kept, no minimum time, speed 1,
// not eased, no slower after-move.
void Glide(engine::Vector3 point, CameraManager::Callback callback) {
    if (CameraManager* camera = CameraManager::Singleton()) {
        camera->StartMove(point, std::move(callback), 0.f, 0.f, 1.f, false, 0.f, 1.f);
    }
}

// The pointer on a map object from above; an object gone during the glide
// is not pointed at.
void PointAt(const engine::Ref<engine::GameObject>& target, bool center) {
    engine::GameObject* object = target.Get();
    HudUIBehaviour* hud = HudUIBehaviour::Current();
    TutorialArrowUIBehaviour* arrow = hud != nullptr ? hud->tutorialArrowUI.Get() : nullptr;
    if (object == nullptr || arrow == nullptr) {
        return;
    }
    arrow->ShowMap(object, TutorialArrowUIBehaviour::Side::Top, center, TutorialArrowUIBehaviour::kEndless,
                   TutorialArrowUIBehaviour::Pointer::Arrow, 0.f);
}

// The shop opened on the entry, with its search arrow on it.
void OpenShopSearching(const std::string& target) {
    UIManager* ui = UIManager::Singleton();
    if (ui == nullptr || !ui->shopUI) {
        return;
    }
    ShopUIBehaviour::search_name_id = target;
    ShopUIBehaviour::search_arrow = true;
    ui->Show(ui->shopUI->gameObject().name());
}

void OpenMovingHint(const std::string& taskId) {
    if (TutorialShowUIBehaviour* hint = TutorialShowUIBehaviour::Current()) {
        // The task picks the map object the moving tab shows.
        hint->questId = taskId;
        hint->selectedTab(TutorialShowUIBehaviour::SelectedTab::Moving);
    }
}

// A routine of its own, outside the queue; none does nothing.
void StartOnItsOwn(TutorialRoutine routine) {
    if (routine) {
        routine.Start(TutorialManager::Singleton());
    }
}

double TimeLeft(BaseAnimalBehaviour& animal) { return animal.leftTime; }

double FruitTimeLeft(const TreeBehaviour& tree) {
    const FruitBehaviour* fruit = tree.fruit.Get();
    return fruit != nullptr ? fruit->CurrentLeftTime() : std::numeric_limits<double>::max();
}

// One guidance request: what its steps rewrite and what its glide ends on.
struct Request {
    TaskEntity::Info info;
    std::string target;
    std::string kind;
    std::string nameType;
    engine::Ref<engine::GameObject> targetObject;
    engine::Vector3 offset{};
    std::optional<engine::Vector3> endPoint;
    bool withCallback = true;

    void Target(engine::GameObject* object) { targetObject = engine::Ref<engine::GameObject>(object); }
    bool HasTarget() const { return targetObject.Get() != nullptr; }
    bool Center() const { return kind == "unlocked" || nameType == "grass"; }
};

// The best animal for the task: ready goods for the collecting kinds, a
// hungry one for the others, the nearer one to the camera among equals.
void ChooseAnimal(Request& request, const std::vector<BaseAnimalBehaviour*>& animals, bool rare) {
    const CameraManager* camera = CameraManager::Singleton();
    const engine::Vector3 cameraPosition = camera != nullptr ? camera->position() : engine::Vector3{};
    TutorialManager::AnimalChoice selected{nullptr, cameraPosition, nullptr};
    const bool skipStatues = IsOneOf(request.kind, {"feed_any", "growup_prized_animal"});
    const bool collecting = IsOneOf(request.kind, {"addToSklad", "collect", "put_up_for_sale", "have_charge"});
    const auto pick = [&](BaseAnimalBehaviour* animal) {
        selected = TutorialManager::SetSelectedAnimal(animal, selected.position);
        request.Target(&animal->gameObject());
    };
    const auto nearer = [&](BaseAnimalBehaviour* animal) {
        selected = TutorialManager::SelectNearestAnimal(selected.animal, animal, selected.position, cameraPosition);
        request.Target(&selected.animal->gameObject());
    };
    for (BaseAnimalBehaviour* animal : animals) {
        if (animal == nullptr || (skipStatues && animal->isStone())) {
            continue;
        }
        if (!request.HasTarget()) {
            request.Target(&animal->gameObject());
        }
        if (request.kind == "speedup") {
            if (animal->canSpeedUp()) {
                request.Target(&animal->gameObject());
                return;
            }
            continue;
        }
        BaseAnimalBehaviour* chosen = selected.animal;
        const bool canCollect = animal->canCollect();
        const bool canFeed = animal->canFeed();
        const bool canSpeedUp = animal->canSpeedUp();
        // The state the kind looks for first: the nearer of two that have it;
        // over one without it an ordinary animal wins, a rare one only if nearer.
        const auto byFirstState = [&](bool chosenHasIt) {
            if (chosen == nullptr) {
                pick(animal);
            } else if (chosenHasIt || rare) {
                nearer(animal);
            } else {
                pick(animal);
            }
        };
        if (collecting) {
            if (canCollect) {
                byFirstState(chosen != nullptr && chosen->canCollect());
            } else if (canSpeedUp) {
                if (chosen == nullptr) {
                    pick(animal);
                } else if (chosen->canCollect()) {
                    // keep the one whose goods wait
                } else if (chosen->canSpeedUp()) {
                    if (TimeLeft(*animal) < TimeLeft(*chosen)) pick(animal);
                } else if (chosen->canFeed()) {
                    pick(animal);
                }
            } else if (canFeed) {
                if (chosen == nullptr) {
                    pick(animal);
                } else if (chosen->canFeed() && !chosen->canCollect() && !chosen->canSpeedUp()) {
                    nearer(animal);
                }
            }
            continue;
        }
        if (canFeed) {
            byFirstState(chosen != nullptr && chosen->canFeed());
        } else if (canCollect) {
            if (chosen == nullptr) {
                pick(animal);
            } else if (chosen->canFeed()) {
                // keep the hungry one
            } else if (chosen->canCollect()) {
                nearer(animal);
            } else {
                pick(animal);
            }
        } else if (canSpeedUp) {
            if (chosen == nullptr) {
                pick(animal);
            } else if (!chosen->canFeed() && !chosen->canCollect() && chosen->canSpeedUp() &&
                       TimeLeft(*animal) < TimeLeft(*chosen)) {
                pick(animal);
            }
        }
    }
}

// The tree for the task: the fewest blossoms left first, then the shortest
// fruit time; chopping kinds start the radial guidance on a choppable tree.
void ChooseTree(Request& request, const std::vector<TreeBehaviour*>& trees) {
    int blossomBound = 10000;
    double timeBound = std::numeric_limits<double>::max();
    const bool fallback =
        IsOneOf(request.kind, {"collect_fruits", "collect_times", "addToSklad", "collect", "put_up_for_sale",
                               "have_charge"});
    const auto byBlossoms = [&](TreeBehaviour* tree) {
        const int blossoms = tree->blossomsLeft();
        const double time = FruitTimeLeft(*tree);
        if (blossoms < blossomBound || (blossoms == blossomBound && time < timeBound)) {
            request.Target(&tree->gameObject());
            blossomBound = blossoms;
            timeBound = time;
        }
    };
    for (TreeBehaviour* tree : trees) {
        if (tree == nullptr) {
            continue;
        }
        if (request.kind == "cutdown") {
            if (tree->canChop()) {
                request.Target(&tree->gameObject());
                StartOnItsOwn(TutorialManager::RadialCoroutine(engine::Ref<engine::GameObject>(&tree->gameObject()),
                                                               "recipe_axe", true, "right"));
                return;
            }
            byBlossoms(tree);
        } else if (request.kind == "cutdownfriends") {
            if (tree->canChop()) {
                request.Target(&tree->gameObject());
                blossomBound = 0;
                if (tree->help()) {
                    continue;
                }
                StartOnItsOwn(TutorialManager::RadialCoroutine(engine::Ref<engine::GameObject>(&tree->gameObject()),
                                                               "action_request_chop_tree", true, ""));
                return;
            }
            byBlossoms(tree);
        } else if (request.kind == "turn_to_withered") {
            if (!tree->canChop()) {
                byBlossoms(tree);
            }
        } else {
            if (fallback && !request.HasTarget() && !tree->canChop()) {
                request.Target(&tree->gameObject());
            }
            if (tree->canHarvest()) {
                request.Target(&tree->gameObject());
                return;
            }
            if (tree->canChop() || !tree->fruit) {
                continue;
            }
            const double time = FruitTimeLeft(*tree);
            if (time < timeBound) {
                timeBound = time;
                request.Target(&tree->gameObject());
            }
        }
    }
}

// The glide's offset for the map's own buildings.
engine::Vector3 OffsetOf(std::string_view target) {
    if (target == "outmap_chef") return kRight * 1.2f + kUp * 1.9f;
    if (target == "outmap_ship_orders") return kRight * 5.5f + kUp * 1.5f;
    if (target == "outmap_market_stand" || target == "outmap_storybook") return kUp * 2.f;
    if (target == "outmap_coop_event") return kUp * 4.5f;
    if (target == "outmap_coop_house") return kRight * 2.f + kUp * 3.5f;
    if (target == "outmap_dirigible") return kUp * 1.f;
    if (target == "outmap_balloon_seller" || target == "outmap_postman") return kUp * 3.f;
    if (target == "outmap_island_adventures_main") return kUp * 5.f;
    return {};
}

// Steps 5's rewrite; false when the request ends there.
bool RewriteTarget(Request& r) {
    const std::string& item = r.info.string_value;
    if (r.target == "silo_upgrade") r.target = "storage_silo";
    if (r.kind == "buy_market") r.target = "outmap_newspaper";
    if (r.kind == "put_up_for_sale" && ProfileManager::HasItem(r.target, r.info.int_value)) {
        StartOnItsOwn(TutorialManager::MarketStandCoroutine(r.target));
        return false;
    }
    if (item == "sklad_sell" || r.kind == "friend_market_buy" ||
        (r.kind == "put_up_for_sale" && ProfileManager::HasStartWith(r.target, r.info.int_value))) {
        r.target = "outmap_market_stand";
        r.offset = kUp * 2.f;
    }
    if (r.nameType == "fruit") {
        r.target = MainManager::GetTreeNameId(item);
    }
    if (r.nameType == "recipe") {
        const auto found = MainManager::products_info.find(item);
        if (found != MainManager::products_info.end()) {
            r.target = found->second.building_name_id;
        }
    }
    if (r.nameType == "material") {
        const auto* islands = TreasureIslandBehaviour::materialToIslandDict();
        const auto& mine = CoopUnlockedAddRequestUIBehaviour::AddRequestElementItem::mineResourceList;
        if (r.target == "material_wood") {
            r.kind = "cutdown";
            r.target = "tree";
        } else if (islands != nullptr && islands->count(r.target) > 0) {
            r.target = "outmap_island_adventures_main";
        } else if (r.target == "material_fish_fillet") {
            r.target = "outmap_fishing_spot_small_1";
        } else if (mine && std::find(mine->begin(), mine->end(), r.target) != mine->end()) {
            r.target = "outmap_mine";
        } else {
            const auto found = MainManager::materials_objects.find(item);
            if (found == MainManager::materials_objects.end()) {
                return false;
            }
            r.target = found->second;
        }
    }
    if (r.target == "pet_token") r.target = "outmap_ship_orders";
    if (r.target == "material_balloon_seller_point") r.target = "outmap_orders_board";
    if (r.target == "material_postman_point" && PostmanBehaviour::m_CompetitionData) {
        if (const auto current = PostmanBehaviour::m_CompetitionData->GetCurrentItem()) {
            r.target = current->sname;
        }
    }
    if (r.target == "pinecone") r.target = "outmap_sanctuary_ship";
    if (r.target == "shiporder_complete") r.target = "outmap_ship_orders";
    if (r.target == "catch_fish") r.target = "outmap_fishing_spot_small_1";
    if (r.kind == "complete_mine") r.target = "outmap_mine";
    return true;
}

// The map's objects of the target's name; a target that is a bare kind
// ("tree" for wood) stands for every object of that kind.
template <typename T>
std::vector<T*> OfTarget(MapObjectsManager& map, const std::string& target, const std::string& type) {
    return target == type ? map.GetMapObjectsStartsByName<T>(target + "_") : map.GetMapObjectsByName<T>(target);
}

// Step 6's search by the rewritten target's name type; false when it ends
// the request (the HUD's adventure button).
bool Search(Request& r, const std::string& type, MapObjectsManager& map) {
    if (type == "storage") {
        if (StorageBehaviour* storage = map.GetMapObjectByName<StorageBehaviour>(r.target)) {
            r.Target(&storage->gameObject());
            if (StorageUIBehaviour* window = StorageUIBehaviour::Current()) {
                window->search_name_id = r.info.string_value;
            }
            r.offset = kUp * 3.f;
        }
    } else if (type == "animal" || type == "rareanimal") {
        ChooseAnimal(r, OfTarget<BaseAnimalBehaviour>(map, r.target, type), type == "rareanimal");
    } else if (type == "tree") {
        ChooseTree(r, OfTarget<TreeBehaviour>(map, r.target, type));
    } else if (type == "agro") {
        const bool firstSets = IsOneOf(r.kind, {"collect", "collect_times", "put_up_for_sale"});
        for (FieldBehaviour* field : map.GetMapObjectsByName<FieldBehaviour>("field")) {
            const PlantBehaviour* plant = field->plant.Get();
            if (plant == nullptr || !std::string_view(plant->info.name_id).starts_with(r.target)) {
                continue;
            }
            if (firstSets && !r.HasTarget()) {
                r.Target(&field->gameObject());
            }
            if (field->canHarvest()) {
                r.Target(&field->gameObject());
                break;
            }
        }
    } else if (type == "m") {
        HudUIBehaviour* hud = HudUIBehaviour::Current();
        if (hud != nullptr && hud->adventureButton) {
            TutorialManager::ShowArrowUI(engine::RectTransform::Of(hud->adventureButton->gameObject()),
                                         TutorialArrowUIBehaviour::Side::Top, TutorialArrowUIBehaviour::Pointer::Arrow);
        }
        return false;
    } else if (type == "visitor") {
        for (VisitorBehaviour* visitor : map.GetMapObjectsByName<VisitorBehaviour>(r.target)) {
            if (visitor->isGoodsEnough) {
                r.Target(&visitor->gameObject());
                break;
            }
            if (visitor->canDeal()) {
                r.Target(&visitor->gameObject());
            }
        }
        if (r.HasTarget()) {
            r.offset = kUp * 3.f;
        }
    } else {
        r.Target(map.FindChild(r.target));
        if (const engine::Vector3 own = OffsetOf(r.target); !(own == engine::Vector3{})) {
            r.offset = own;
        }
    }
    return true;
}

// Step 8 on the farm with nothing to point at: where to place one, then the
// shop at its entry. False when the request ended here.
bool PlaceAndShop(Request& r, const std::string& type) {
    if (type == "animal") {
        const std::size_t parts = Split(r.target, '_').size();
        if (parts == 2 || parts == 3) {
            r.target += "_adult";
        }
    }
    const std::string target = r.target;
    const auto thenShop = [target] { OpenShopSearching(target); };
    if (r.target == "field") {
        const std::optional<engine::Vector2Int> centre = MapObjectsManager::GetCenterOfAllFields();
        const engine::Vector2Int tile =
            centre ? MapObjectsManager::GetPositionForPlaceField(r.target, TerrainManager::GetPosition(*centre))
                   : MapObjectsManager::GetPositionForPlaceMapObject(r.target);
        Glide(TerrainManager::GetPosition(tile) + r.offset, thenShop);
        return false;
    }
    if (type == "agro") {
        std::optional<engine::Vector2Int> centre = MapObjectsManager::GetCenterOfEmptyFields();
        if (!centre) {
            centre = MapObjectsManager::GetCenterOfAllFields();
        }
        if (centre) {
            const engine::Vector3 position = TerrainManager::GetPosition(*centre);
            if (MapObjectsManager* map = MapObjectsManager::Singleton()) {
                for (FieldBehaviour* field : map->GetMapObjectsByName<FieldBehaviour>("field")) {
                    if (field->mapObjectBehaviour && field->mapObjectBehaviour->bottomIndexes() == *centre) {
                        r.Target(&field->gameObject());
                    }
                }
            }
            Glide(r.HasTarget() ? PositionOf(*r.targetObject.Get()) : position, thenShop);
            return false;
        }
    }
    if (type != "visitor") {
        const engine::Vector2Int size = MainManager::GetSize(r.target);
        if (size.x < 1 || size.y < 1) {
            OpenShopSearching(r.target);
        } else {
            Glide(TerrainManager::GetPosition(MapObjectsManager::GetPositionForPlaceMapObject(r.target)), thenShop);
        }
        return false;
    }
    const VisitorBehaviour::Settings none;
    r.endPoint = (MainManager::settings ? MainManager::settings->visitors : none).visitorsShowPosition();
    r.withCallback = false;
    return true;
}

// Step 9: the glide to the target (the pointer on it at the end) or to the
// point set before.
void FinalGlide(Request& r) {
    engine::Vector3 end{};
    CameraManager::Callback callback;
    if (engine::GameObject* object = r.targetObject.Get()) {
        end = PositionOf(*object);
        // The map's child of a building stands under the placed object, which carries the tag.
        engine::GameObject* placed = object->CompareTag("Production") ? object : object->parent();
        if (placed != nullptr && placed->CompareTag("Production")) {
            ProductionUIBehaviour::search_name_id = r.info.string_value;
            if (const auto* sprite = placed->GetComponentInChildren<engine::SpriteRenderer>()) {
                end = sprite->bounds().center;
            }
        }
        if (r.withCallback) {
            callback = [target = r.targetObject, center = r.Center()] { PointAt(target, center); };
        }
    } else if (r.endPoint) {
        end = *r.endPoint;
    }
    Glide(end + r.offset, std::move(callback));
}

// Step 4's routines; true when the request ends there.
bool GuidanceRoutine(Request& r) {
    const bool visiting = WWWManager::IsVisiting();
    if (r.target == "friend_help") {
        if (r.kind == "friend_help") return true;
        if (IsOneOf(r.kind, {"friend_market_buy", "friend_visit"}) && !visiting) {
            StartOnItsOwn(TutorialManager::ShowVirtualNeighborCoroutine());
            return true;
        }
        if (r.kind == FriendGiftInfo::friendSendGiftTask()) {
            StartOnItsOwn(TutorialManager::ShowNeighborsWindowCoroutine(r.info.questId));
            return true;
        }
    }
    if (r.kind == "coop_join") {
        if (!visiting) StartOnItsOwn(TutorialManager::CoopJoinShowButtonCoroutine());
        return true;
    }
    if (r.kind == "coop_member_visit") {
        if (!visiting) StartOnItsOwn(TutorialManager::CoopMemberVisitShowButtonCoroutine());
        return true;
    }
    if (r.kind == "coop_member_help") {
        if (VisitingMode() == MainManager::Visiting::Coop) {
            // The co-op quest names what the member's farm has to help with;
            // with nothing to help the camera stays where it is.
            const auto& info = CoopHouseBehaviour::info();
            const CoopHouseBehaviour::CoopQuest* quest = info ? info->questData.get() : nullptr;
            if (engine::Transform* target = quest != nullptr ? quest->GetMapObject() : nullptr) {
                r.Target(&target->gameObject());
                // On a member's farm the camera only shows the place; the pointer stays home.
                r.withCallback = false;
                FinalGlide(r);
            }
        } else if (!visiting) {
            StartOnItsOwn(TutorialManager::CoopMemberHelpShowButtonCoroutine());
        }
        return true;
    }
    const auto ownFarm = [&](TutorialRoutine routine) {
        if (!visiting) StartOnItsOwn(std::move(routine));
        return true;
    };
    if (r.target == "ui_adventure_button") {
        return ownFarm(visiting ? TutorialRoutine{} : TutorialManager::ShowAdventureCoroutine(std::nullopt));
    }
    using Adventures::AdventureMainManager;
    if (AdventureMainManager::isListLoaded &&
        std::any_of(AdventureMainManager::adventureInfos.begin(), AdventureMainManager::adventureInfos.end(),
                    [&](const auto& adventure) { return adventure->id == r.target; })) {
        return ownFarm(visiting ? TutorialRoutine{} : TutorialManager::ShowAdventureCoroutine(r.target));
    }
    if (const auto* islands = TreasureIslandBehaviour::islandDict(); islands != nullptr && islands->count(r.target)) {
        return ownFarm(visiting ? TutorialRoutine{} : TutorialManager::ShowTreasureIslandCoroutine(r.target));
    }
    if (SanctuaryManager::Singleton() != nullptr && SanctuaryManager::HasCard(r.target)) {
        return ownFarm(visiting ? TutorialRoutine{} : TutorialManager::ShowSanctuaryAnimalCoroutine(r.target));
    }
    return false;
}

}  // namespace

void TutorialManager::ShowHelp(const TaskEntity& task) {
    Request r;
    r.info = task.info();
    r.target = r.info.string_value;
    r.kind = r.info.type.value_or("");
    r.nameType = MainManager::GetNameType(r.target);

    // 1. The market stand's own tutorial for the task that teaches it.
    const auto& settings = MainManager::settings;
    if (settings && !settings->market_stand_tutorial_task_id.empty() &&
        r.info.name_id == settings->market_stand_tutorial_task_id) {
        StartTutorial(MarketStandTutorial(), TutorialType::NoType);
        return;
    }
    // 2. Goods to put up for sale that the player holds: the stand's button.
    const std::vector<std::string> parts = Split(r.target, '_');
    if (r.kind == "put_up_for_sale" && parts.front() != "group" && !r.info.isGroup &&
        ProfileManager::HasItem(r.target, r.info.int_value)) {
        StartTutorial(MarketStandShowButton(task, parts.front()), TutorialType::NoType);
        return;
    }
    MapObjectsManager* map = MapObjectsManager::Singleton();
    // 3. Moving and turning are shown by the hint window, at the object.
    if (r.kind == "move" || r.kind == "rotate") {
        const std::string taskId = r.info.name_id.value_or("");
        const std::vector<MapObjectBehaviour*> objects =
            map != nullptr ? map->GetMapObjectsStartsByName<MapObjectBehaviour>(r.target)
                           : std::vector<MapObjectBehaviour*>{};
        if (!objects.empty()) {
            Glide(objects.front()->parentPosition(), [taskId] { OpenMovingHint(taskId); });
        } else {
            OpenMovingHint(taskId);
        }
        return;
    }
    // 4. Guidance with routines of its own.
    if (GuidanceRoutine(r)) {
        return;
    }
    // Away from the farm's scene there is no map to guide on.
    if (map == nullptr) {
        return;
    }
    // 5. What the target really is on the map.
    if (!RewriteTarget(r)) {
        return;
    }
    const std::string type = MainManager::GetNameType(r.target);
    // 6. The object on the map.
    const bool placing = IsOneOf(r.kind, {"have_on_map", "plant", "buy"}) && r.target != "outmap_newspaper";
    if (!placing && !Search(r, type, *map)) {
        return;
    }
    // 7. A land zone by its map id.
    if (r.kind == "unlocked") {
        r.Target(MapObjectsManager::GetPlacedMapObjectRoot(static_cast<std::uint64_t>(r.info.int_value)));
        if (!r.HasTarget()) {
            return;
        }
    }
    // 8. Nothing to point at: away from the farm nothing is shown but the
    // ship home; on the farm, where one would go and the shop.
    if (!r.HasTarget()) {
        const CameraManager* camera = CameraManager::Singleton();
        const auto location = camera != nullptr ? camera->cameraLocation : CameraManager::CameraLocation::Base;
        if (location != CameraManager::CameraLocation::Base) {
            // Away from the farm the only way on is the ship that sails back.
            engine::GameObject* ship = nullptr;
            if (location == CameraManager::CameraLocation::Island) {
                const MainManager* main = MainManager::Singleton();
                const IslandContainerBehaviour* island = main != nullptr ? main->islandContainer.Get() : nullptr;
                ship = island != nullptr ? island->ship.Get() : nullptr;
            } else if (r.target == "outmap_sanctuary_ship_at_island") {
                const SanctuaryMapObjectManager* sanctuary = SanctuaryMapObjectManager::Singleton();
                ship = sanctuary != nullptr ? sanctuary->ship.Get() : nullptr;
            }
            if (ship != nullptr) {
                Glide(PositionOf(*ship) + r.offset, [target = engine::Ref<engine::GameObject>(ship),
                                                     center = r.kind == "unlocked"] { PointAt(target, center); });
            }
            return;
        }
        if (!PlaceAndShop(r, type)) {
            return;
        }
    }
    // 9. The glide, and the pointer at its end.
    FinalGlide(r);
}

void TutorialManager::ShowHelp(const std::string& name_id) {
    TaskEntity::Info info;
    info.type = std::string(TaskEntity::TYPE_COLLECT);
    info.string_value = name_id;
    ShowHelp(TaskEntity(std::move(info)));
}

void TutorialManager::ShowHelp(const std::string& attached_to, const std::string& attach_event) {
    TaskEntity::Info info;
    info.type = attach_event;
    TaskEntity::Info::ConvertAttachedTo(attached_to, info.isGroup, info.string_value);
    ShowHelp(TaskEntity(std::move(info)));
}

void TutorialManager::ShowHelpFromChat(std::uint64_t map_id, engine::Vector3 position) {
    Glide(position, [map_id] {
        if (engine::GameObject* object = MapObjectsManager::GetPlacedMapObjectRoot(map_id)) {
            ShowArrowMap(object, 0.f, true);
        }
    });
}
