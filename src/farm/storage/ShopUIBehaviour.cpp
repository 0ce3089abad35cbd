/*
 * Runs the shop window: its tabs, the badges counting new things, the search for one card and the
 * purchase by dragging a card out. Opening the window selects a tab from search_name_id, and
 * selectedTab then builds the list of ids that the pooled cards read by index. The badge texts
 * themselves hold the counts, while currentPrefData holds one remembered name for each badge; both
 * go to the stored settings after newItems and when the window hides. A drag passes from the card
 * to DragAction, which gathers facts, lets the pure function Decide judge them, and then hides the
 * window and buys. PreInitialize or Initialize must have built or found the body before any of
 * this works.
 */
#include "src/farm/storage/ShopUIBehaviour.h"

#include <algorithm>
#include <climits>
#include <cmath>

#include <nlohmann/json.hpp>

#include "engine/core/GameObject.h"
#include "engine/core/Wait.h"
#include "engine/data/StoredSettings.h"
#include "engine/text/Collator.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/RectTransformUtility.h"
#include "engine/ui/Text.h"
#include "src/core/MainManager.h"
#include "src/core/Settings.h"
#include "src/farm/map/CameraManager.h"
#include "src/farm/production/BaseAnimalBehaviour.h"
#include "src/farm/storage/ShopElementUIBehaviour.h"
#include "src/farm/storage/StorageHelpers.h"
#include "src/farm/storage/StoreManager.h"
#include "src/features/tutorial/TutorialArrowUIBehaviour.h"
#include "src/features/tutorial/TutorialManager.h"
#include "src/services/LocalizationManager.h"
#include "src/services/PlatformUtilities.h"
#include "src/ui/BuiltInLook.h"
#include "src/ui/RaycastBlockerUIBehaviour.h"
#include "src/ui/ScrollRectUIBehaviour.h"
#include "src/ui/TargetUIBehaviour.h"
#include "src/ui/UIManager.h"
#include "src/ui/hud/HudUIBehaviour.h"

namespace {

using Json = nlohmann::json;
using Tab = ShopUIBehaviour::SelectedTab;

using StorageHelpers::Hud;
using StorageHelpers::ReadInt;

// Gives 0 while there is no canvas, which ApplyGridSize takes as a sign to try again later.
float CanvasHeight() {
    UIManager* ui = UIManager::Singleton();
    const engine::RectTransform* canvas = ui != nullptr ? ui->canvasRectTransform.Get() : nullptr;
    return canvas != nullptr ? canvas->rect().height : 0.0f;
}

// The badge's frame is the parent of its text, so hiding the parent hides both the number and the
// picture behind it.
void ShowParent(engine::Text* text, bool shown) {
    if (text == nullptr) {
        return;
    }
    if (engine::GameObject* parent = text->gameObject().parent()) {
        parent->SetActive(shown);
    }
}

}  // namespace

// --- the stored record ------------------------------------------------------------------------

std::string ShopUIBehaviour::Data::ToJson() const {
    // Written key by key: the stored object keeps the record's field order.
    const auto name = [](const std::optional<std::string>& n) { return Json(n.value_or("")).dump(); };
    // The names pass through the JSON library's dump, which adds the quotes and escapes. A missing
    // name is written as an empty string, and FromJson reads that back as missing.
    std::string out = "{";
    out += "\"crops\":" + std::to_string(crops);
    out += ",\"trees\":" + std::to_string(trees);
    out += ",\"animals\":" + std::to_string(animals);
    out += ",\"productions\":" + std::to_string(productions);
    out += ",\"decorationsAnimals\":" + std::to_string(decorationsAnimals);
    out += ",\"rareAnimals\":" + std::to_string(rareAnimals);
    out += ",\"crop_sname\":" + name(crop_sname);
    out += ",\"trees_sname\":" + name(trees_sname);
    out += ",\"animals_sname\":" + name(animals_sname);
    out += ",\"productions_sname\":" + name(productions_sname);
    out += ",\"decorations_sname\":" + name(decorations_sname);
    out += ",\"rareAnimalBuildings_sname\":" + name(rareAnimalBuildings_sname);
    out += "}";
    return out;
}

ShopUIBehaviour::Data ShopUIBehaviour::Data::FromJson(const std::string& text) {
    Data data;
    // Parsing is asked not to throw, so broken text gives a value that is not an object and the
    // defaults are returned. In a readable object, a missing field or one of the wrong type keeps
    // its own default without affecting the others.
    const Json root = Json::parse(text, nullptr, false);
    if (!root.is_object()) {
        return data;
    }
    const auto count = [&root](const char* key, int& value) {
        const auto it = root.find(key);
        if (it != root.end() && it->is_number_integer()) {
            const long long n = it->get<long long>();
            // A number that does not fit an int becomes 0 instead of being cut to its low bits;
            // 3000000000 is read as 0.
            value = n < INT_MIN || n > INT_MAX ? 0 : static_cast<int>(n);
        }
    };
    const auto name = [&root](const char* key, std::optional<std::string>& value) {
        const auto it = root.find(key);
        if (it != root.end() && it->is_string() && !it->get<std::string>().empty()) {
            value = it->get<std::string>();
        }
    };
    count("crops", data.crops);
    count("trees", data.trees);
    count("animals", data.animals);
    count("productions", data.productions);
    count("decorationsAnimals", data.decorationsAnimals);
    count("rareAnimals", data.rareAnimals);
    name("crop_sname", data.crop_sname);
    name("trees_sname", data.trees_sname);
    name("animals_sname", data.animals_sname);
    name("productions_sname", data.productions_sname);
    name("decorations_sname", data.decorations_sname);
    name("rareAnimalBuildings_sname", data.rareAnimalBuildings_sname);
    return data;
}

void ShopUIBehaviour::Data::Set(const std::string& text, int& value) { value = ReadInt(text); }

// --- the window ------------------------------------------------------------------------------------

ShopUIBehaviour* ShopUIBehaviour::Registered() {
    // Looked up through the UIManager at each call, so no pointer is kept here that could outlive
    // the window. The result is null when there is no UIManager or no shop window.
    UIManager* ui = UIManager::Singleton();
    BaseUIBehaviour* window = ui != nullptr ? ui->shopUI.Get() : nullptr;
    return window != nullptr ? window->gameObject().GetComponent<ShopUIBehaviour>() : nullptr;
}

int ShopUIBehaviour::GridRows(float canvasHeight) {
    const float c = canvasHeight;
    // A canvas up to and including 1220 gets 5 rows. A higher one gets its height less 45, divided
    // by the card height and rounded up: at 1445 the rows must cover 1400, so the last one may
    // reach past the edge.
    if (c > 1220.0f) {
        return static_cast<int>(std::ceil((c - 45.0f) / kCardHeight));
    }
    return 5;
}

void ShopUIBehaviour::PreInitialize() {
    if (ShopUIBehaviour* shop = Registered()) {
        shop->ApplyGridSize();
    }
}

void ShopUIBehaviour::ApplyGridSize() {
    ScrollRectUIBehaviour* grid = mainScrollRect.Get();
    engine::RectTransform* content = grid != nullptr ? grid->contentRectTransform.Get() : nullptr;
    const float c = CanvasHeight();
    // Sizing happens once, and m_Sized is set only after the grid and the canvas height are both
    // known. An earlier call leaves no trace, so the later calls from PreInitialize and Initialize
    // can still do it.
    if (m_Sized || content == nullptr || c <= 0.0f) {
        return;
    }
    m_Sized = true;
    // The authored height must be read before the size changes, because both the growth and offEnd
    // are measured from it.
    const float h = content->rect().height;
    m_Rows = GridRows(c);
    const float tall = static_cast<float>(m_Rows) * kCardHeight;
    grid->elementsCount.y = m_Rows;
    engine::Vector2 size = content->sizeDelta();
    // The size grows by the difference, which holds whatever the anchors are. With content 1000
    // high and rows needing 1250, it grows by 250 and offEnd becomes 1250 + 155 - 1000 = 405.
    size.y += tall - h;
    content->SetSizeDelta(size);
    grid->offEnd = tall + 155.0f - h;
}

void ShopUIBehaviour::PreInitialize(BaseUIBehaviour& window) {
    baseUI = &window;
    // The built-in body is made only when no list has been set, so a body that brings its own grid
    // is kept. Initialize repeats the test in case this step did not run.
    if (!mainScrollRect) {
        BuildLook(window);
    }
    ApplyGridSize();
}

void ShopUIBehaviour::Initialize(BaseUIBehaviour& window) {
    baseUI = &window;
    // A second call only refreshes baseUI; wiring again would subscribe twice and handle every
    // click and drag twice.
    if (m_Wired) {
        return;
    }
    m_Wired = true;
    if (!mainScrollRect) {
        BuildLook(window);
    }
    ApplyGridSize();
    const engine::Ref<ShopUIBehaviour> self(this);
    const std::pair<engine::Ref<engine::Button>*, Tab> tabs[] = {
        {&cropsButton, Tab::Plants},          {&treesButton, Tab::Trees},
        {&animalsButton, Tab::Animals},       {&productionButton, Tab::Production},
        {&decorationsButton, Tab::Decorations}, {&rareAnimalsBuildingsButton, Tab::AnimalsHouses},
        {&consumablesButton, Tab::ResourcePacks}};
    for (const auto& [button, tab] : tabs) {
        if (engine::Button* control = button->Get()) {
            // The tab is copied into the callback, since the table it comes from lives only as
            // long as this call.
            m_Subscriptions.push_back(control->onClick().Subscribe([self, tab = tab] {
                if (ShopUIBehaviour* shop = self.Get()) {
                    shop->selectedTab(tab);
                }
            }));
        }
    }
    m_Subscriptions.push_back(window.ShowAction.Subscribe([self] {
        if (ShopUIBehaviour* shop = self.Get()) {
            shop->OnShown();
        }
    }));
    m_Subscriptions.push_back(window.HideCallback.Subscribe([self] {
        if (ShopUIBehaviour* shop = self.Get()) {
            // Going back to None lets the next opening select the same tab again; otherwise
            // selectedTab would see no change and return without refilling the list. Saving comes
            // after it, so the stored record has the badges as the visit left them.
            shop->selectedTab(Tab::None);
            shop->SaveData();
        }
    }));
    // The grid must be initialised before the next loop, which subscribes only to the cards that
    // exist at that moment.
    if (ScrollRectUIBehaviour* grid = mainScrollRect.Get(); grid != nullptr && !grid->isInited()) {
        grid->Initialize();
    }
    for (ShopElementUIBehaviour* card : gameObject().GetComponentsInChildren<ShopElementUIBehaviour>(true)) {
        m_Subscriptions.push_back(
            card->DragAction.Subscribe([self](const engine::PointerEventData& data, ShopElementUIBehaviour& element) {
                if (ShopUIBehaviour* shop = self.Get()) {
                    shop->DragAction(data, element);
                }
            }));
    }
    // Each badge is the first text inside its tab button.
    const std::pair<engine::Ref<engine::Button>*, engine::Ref<engine::Text>*> badges[] = {
        {&cropsButton, &m_CropsText},           {&treesButton, &m_TreesText},
        {&animalsButton, &m_AnimalsText},       {&productionButton, &m_ProductionsText},
        {&decorationsButton, &m_DecorationsText}, {&rareAnimalsBuildingsButton, &m_RareAnimalsBuildingsText}};
    for (const auto& [button, text] : badges) {
        if (engine::Button* control = button->Get()) {
            if (engine::Text* first = control->gameObject().GetComponentInChildren<engine::Text>(true)) {
                *text = first;
            }
        }
    }
    // Comes after the badge texts are found, because the stored counts are written into those
    // texts.
    LoadData();
}

void ShopUIBehaviour::OnDestroy() { m_Subscriptions.clear(); }

// Whoever opens the window for a certain thing sets search_name_id beforehand. Without it the
// Plants tab opens.
void ShopUIBehaviour::OnShown() { selectedTab(TabOf(search_name_id)); }

// Maps an id to its tab by its type. Crops, the field and any type not listed here all end at
// Plants, so a search for an unknown thing still opens a tab.
ShopUIBehaviour::SelectedTab ShopUIBehaviour::TabOf(const std::optional<std::string>& name_id) {
    if (!name_id || name_id->empty()) {
        return Tab::Plants;
    }
    const std::string type = MainManager::GetNameType(*name_id);
    if (type == "production") return Tab::Production;
    if (type == "decoration" || type == "chestgift" || type == "decorationtile" || type == "decorationlifetime" ||
        type == "fence") {
        return Tab::Decorations;
    }
    if (type == "resource") return Tab::ResourcePacks;
    if (type == "rareanimal" || type == "animalhouse") return Tab::AnimalsHouses;
    if (type == "tree") return Tab::Trees;
    if (type == "animal") return Tab::Animals;
    return Tab::Plants;
}

namespace {

// What the rare-animal tab orders its cards by, read once a card.
struct CardKey {
    int level;
    bool animal;
    // Points at the caller's string instead of copying it, so a key must not outlive the list its
    // id came from.
    const std::string* id;
};

CardKey KeyOf(const std::string& id) {
    return {StoreManager::GetLevel(id), MainManager::GetNameType(id) == "rareanimal", &id};
}

// The lower level first, rare animals before houses, then by name.
int CompareKeys(const CardKey& a, const CardKey& b, const engine::Collator& collator) {
    // Level outweighs kind: a house of level 4 comes before a rare animal of level 7, and only at
    // equal levels does the animal come first.
    if (a.level != b.level) {
        return a.level < b.level ? -1 : 1;
    }
    if (a.animal != b.animal) {
        return a.animal ? -1 : 1;
    }
    return collator.Compare(*a.id, *b.id);
}

}  // namespace

int ShopUIBehaviour::CompareRareAnimalsAndBuildings(const std::string& c1, const std::string& c2) {
    return CompareKeys(KeyOf(c1), KeyOf(c2), engine::Collator::Current());
}

std::vector<std::string> ShopUIBehaviour::SortedRareAnimalsAndBuildings(const engine::Collator& collator) {
    const auto& order = StoreManager::order;
    std::vector<CardKey> keyed;
    keyed.reserve(order.rareAnimals.size() + order.animalHouses.size());
    for (const auto* kind : {&order.rareAnimals, &order.animalHouses}) {
        for (const std::string& id : *kind) {
            keyed.push_back(KeyOf(id));
        }
    }
    // Level and type are looked up once for each id before sorting, not again in every comparison.
    // Ids that compare equal keep the order they were added in, animals first.
    std::stable_sort(keyed.begin(), keyed.end(),
                     [&collator](const CardKey& a, const CardKey& b) { return CompareKeys(a, b, collator) < 0; });
    std::vector<std::string> list;
    list.reserve(keyed.size());
    for (const CardKey& k : keyed) {
        list.push_back(*k.id);
    }
    return list;
}

std::vector<std::string> ShopUIBehaviour::TabNameIds(SelectedTab tab) {
    std::vector<std::string> list;
    const auto& order = StoreManager::order;
    switch (tab) {
        case Tab::Plants:
            // The field is not part of the catalogue's plant order, so it is put in front by hand.
            list.emplace_back("field");
            list.insert(list.end(), order.plants.begin(), order.plants.end());
            break;
        case Tab::Trees:
            list = order.trees;
            break;
        case Tab::Animals:
            list = StoreManager::animalsFullNameIds();
            break;
        case Tab::Production:
            list = order.productions;
            break;
        case Tab::Decorations:
            list = order.decorations;
            break;
        case Tab::AnimalsHouses: {
            // The order depends on the catalogue and the collation only: it is
            // sorted once per installed catalogue and locale, not at every opening.
            const engine::Collator& collator = engine::Collator::Current();
            list = StoreManager::Derived("shop_rare_animals_tab:" + collator.locale(),
                                         [&collator] { return SortedRareAnimalsAndBuildings(collator); });
            break;
        }
        case Tab::ResourcePacks:
        case Tab::None:
            break;
    }
    // Filtering runs on this local list at every call, after the stored order has been fetched, so
    // the cached order itself is not tied to what is hidden at the moment.
    StoreManager::Hide(list, true);
    return list;
}

void ShopUIBehaviour::SetTabLook(SelectedTab tab) {
    struct TabIcon {
        Tab which;
        engine::Ref<engine::Image>* icon;
        const char* picture;
    };
    const TabIcon icons[] = {{Tab::Plants, &cropsIcon, "shop_tab_crops"},
                             {Tab::Trees, &treesIcon, "shop_tab_trees"},
                             {Tab::Animals, &animalsIcon, "shop_tab_animals"},
                             {Tab::Production, &productionIcon, "shop_tab_production"},
                             {Tab::Decorations, &decorationsIcon, "shop_tab_decorations"},
                             {Tab::AnimalsHouses, &rareAnimalsBuildingsIcon, "shop_tab_pets"},
                             {Tab::ResourcePacks, &consumablesIcon, "shop_tab_resources"}};
    for (const auto& [which, icon, picture] : icons) {
        if (engine::Image* image = icon->Get()) {
            // Each tab's picture, once the content has it; the selected tab's drawn full.
            BuiltInLook::SetIcon(image, picture);
            // With None no tab matches, so every icon is drawn at 0.8.
            image->SetColor({1.0f, 1.0f, 1.0f, which == tab ? 1.0f : 0.8f});
        }
    }
}

// Switches the tab and refills the grid. The steps depend on each other: the old highlight goes
// before its reference is replaced, the remembered name is taken before its badge is cleared, and
// the id list is replaced before the grid is told its size.
void ShopUIBehaviour::selectedTab(SelectedTab value) {
    if (value == m_SelectedTab) {
        return;
    }
    // m_SelectedTabTargetUI still refers to the old tab's button here; further down it is pointed
    // at the new one.
    if (m_SelectedTab != Tab::None) {
        if (TargetUIBehaviour* highlight = m_SelectedTabTargetUI.Get()) {
            highlight->SetState(TargetUIBehaviour::State::Normal);
        }
    }
    SetTabLook(value);
    engine::Button* button = nullptr;
    std::string title;
    engine::Text* badge = nullptr;
    std::optional<std::string>* remembered = nullptr;
    switch (value) {
        case Tab::Plants:
            button = cropsButton.Get(), title = "SHOP_WINDOW_CATEGORY_AGRO", badge = m_CropsText.Get();
            remembered = &currentPrefData.crop_sname;
            break;
        case Tab::Trees:
            button = treesButton.Get(), title = "SHOP_WINDOW_CATEGORY_TREE", badge = m_TreesText.Get();
            remembered = &currentPrefData.trees_sname;
            break;
        case Tab::Animals:
            button = animalsButton.Get(), title = "SHOP_WINDOW_CATEGORY_ANIMAL", badge = m_AnimalsText.Get();
            remembered = &currentPrefData.animals_sname;
            break;
        case Tab::Production:
            button = productionButton.Get(), title = "SHOP_WINDOW_CATEGORY_BUILDING", badge = m_ProductionsText.Get();
            remembered = &currentPrefData.productions_sname;
            break;
        case Tab::Decorations:
            button = decorationsButton.Get(), title = "SHOP_WINDOW_CATEGORY_DECOR", badge = m_DecorationsText.Get();
            remembered = &currentPrefData.decorations_sname;
            break;
        case Tab::AnimalsHouses:
            button = rareAnimalsBuildingsButton.Get(), title = "SHOP_WINDOW_CATEGORY_RARE_ANIMAL";
            badge = m_RareAnimalsBuildingsText.Get(), remembered = &currentPrefData.rareAnimalBuildings_sname;
            break;
        case Tab::ResourcePacks:
            button = consumablesButton.Get(), title = "SHOP_WINDOW_CATEGORY_RESOURCES";
            break;
        case Tab::None:
            break;
    }
    if (button != nullptr) {
        if (TargetUIBehaviour* target = button->gameObject().GetComponent<TargetUIBehaviour>()) {
            m_SelectedTabTargetUI = target;
        }
    }
    if (remembered != nullptr) {
        // When the caller searches for nothing, the name remembered with the badge becomes the
        // target, so opening a tab scrolls to its new thing. It must be copied now, because
        // clearing the badge below also resets the remembered name.
        if ((!search_name_id || search_name_id->empty()) && *remembered) {
            // The animal cards show the adult form.
            search_name_id = value == Tab::Animals ? BaseAnimalBehaviour::FullNameId(**remembered, AnimalAge::Adult)
                                                   : **remembered;
        }
        // Opening a tab counts as having seen its new things and sets its badge to 0. The
        // exception is a search for the field, which leaves the crop badge and its remembered name
        // for a later visit.
        if (!(value == Tab::Plants && search_name_id == std::optional<std::string>("field"))) {
            IndicatorSetValue(badge, *remembered, 0);
        }
    }
    if (value != Tab::None) {
        if (TargetUIBehaviour* highlight = m_SelectedTabTargetUI.Get()) {
            highlight->SetState(TargetUIBehaviour::State::Selected);
        }
    }
    std::vector<std::string> list = TabNameIds(value);
    mainScrollRectNameIds = std::move(list);
    if (ScrollRectUIBehaviour* grid = mainScrollRect.Get()) {
        grid->verticalOrder = value == Tab::Animals;
        // Must follow the new id list, since the cards read their ids from mainScrollRectNameIds
        // by index when the grid gives them numbers.
        grid->realElementsCount(static_cast<int>(mainScrollRectNameIds.size()));
    }
    if (engine::Text* text = nameText.Get()) {
        text->SetText(value == Tab::None ? std::string() : LocalizationManager::GetText(title));
    }
    m_SelectedTab = value;
    if (search_name_id && !search_name_id->empty()) {
        const auto found = std::find(mainScrollRectNameIds.begin(), mainScrollRectNameIds.end(), *search_name_id);
        // A thing missing from the list, for instance because it is hidden, is simply not scrolled
        // to. During a tutorial the grid is not moved either.
        if (found != mainScrollRectNameIds.end() && !TutorialManager::m_IsTutorial()) {
            StartRoutine(ShowCoroutine(static_cast<int>(found - mainScrollRectNameIds.begin()), search_arrow));
        }
    }
    // A search serves one tab change only. The routine has received the index and the arrow flag
    // by value, so clearing them here does not disturb it.
    search_name_id.reset();
    search_arrow = false;
}

// --- badges -----------------------------------------------------------------------------------------

int ShopUIBehaviour::BadgeValue(const engine::Text* badge) { return badge != nullptr ? ReadInt(badge->text()) : 0; }

void ShopUIBehaviour::IndicatorSetValue(engine::Text* badge, std::optional<std::string>& name, int value) {
    // The old count has to be read before the text is overwritten, as the HUD's total is corrected
    // by the difference.
    const int old = BadgeValue(badge);
    const int now = std::max(value, 0);
    if (badge != nullptr) {
        badge->SetText(std::to_string(now));
        ShowParent(badge, now > 0);
    }
    // A badge at zero has nothing new to lead to, so its remembered name is dropped with it.
    if (now < 1) {
        name.reset();
    }
    HudUIBehaviour* hud = Hud();
    if (engine::Text* total = hud != nullptr ? hud->shopIndicatorText.Get() : nullptr) {
        // The total moves by this badge's change alone: when a badge falls from 3 to 0 under a
        // total of 5, the total becomes 5 + 0 - 3 = 2 and the other badges need not be read.
        const int sum = BadgeValue(total) + now - old;
        total->SetText(std::to_string(sum));
        ShowParent(total, sum > 0);
    }
}

void ShopUIBehaviour::IndicatorIncValue(engine::Text* badge, std::optional<std::string>& name,
                                        const std::string& newSname) {
    const int count = BadgeValue(badge);
    // The remembered name is the new thing with the lowest level. After one of level 5, one of
    // level 3 replaces it, while another of level 3 does not, since the comparison is strict.
    if (!name || StoreManager::GetLevel(newSname) < StoreManager::GetLevel(*name)) {
        name = newSname;
    }
    IndicatorSetValue(badge, name, count + 1);
}

// Counts each new thing on the badge of its type. Types without a branch here are passed over, so
// a fence or a resource pack raises no badge although TabOf gives it a tab.
void ShopUIBehaviour::newItems(const std::vector<std::string>& ids) {
    for (const std::string& id : ids) {
        const std::string type = MainManager::GetNameType(id);
        if (type == "agro") {
            IndicatorIncValue(m_CropsText.Get(), currentPrefData.crop_sname, id);
        } else if (type == "tree") {
            IndicatorIncValue(m_TreesText.Get(), currentPrefData.trees_sname, id);
        } else if (type == "animal") {
            IndicatorIncValue(m_AnimalsText.Get(), currentPrefData.animals_sname, id);
        } else if (type == "production") {
            IndicatorIncValue(m_ProductionsText.Get(), currentPrefData.productions_sname, id);
        } else if (type == "decoration") {
            IndicatorIncValue(m_DecorationsText.Get(), currentPrefData.decorations_sname, id);
        } else if (type == "rareanimal" || type == "animalhouse") {
            IndicatorIncValue(m_RareAnimalsBuildingsText.Get(), currentPrefData.rareAnimalBuildings_sname, id);
        }
    }
    // Stored once after the loop, not for each id, since every save writes the whole record.
    SaveData();
}

// The counts are read back from the badge texts, because IndicatorSetValue updates only those and
// not the numbers in currentPrefData. The names are taken from currentPrefData, where the badge
// calls keep them.
void ShopUIBehaviour::SaveData() {
    Data data;
    const auto count = [](const engine::Ref<engine::Text>& badge, int& value) {
        Data::Set(badge ? badge->text() : std::string(), value);
    };
    count(m_CropsText, data.crops);
    count(m_TreesText, data.trees);
    count(m_AnimalsText, data.animals);
    count(m_ProductionsText, data.productions);
    count(m_DecorationsText, data.decorationsAnimals);
    count(m_RareAnimalsBuildingsText, data.rareAnimals);
    data.crop_sname = currentPrefData.crop_sname;
    data.trees_sname = currentPrefData.trees_sname;
    data.animals_sname = currentPrefData.animals_sname;
    data.productions_sname = currentPrefData.productions_sname;
    data.decorations_sname = currentPrefData.decorations_sname;
    data.rareAnimalBuildings_sname = currentPrefData.rareAnimalBuildings_sname;
    engine::StoredSettings::SetString(Data::KEY, data.ToJson());
    engine::StoredSettings::Save();
}

void ShopUIBehaviour::LoadData() {
    Data data = engine::StoredSettings::HasKey(Data::KEY)
                    ? Data::FromJson(engine::StoredSettings::GetString(Data::KEY))
                    : Data{};
    // Each call shows the stored count and adds it to the HUD's total. It may also reset the name
    // inside data when the count is below 1, which is why data is moved into currentPrefData only
    // afterwards.
    IndicatorSetValue(m_CropsText.Get(), data.crop_sname, data.crops);
    IndicatorSetValue(m_TreesText.Get(), data.trees_sname, data.trees);
    IndicatorSetValue(m_AnimalsText.Get(), data.animals_sname, data.animals);
    IndicatorSetValue(m_ProductionsText.Get(), data.productions_sname, data.productions);
    IndicatorSetValue(m_DecorationsText.Get(), data.decorations_sname, data.decorationsAnimals);
    IndicatorSetValue(m_RareAnimalsBuildingsText.Get(), data.rareAnimalBuildings_sname, data.rareAnimals);
    currentPrefData = std::move(data);
}

// --- scrolling to the searched card ---------------------------------------------------------------------

engine::Routine ShopUIBehaviour::ShowCoroutine(int search_index, bool arrow) {
    // The window can be destroyed while the routine is suspended, so after every wait the shop,
    // the grid and the base are fetched again through this reference, never from pointers kept
    // across the wait.
    const engine::Ref<ShopUIBehaviour> self(this);
    if (ScrollRectUIBehaviour* grid = mainScrollRect.Get()) {
        grid->MoveToElement(search_index, true);
    }
    // Without the arrow the routine's work ends with starting the scroll.
    if (!arrow) {
        co_return;
    }
    while (true) {
        ShopUIBehaviour* shop = self.Get();
        ScrollRectUIBehaviour* grid = shop != nullptr ? shop->mainScrollRect.Get() : nullptr;
        BaseUIBehaviour* base = shop != nullptr ? shop->baseUI.Get() : nullptr;
        if (grid == nullptr || base == nullptr) {
            co_return;
        }
        // The arrow has to wait until the scroll and the opening animation are both over, because
        // the card is still moving until then.
        if (!grid->isMoving() && !base->isShowing()) {
            break;
        }
        co_await engine::Wait::Frames(1);
    }
    ShopUIBehaviour* shop = self.Get();
    ScrollRectUIBehaviour* grid = shop != nullptr ? shop->mainScrollRect.Get() : nullptr;
    BaseUIBehaviour* base = shop != nullptr ? shop->baseUI.Get() : nullptr;
    // The player may have begun to scroll in the meantime; a grid that is not idle gets no arrow.
    if (grid == nullptr || base == nullptr || !grid->isIdle()) {
        co_return;
    }
    auto* card = dynamic_cast<ShopElementUIBehaviour*>(grid->GetElementByRealNumber(search_index));
    HudUIBehaviour* hud = Hud();
    TutorialArrowUIBehaviour* pointer = hud != nullptr ? hud->tutorialArrowUI.Get() : nullptr;
    // The arrow appears only on a card that is open to buying, in a window that is active and not
    // closing. The cast above gives null when no shop card stands for that index.
    if (card == nullptr || !card->isRaycastTarget() || !base->isActive() || base->isHiding() || pointer == nullptr) {
        co_return;
    }
    pointer->ShowUI(&card->gameObject(), TutorialArrowUIBehaviour::Side::Left, TutorialArrowUIBehaviour::kEndless,
                    TutorialArrowUIBehaviour::Pointer::Hand, 0.0f);
    while (true) {
        // The wait comes before the first test, so a press belonging to the frame that showed the
        // arrow does not remove it at once.
        co_await engine::Wait::Frames(1);
        CameraManager* camera = CameraManager::Singleton();
        if (camera == nullptr || camera->isPointerDownFrame) {
            // The pointer goes with the next tap.
            if (HudUIBehaviour* h = Hud(); h != nullptr && h->tutorialArrowUI) {
                h->tutorialArrowUI->Hide();
            }
            co_return;
        }
    }
}

// --- dragging a card out -----------------------------------------------------------------------------------

ShopUIBehaviour::DragDecision ShopUIBehaviour::Decide(const DragFacts& f) {
    using Side = BaseUIBehaviour::Effect::Side;
    // A card that is not open to buying is never bought by a drag; only the
    // main tutorial, which opens every card, buys at the first drag event.
    const bool mayBuy = f.open || (f.tutorial && f.mainTutorial);
    // Once a drag is decided, only the drop area counts: a card open to buying is bought when the
    // pointer is inside it, even if the drag was first taken as a scroll.
    if (!f.deciding) {
        return {true, f.inDrop && mayBuy};
    }
    // Sideways means pulled by more than half the picture's width away from the window's edge.
    // With a picture 200 wide and the window on the right, dx = -101 counts and dx = -100 does
    // not.
    const bool sideways = f.startInCard && ((f.dx > f.pictureWidth / 2.0f && f.side == Side::Left) ||
                                            (f.dx < -f.pictureWidth / 2.0f && f.side == Side::Right));
    // The drag stays open only while it is short, began on an open card and is still inside it.
    // With a threshold of 80, a move of 79 within the card waits for the next event and one of 80
    // is decided.
    const bool decided = (f.inDrop && !f.startInDrop) || !f.open || !f.startInCard || !f.inCard || sideways ||
                         f.distance >= f.threshold;
    if (!decided) {
        return {false, false};
    }
    // A card filled during a tutorial is not open, and that alone decides the drag above, so the
    // main tutorial's purchase comes with the very first event.
    if (f.tutorial && f.mainTutorial) {
        return {true, true};
    }
    if (!mayBuy || !f.startInCard || f.scrolledByDrag || f.startInDrop) {
        return {true, false};
    }
    if (sideways || f.inDrop) {
        return {true, true};
    }
    // The pointer has left the card without going far sideways. It is a purchase only if it moved
    // away from the window's edge and more across than up or down: on the right side, dx = -60
    // with dy = 40 buys, and dy = 70 scrolls. Equal lengths scroll as well.
    if (f.startInCard && !f.inCard) {
        if (f.side == Side::Left) {
            return {true, f.dx > 0.0f && f.dx > std::fabs(f.dy)};
        }
        if (f.side == Side::Right) {
            return {true, f.dx < 0.0f && std::fabs(f.dy) < -f.dx};
        }
    }
    // The drag passed the threshold while still inside the card, so it belongs to the list.
    return {true, false};
}

float ShopUIBehaviour::DragScale(bool pcControl, float scaleFactor) {
    // Under PC control, screen lengths are turned into canvas units: at a scale factor of 2, a
    // move of 100 becomes 50. Other controls keep the raw length, and a factor of 0 or less falls
    // back to 1 to avoid a division by zero.
    return pcControl && scaleFactor > 0.0f ? 1.0f / scaleFactor : 1.0f;
}

ShopUIBehaviour::DragFacts ShopUIBehaviour::FactsOf(const engine::PointerEventData& data,
                                                   const ShopElementUIBehaviour& card) const {
    DragFacts f;
    const ScrollRectUIBehaviour* grid = mainScrollRect.Get();
    // The grid's start position is the one the card wrote in its OnBeginDrag. Without a grid, the
    // event's own press position is used.
    const engine::Vector2 s = grid != nullptr ? grid->dragStartPosition : data.pressPosition;
    const engine::Vector2 p = data.position;
    // With no grid, or a grid that does not wait for the window, the drag counts as decided from
    // the start and only the drop area can lead to a purchase.
    f.deciding = grid != nullptr && grid->isWaitBeforeDrag && !grid->isDragActionInvoked;
    if (const engine::RectTransform* area = dropArea.Get()) {
        f.inDrop = engine::RectTransformUtility::RectangleContainsScreenPoint(*area, p);
        f.startInDrop = engine::RectTransformUtility::RectangleContainsScreenPoint(*area, s);
    }
    if (const engine::RectTransform* start = card.startDragArea.Get()) {
        // Both tests use the card's startDragArea, not its whole rectangle. A card without that
        // area is never counted as started in or inside, so its drags are decided at once.
        f.startInCard = engine::RectTransformUtility::RectangleContainsScreenPoint(*start, s);
        f.inCard = engine::RectTransformUtility::RectangleContainsScreenPoint(*start, p);
    }
    f.open = card.isRaycastTarget();
    UIManager* ui = UIManager::Singleton();
    const float sf = ui != nullptr && ui->canvas ? ui->canvas->scaleFactor() : 1.0f;
    const float k = DragScale(PlatformUtilities::IsPCControl(), sf);
    f.dx = (p.x - s.x) * k;
    f.dy = (p.y - s.y) * k;
    // The positions tested against the rectangles stay in screen units; dx, dy and the distance
    // are all scaled by k, so that they can be compared with the threshold and the picture's
    // width.
    f.distance = std::sqrt((p.x - s.x) * (p.x - s.x) + (p.y - s.y) * (p.y - s.y)) * k;
    if (const engine::Image* picture = card.itemImage.Get()) {
        if (const engine::RectTransform* rect =
                engine::RectTransform::Of(const_cast<engine::GameObject&>(picture->gameObject()))) {
            f.pictureWidth = rect->rect().width;
        }
    }
    f.threshold = MainManager::settings ? MainManager::settings->shop_window_scroll_drag_treshold : 80.0f;
    if (const BaseUIBehaviour* base = baseUI.Get()) {
        // The side the window slides in from tells Decide which way leads out of it: away from
        // that side.
        f.side = base->showEffect.movement;
    }
    f.tutorial = TutorialManager::m_IsTutorial();
    f.mainTutorial = TutorialManager::IsRunning(TutorialManager::TutorialType::MainTutorial);
    f.scrolledByDrag = grid != nullptr && grid->isScrolledByDrag;
    return f;
}

void ShopUIBehaviour::DragAction(const engine::PointerEventData& data, ShopElementUIBehaviour& card) {
    ScrollRectUIBehaviour* grid = mainScrollRect.Get();
    BaseUIBehaviour* base = baseUI.Get();
    if (grid == nullptr || base == nullptr) {
        return;
    }
    const DragFacts facts = FactsOf(data, card);
    const DragDecision decision = Decide(facts);
    // Releases the grid to scroll with this drag. It is set for a decision against buying too;
    // otherwise a drag meant as a scroll would keep waiting.
    if (facts.deciding && decision.decided) {
        grid->isDragActionInvoked = true;
    }
    // A drag sends many events, and each one over the drop area asks to buy. Once the window is
    // hiding, the later events stop here, so one drag does not buy again and again.
    if (!decision.buy || base->isHiding() || grid->isInTransition()) {
        return;
    }
    base->Hide();
    card.Buy();
}
