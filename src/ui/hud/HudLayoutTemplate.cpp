#include "src/ui/hud/HudLayoutTemplate.h"

#include <typeindex>

#include "engine/assets/ObjectTemplateBuilder.h"
#include "engine/core/ComponentTypes.h"
#include "engine/core/GameObject.h"
#include "engine/data/JSONNode.h"
#include "engine/scene/Animation.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/UITemplateProperties.h"
#include "src/bank/BankOfferIconUIBehaviour.h"
#include "src/bank/HUDOfferPackIconUIBehaviour.h"
#include "src/coop/event/CoopEventTaskIconUIBehaviour.h"
#include "src/ui/CountUIBehaviour.h"

namespace {

// Counters are a dark panel with the item's square at its left, the number
// and (coins and rubies) a buy button at its right; the experience bars hold
// the level's star and the bar. Corner elements are anchored and pivoted at
// their corner, so a position is the distance from it.
constexpr std::string_view kElements = R"json([
  {"name": "ParentBelow", "components": ["RectTransform"], "rect": {"anchorMin": [0, 0], "anchorMax": [1, 1], "pivot": [0, 0], "sizeDelta": [0, 0], "anchoredPosition": [0, 0]}},
  {"name": "Coins", "components": ["RectTransform", "Image", "CountUIBehaviour"], "rect": {"anchorMin": [0, 1], "anchorMax": [0, 1], "pivot": [0, 1], "sizeDelta": [220, 64], "anchoredPosition": [20, -60]}, "image": {"color": [0.16, 0.22, 0.36, 0.92]}, "children": [
    {"name": "Icon", "components": ["RectTransform", "Image"], "rect": {"anchorMin": [0, 0.5], "anchorMax": [0, 0.5], "pivot": [0, 0.5], "sizeDelta": [56, 56], "anchoredPosition": [4, 0]}, "image": {"color": [0.96, 0.78, 0.18, 1]}},
    {"name": "Text", "components": ["RectTransform", "Text"], "rect": {"anchorMin": [0.5, 0.5], "anchorMax": [0.5, 0.5], "pivot": [0.5, 0.5], "sizeDelta": [120, 56], "anchoredPosition": [0, 0]}, "text": {"fontSize": 34, "color": [1, 1, 1], "alignment": "MiddleCenter", "raycastTarget": false}},
    {"name": "Buy", "components": ["RectTransform", "Image", "Button"], "rect": {"anchorMin": [1, 0.5], "anchorMax": [1, 0.5], "pivot": [1, 0.5], "sizeDelta": [44, 44], "anchoredPosition": [-4, 0]}, "image": {"color": [0.36, 0.82, 0.3, 1]}}
  ]},
  {"name": "Rubies", "components": ["RectTransform", "Image", "CountUIBehaviour"], "rect": {"anchorMin": [0, 1], "anchorMax": [0, 1], "pivot": [0, 1], "sizeDelta": [220, 64], "anchoredPosition": [20, -140]}, "image": {"color": [0.16, 0.22, 0.36, 0.92]}, "children": [
    {"name": "Icon", "components": ["RectTransform", "Image"], "rect": {"anchorMin": [0, 0.5], "anchorMax": [0, 0.5], "pivot": [0, 0.5], "sizeDelta": [56, 56], "anchoredPosition": [4, 0]}, "image": {"color": [0.86, 0.16, 0.32, 1]}},
    {"name": "Text", "components": ["RectTransform", "Text"], "rect": {"anchorMin": [0.5, 0.5], "anchorMax": [0.5, 0.5], "pivot": [0.5, 0.5], "sizeDelta": [120, 56], "anchoredPosition": [0, 0]}, "text": {"fontSize": 34, "color": [1, 1, 1], "alignment": "MiddleCenter", "raycastTarget": false}},
    {"name": "Buy", "components": ["RectTransform", "Image", "Button"], "rect": {"anchorMin": [1, 0.5], "anchorMax": [1, 0.5], "pivot": [1, 0.5], "sizeDelta": [44, 44], "anchoredPosition": [-4, 0]}, "image": {"color": [0.36, 0.82, 0.3, 1]}}
  ]},
  {"name": "Tokens", "components": ["RectTransform", "Image", "CountUIBehaviour"], "rect": {"anchorMin": [0, 1], "anchorMax": [0, 1], "pivot": [0, 1], "sizeDelta": [220, 64], "anchoredPosition": [20, -220]}, "image": {"color": [0.16, 0.22, 0.36, 0.92]}, "children": [
    {"name": "Icon", "components": ["RectTransform", "Image"], "rect": {"anchorMin": [0, 0.5], "anchorMax": [0, 0.5], "pivot": [0, 0.5], "sizeDelta": [56, 56], "anchoredPosition": [4, 0]}, "image": {"color": [0.42, 0.78, 0.92, 1]}},
    {"name": "Text", "components": ["RectTransform", "Text"], "rect": {"anchorMin": [0.5, 0.5], "anchorMax": [0.5, 0.5], "pivot": [0.5, 0.5], "sizeDelta": [120, 56], "anchoredPosition": [0, 0]}, "text": {"fontSize": 34, "color": [1, 1, 1], "alignment": "MiddleCenter", "raycastTarget": false}}
  ]},
  {"name": "Pinecones", "components": ["RectTransform", "Image", "CountUIBehaviour"], "rect": {"anchorMin": [0, 1], "anchorMax": [0, 1], "pivot": [0, 1], "sizeDelta": [220, 64], "anchoredPosition": [20, -300]}, "image": {"color": [0.16, 0.22, 0.36, 0.92]}, "children": [
    {"name": "Icon", "components": ["RectTransform", "Image"], "rect": {"anchorMin": [0, 0.5], "anchorMax": [0, 0.5], "pivot": [0, 0.5], "sizeDelta": [56, 56], "anchoredPosition": [4, 0]}, "image": {"color": [0.55, 0.36, 0.18, 1]}},
    {"name": "Text", "components": ["RectTransform", "Text"], "rect": {"anchorMin": [0.5, 0.5], "anchorMax": [0.5, 0.5], "pivot": [0.5, 0.5], "sizeDelta": [120, 56], "anchoredPosition": [0, 0]}, "text": {"fontSize": 34, "color": [1, 1, 1], "alignment": "MiddleCenter", "raycastTarget": false}}
  ]},
  {"name": "OfferPack", "components": ["RectTransform", "Image", "HUDOfferPackIconUIBehaviour"], "rect": {"anchorMin": [0, 1], "anchorMax": [0, 1], "pivot": [0, 1], "sizeDelta": [120, 120], "anchoredPosition": [20, -330]}, "image": {"color": [0.92, 0.34, 0.72, 1]}},
  {"name": "BankOffer", "components": ["RectTransform", "Image", "BankOfferIconUIBehaviour"], "rect": {"anchorMin": [0, 1], "anchorMax": [0, 1], "pivot": [0, 1], "sizeDelta": [120, 120], "anchoredPosition": [20, -470]}, "image": {"color": [0.92, 0.34, 0.72, 1]}},
  {"name": "Xp", "components": ["RectTransform", "Image", "CountUIBehaviour", "Button"], "rect": {"anchorMin": [1, 1], "anchorMax": [1, 1], "pivot": [1, 1], "sizeDelta": [300, 64], "anchoredPosition": [-40, -20]}, "image": {"color": [0.16, 0.22, 0.36, 0.92]}, "children": [
    {"name": "Bar", "components": ["RectTransform", "Slider"], "rect": {"anchorMin": [1, 0.5], "anchorMax": [1, 0.5], "pivot": [1, 0.5], "sizeDelta": [220, 28], "anchoredPosition": [-8, 0]}, "children": [
      {"name": "Fill", "components": ["RectTransform", "Image"], "rect": {"anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [0, 0]}, "image": {"color": [0.36, 0.82, 0.3, 1]}}
    ]},
    {"name": "Level", "components": ["RectTransform", "Image"], "rect": {"anchorMin": [0, 0.5], "anchorMax": [0, 0.5], "pivot": [0, 0.5], "sizeDelta": [60, 60], "anchoredPosition": [4, 0]}, "image": {"color": [0.96, 0.78, 0.18, 1]}, "children": [
      {"name": "LevelText", "components": ["RectTransform", "Text"], "rect": {"anchorMin": [0.5, 0.5], "anchorMax": [0.5, 0.5], "pivot": [0.5, 0.5], "sizeDelta": [60, 60], "anchoredPosition": [0, 0]}, "text": {"text": "1", "fontSize": 32, "color": [1, 1, 1], "alignment": "MiddleCenter", "raycastTarget": false}}
    ]}
  ]},
  {"name": "XpOffseted", "components": ["RectTransform", "Image", "CountUIBehaviour"], "rect": {"anchorMin": [1, 1], "anchorMax": [1, 1], "pivot": [1, 1], "sizeDelta": [300, 64], "anchoredPosition": [-40, -20]}, "image": {"color": [0.16, 0.22, 0.36, 0.92]}, "children": [
    {"name": "Bar", "components": ["RectTransform", "Slider"], "rect": {"anchorMin": [1, 0.5], "anchorMax": [1, 0.5], "pivot": [1, 0.5], "sizeDelta": [220, 28], "anchoredPosition": [-8, 0]}, "children": [
      {"name": "Fill", "components": ["RectTransform", "Image"], "rect": {"anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [0, 0]}, "image": {"color": [0.36, 0.82, 0.3, 1]}}
    ]},
    {"name": "Level", "components": ["RectTransform", "Image"], "rect": {"anchorMin": [0, 0.5], "anchorMax": [0, 0.5], "pivot": [0, 0.5], "sizeDelta": [60, 60], "anchoredPosition": [4, 0]}, "image": {"color": [0.96, 0.78, 0.18, 1]}, "children": [
      {"name": "LevelText", "components": ["RectTransform", "Text"], "rect": {"anchorMin": [0.5, 0.5], "anchorMax": [0.5, 0.5], "pivot": [0.5, 0.5], "sizeDelta": [60, 60], "anchoredPosition": [0, 0]}, "text": {"text": "1", "fontSize": 32, "color": [1, 1, 1], "alignment": "MiddleCenter", "raycastTarget": false}}
    ]}
  ]},
  {"name": "Settings", "components": ["RectTransform", "Image", "Button"], "rect": {"anchorMin": [1, 1], "anchorMax": [1, 1], "pivot": [1, 1], "sizeDelta": [88, 88], "anchoredPosition": [-68, -100]}, "image": {"color": [0.98, 0.62, 0.16, 1]}},
  {"name": "News", "components": ["RectTransform", "Image", "Button"], "rect": {"anchorMin": [1, 1], "anchorMax": [1, 1], "pivot": [1, 1], "sizeDelta": [88, 88], "anchoredPosition": [-164, -100]}, "image": {"color": [0.98, 0.62, 0.16, 1]}},
  {"name": "Avatar", "components": ["RectTransform", "Image", "Button"], "rect": {"anchorMin": [1, 1], "anchorMax": [1, 1], "pivot": [1, 1], "sizeDelta": [96, 96], "anchoredPosition": [-95, -20]}, "image": {"color": [0.3, 0.62, 0.92, 1]}},
  {"name": "CoopEventTask", "active": false, "components": ["RectTransform", "CoopEventTaskIconUIBehaviour"], "rect": {"anchorMin": [1, 1], "anchorMax": [1, 1], "pivot": [1, 1], "sizeDelta": [200, 90], "anchoredPosition": [-20, -200]}},
  {"name": "Quests", "components": ["RectTransform", "Image", "Button", "Animation"], "rect": {"anchorMin": [0, 0], "anchorMax": [0, 0], "pivot": [0, 0], "sizeDelta": [260, 140], "anchoredPosition": [20, 20]}, "image": {"color": [0.98, 0.62, 0.16, 1]}, "children": [
    {"name": "Completed", "components": ["RectTransform", "Text", "Animation"], "rect": {"anchorMin": [0.5, 0.5], "anchorMax": [0.5, 0.5], "pivot": [0.5, 0.5], "sizeDelta": [240, 40], "anchoredPosition": [0, 0]}, "text": {"fontSize": 24, "color": [1, 1, 1], "alignment": "MiddleCenter", "raycastTarget": false}}
  ]},
  {"name": "Storybook", "components": ["RectTransform", "Image", "Button"], "rect": {"anchorMin": [0, 0], "anchorMax": [0, 0], "pivot": [0, 0], "sizeDelta": [140, 140], "anchoredPosition": [20, 310]}, "image": {"color": [0.62, 0.4, 0.86, 1]}},
  {"name": "SeasonEvent3", "components": ["RectTransform", "Image", "Button"], "rect": {"anchorMin": [0, 0], "anchorMax": [0, 0], "pivot": [0, 0], "sizeDelta": [140, 140], "anchoredPosition": [310, 20]}, "image": {"color": [0.62, 0.4, 0.86, 1]}},
  {"name": "SeasonEvent1", "components": ["RectTransform", "Image", "Button"], "rect": {"anchorMin": [0, 0], "anchorMax": [0, 0], "pivot": [0, 0], "sizeDelta": [140, 140], "anchoredPosition": [480, 20]}, "image": {"color": [0.62, 0.4, 0.86, 1]}},
  {"name": "SeasonEvent2", "components": ["RectTransform", "Image", "Button"], "rect": {"anchorMin": [0, 0], "anchorMax": [0, 0], "pivot": [0, 0], "sizeDelta": [140, 140], "anchoredPosition": [650, 20]}, "image": {"color": [0.62, 0.4, 0.86, 1]}},
  {"name": "BalloonSeller", "components": ["RectTransform", "Image", "Button"], "rect": {"anchorMin": [0, 0], "anchorMax": [0, 0], "pivot": [0, 0], "sizeDelta": [140, 140], "anchoredPosition": [820, 20]}, "image": {"color": [0.62, 0.4, 0.86, 1]}},
  {"name": "Postman", "components": ["RectTransform", "Image", "Button"], "rect": {"anchorMin": [0, 0], "anchorMax": [0, 0], "pivot": [0, 0], "sizeDelta": [140, 140], "anchoredPosition": [990, 20]}, "image": {"color": [0.62, 0.4, 0.86, 1]}},
  {"name": "OfferWithTimer", "active": false, "components": ["RectTransform", "Image", "Button"], "rect": {"anchorMin": [0, 1], "anchorMax": [0, 1], "pivot": [0, 1], "sizeDelta": [140, 140], "anchoredPosition": [260, -60]}, "image": {"color": [0.92, 0.34, 0.72, 1]}},
  {"name": "Shop", "components": ["RectTransform", "Image", "Button"], "rect": {"anchorMin": [1, 0], "anchorMax": [1, 0], "pivot": [1, 0], "sizeDelta": [180, 180], "anchoredPosition": [-20, 20]}, "image": {"color": [0.36, 0.82, 0.3, 1]}},
  {"name": "Social", "components": ["RectTransform", "Image", "Button"], "rect": {"anchorMin": [1, 0], "anchorMax": [1, 0], "pivot": [1, 0], "sizeDelta": [140, 140], "anchoredPosition": [-20, 220]}, "image": {"color": [0.3, 0.62, 0.92, 1]}},
  {"name": "Inventory", "components": ["RectTransform", "Image", "Button"], "rect": {"anchorMin": [1, 0], "anchorMax": [1, 0], "pivot": [1, 0], "sizeDelta": [130, 130], "anchoredPosition": [-287, 20]}, "image": {"color": [0.98, 0.62, 0.16, 1]}},
  {"name": "CoopChat", "active": false, "components": ["RectTransform", "Image", "Button"], "rect": {"anchorMin": [1, 0], "anchorMax": [1, 0], "pivot": [1, 0], "sizeDelta": [140, 140], "anchoredPosition": [-20, 380]}, "image": {"color": [0.3, 0.62, 0.92, 1]}},
  {"name": "CoopEventRefuse", "components": ["RectTransform", "Image", "Button"], "rect": {"anchorMin": [1, 1], "anchorMax": [1, 1], "pivot": [1, 1], "sizeDelta": [140, 140], "anchoredPosition": [-20, -300]}, "image": {"color": [0.86, 0.16, 0.32, 1]}},
  {"name": "AdventureOrigin", "components": ["RectTransform"], "rect": {"anchorMin": [1, 0], "anchorMax": [1, 0], "pivot": [1, 0], "sizeDelta": [140, 140], "anchoredPosition": [-222, 20]}},
  {"name": "AdventureCompetitionOrigin", "components": ["RectTransform"], "rect": {"anchorMin": [1, 0], "anchorMax": [1, 0], "pivot": [1, 0], "sizeDelta": [140, 140], "anchoredPosition": [-434, 20]}},
  {"name": "Home", "active": false, "components": ["RectTransform", "Image", "Button"], "rect": {"anchorMin": [1, 0], "anchorMax": [1, 0], "pivot": [1, 0], "sizeDelta": [180, 180], "anchoredPosition": [-20, 20]}, "image": {"color": [0.3, 0.62, 0.92, 1]}, "children": [
    {"name": "Text", "components": ["RectTransform", "Text"], "rect": {"anchorMin": [0.5, 0.5], "anchorMax": [0.5, 0.5], "pivot": [0.5, 0.5], "sizeDelta": [170, 60], "anchoredPosition": [0, 0]}, "text": {"fontSize": 28, "color": [1, 1, 1], "alignment": "MiddleCenter", "raycastTarget": false}}
  ]},
  {"name": "HomeAtIsland", "active": false, "components": ["RectTransform", "Image", "Button"], "rect": {"anchorMin": [1, 0], "anchorMax": [1, 0], "pivot": [1, 0], "sizeDelta": [180, 180], "anchoredPosition": [-20, 20]}, "image": {"color": [0.3, 0.62, 0.92, 1]}, "children": [
    {"name": "Text", "components": ["RectTransform", "Text"], "rect": {"anchorMin": [0.5, 0.5], "anchorMax": [0.5, 0.5], "pivot": [0.5, 0.5], "sizeDelta": [170, 60], "anchoredPosition": [0, 0]}, "text": {"fontSize": 28, "color": [1, 1, 1], "alignment": "MiddleCenter", "raycastTarget": false}}
  ]},
  {"name": "HomeAtSanctuary", "active": false, "components": ["RectTransform", "Image", "Button"], "rect": {"anchorMin": [1, 0], "anchorMax": [1, 0], "pivot": [1, 0], "sizeDelta": [180, 180], "anchoredPosition": [-20, 20]}, "image": {"color": [0.3, 0.62, 0.92, 1]}, "children": [
    {"name": "Text", "components": ["RectTransform", "Text"], "rect": {"anchorMin": [0.5, 0.5], "anchorMax": [0.5, 0.5], "pivot": [0.5, 0.5], "sizeDelta": [170, 60], "anchoredPosition": [0, 0]}, "text": {"fontSize": 28, "color": [1, 1, 1], "alignment": "MiddleCenter", "raycastTarget": false}}
  ]},
  {"name": "IslandTreasure", "active": false, "components": ["RectTransform", "Image", "Button"], "rect": {"anchorMin": [1, 0], "anchorMax": [1, 0], "pivot": [1, 0], "sizeDelta": [140, 140], "anchoredPosition": [-220, 20]}, "image": {"color": [0.96, 0.78, 0.18, 1]}},
  {"name": "SanctuaryOrders", "active": false, "components": ["RectTransform", "Image", "Button"], "rect": {"anchorMin": [0, 0], "anchorMax": [0, 0], "pivot": [0, 0], "sizeDelta": [140, 140], "anchoredPosition": [310, 20]}, "image": {"color": [0.55, 0.36, 0.18, 1]}},
  {"name": "SanctuaryCollections", "active": false, "components": ["RectTransform", "Image", "Button"], "rect": {"anchorMin": [0, 0], "anchorMax": [0, 0], "pivot": [0, 0], "sizeDelta": [140, 140], "anchoredPosition": [480, 20]}, "image": {"color": [0.55, 0.36, 0.18, 1]}},
  {"name": "PlayerCard", "active": false, "components": ["RectTransform", "Image"], "rect": {"anchorMin": [0, 1], "anchorMax": [0, 1], "pivot": [0, 1], "sizeDelta": [300, 100], "anchoredPosition": [260, -20]}, "image": {"color": [0.16, 0.22, 0.36, 0.92]}},
  {"name": "VisitEnergy", "active": false, "components": ["RectTransform", "Image"], "rect": {"anchorMin": [0, 1], "anchorMax": [0, 1], "pivot": [0, 1], "sizeDelta": [220, 64], "anchoredPosition": [260, -130]}, "image": {"color": [0.36, 0.82, 0.3, 1]}},
  {"name": "Debug", "components": ["RectTransform", "Image", "Button"], "rect": {"anchorMin": [0, 1], "anchorMax": [0, 1], "pivot": [0, 1], "sizeDelta": [80, 80], "anchoredPosition": [260, -200]}, "image": {"color": [1, 1, 1, 1]}},
  {"name": "DefaultMoving", "components": ["RectTransform"], "rect": {"anchorMin": [0.5, 0.5], "anchorMax": [0.5, 0.5], "pivot": [0.5, 0.5], "sizeDelta": [10, 10], "anchoredPosition": [0, 0]}},
  {"name": "EnergyTarget", "components": ["RectTransform"], "rect": {"anchorMin": [1, 0], "anchorMax": [1, 0], "pivot": [1, 0], "sizeDelta": [10, 10], "anchoredPosition": [-222, 160]}},
  {"name": "BombTarget", "components": ["RectTransform"], "rect": {"anchorMin": [1, 0], "anchorMax": [1, 0], "pivot": [1, 0], "sizeDelta": [10, 10], "anchoredPosition": [-222, 160]}},
  {"name": "Temp2", "components": ["RectTransform"], "rect": {"anchorMin": [0, 0], "anchorMax": [0, 0], "pivot": [0, 0], "sizeDelta": [10, 10], "anchoredPosition": [0, 0]}},
  {"name": "Temp", "components": ["RectTransform"], "rect": {"anchorMin": [0, 0], "anchorMax": [0, 0], "pivot": [0, 0], "sizeDelta": [10, 10], "anchoredPosition": [0, 0]}},
  {"name": "ParentAbove", "components": ["RectTransform"], "rect": {"anchorMin": [0, 0], "anchorMax": [1, 1], "pivot": [0, 0], "sizeDelta": [0, 0], "anchoredPosition": [0, 0]}}
])json";

}  // namespace

std::string_view HudLayoutTemplate::Elements() { return kElements; }

std::string_view HudLayoutTemplate::ElementNodes() {
    std::string_view nodes = kElements;
    nodes.remove_prefix(nodes.find('[') + 1);
    nodes.remove_suffix(nodes.size() - nodes.rfind(']'));
    return nodes;
}

void HudLayoutTemplate::RegisterComponentTypes() {
    engine::ComponentTypes::RegisterFactory(
        "RectTransform", std::type_index(typeid(engine::RectTransform)),
        +[](engine::GameObject& object) -> engine::Component* { return engine::RectTransform::Of(object); });
    engine::ComponentTypes::Register<engine::Image>("Image");
    engine::ComponentTypes::Register<engine::Text>("Text");
    engine::ComponentTypes::Register<engine::Button>("Button");
    engine::ComponentTypes::Register<engine::Slider>("Slider");
    engine::ComponentTypes::Register<engine::Animation>("Animation");
    engine::ComponentTypes::Register<CountUIBehaviour>("CountUIBehaviour");
    engine::ComponentTypes::Register<HUDOfferPackIconUIBehaviour>("HUDOfferPackIconUIBehaviour");
    engine::ComponentTypes::Register<BankOfferIconUIBehaviour>("BankOfferIconUIBehaviour");
    engine::ComponentTypes::Register<CoopEventTaskIconUIBehaviour>("CoopEventTaskIconUIBehaviour");
    engine::UITemplateProperties::Register();
}

void HudLayoutTemplate::BuildElements(engine::GameObject& hud) {
    RegisterComponentTypes();
    const engine::JSONNode elements = engine::JSONNode::Parse(kElements);
    for (const auto& [index, element] : elements.Children()) {
        (void)index;
        engine::ObjectTemplateBuilder::BuildParsed(element, &hud);
    }
}
