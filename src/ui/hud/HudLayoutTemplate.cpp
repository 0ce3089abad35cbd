/*
 * Holds the HUD's layouts as JSON text and turns them into object trees. BuildElements makes the
 * whole set of fixed elements under the HUD's object, while Build makes one small tree of a given
 * Kind, such as a flying icon or a help bubble, under a chosen parent. Pictures are a separate
 * step: CollectIcons walks the same JSON for nodes that name a sprite and notes their paths, and
 * Find follows such a path through the built objects. Build runs that step itself with KindIcons;
 * for the fixed elements, Icons only hands out the list. Plans and icon lists are parsed on first
 * use and shared by later calls.
 */
#include "src/ui/hud/HudLayoutTemplate.h"

#include <array>
#include <cstddef>

#include "engine/assets/ObjectTemplateBuilder.h"
#include "engine/assets/ObjectTemplatePlan.h"
#include "engine/core/GameObject.h"
#include "engine/data/JSONNode.h"
#include "engine/ui/Image.h"
#include "src/ui/BuiltInLook.h"

namespace {

// Counters are a dark panel with the item's square at its left, the number
// and (coins and rubies) a buy button at its right; the experience bars hold
// the level's star and the bar. Corner elements are anchored and pivoted at
// their corner, so a position is the distance from it.
constexpr std::string_view kElements = R"json([
  {"name": "ParentBelow", "components": ["RectTransform"], "rect": {"anchorMin": [0, 0], "anchorMax": [1, 1], "pivot": [0, 0], "sizeDelta": [0, 0], "anchoredPosition": [0, 0]}},
  {"name": "Coins", "components": ["RectTransform", "Image", "CountUIBehaviour"], "rect": {"anchorMin": [0, 1], "anchorMax": [0, 1], "pivot": [0, 1], "sizeDelta": [220, 64], "anchoredPosition": [20, -60]}, "image": {"color": [0.16, 0.22, 0.36, 0.92]}, "children": [
    {"name": "Icon", "components": ["RectTransform", "Image"], "rect": {"anchorMin": [0, 0.5], "anchorMax": [0, 0.5], "pivot": [0, 0.5], "sizeDelta": [56, 56], "anchoredPosition": [4, 0]}, "image": {"sprite": "hud_coins", "color": [0.96, 0.78, 0.18, 1]}},
    {"name": "Text", "components": ["RectTransform", "Text"], "rect": {"anchorMin": [0.5, 0.5], "anchorMax": [0.5, 0.5], "pivot": [0.5, 0.5], "sizeDelta": [120, 56], "anchoredPosition": [0, 0]}, "text": {"fontSize": 34, "resizeTextForBestFit": true, "resizeTextMinSize": 10, "resizeTextMaxSize": 34, "color": [1, 1, 1], "alignment": "MiddleCenter", "raycastTarget": false}},
    {"name": "Buy", "components": ["RectTransform", "Image", "Button"], "rect": {"anchorMin": [1, 0.5], "anchorMax": [1, 0.5], "pivot": [1, 0.5], "sizeDelta": [44, 44], "anchoredPosition": [-4, 0]}, "image": {"sprite": "hud_plus", "color": [0.36, 0.82, 0.3, 1]}}
  ]},
  {"name": "Rubies", "components": ["RectTransform", "Image", "CountUIBehaviour"], "rect": {"anchorMin": [0, 1], "anchorMax": [0, 1], "pivot": [0, 1], "sizeDelta": [220, 64], "anchoredPosition": [20, -140]}, "image": {"color": [0.16, 0.22, 0.36, 0.92]}, "children": [
    {"name": "Icon", "components": ["RectTransform", "Image"], "rect": {"anchorMin": [0, 0.5], "anchorMax": [0, 0.5], "pivot": [0, 0.5], "sizeDelta": [56, 56], "anchoredPosition": [4, 0]}, "image": {"sprite": "hud_ruby", "color": [0.86, 0.16, 0.32, 1]}},
    {"name": "Text", "components": ["RectTransform", "Text"], "rect": {"anchorMin": [0.5, 0.5], "anchorMax": [0.5, 0.5], "pivot": [0.5, 0.5], "sizeDelta": [120, 56], "anchoredPosition": [0, 0]}, "text": {"fontSize": 34, "resizeTextForBestFit": true, "resizeTextMinSize": 10, "resizeTextMaxSize": 34, "color": [1, 1, 1], "alignment": "MiddleCenter", "raycastTarget": false}},
    {"name": "Buy", "components": ["RectTransform", "Image", "Button"], "rect": {"anchorMin": [1, 0.5], "anchorMax": [1, 0.5], "pivot": [1, 0.5], "sizeDelta": [44, 44], "anchoredPosition": [-4, 0]}, "image": {"sprite": "hud_plus", "color": [0.36, 0.82, 0.3, 1]}}
  ]},
  {"name": "Tokens", "components": ["RectTransform", "Image", "CountUIBehaviour"], "rect": {"anchorMin": [0, 1], "anchorMax": [0, 1], "pivot": [0, 1], "sizeDelta": [220, 64], "anchoredPosition": [20, -220]}, "image": {"color": [0.16, 0.22, 0.36, 0.92]}, "children": [
    {"name": "Icon", "components": ["RectTransform", "Image"], "rect": {"anchorMin": [0, 0.5], "anchorMax": [0, 0.5], "pivot": [0, 0.5], "sizeDelta": [56, 56], "anchoredPosition": [4, 0]}, "image": {"sprite": "hud_token", "color": [0.42, 0.78, 0.92, 1]}},
    {"name": "Text", "components": ["RectTransform", "Text"], "rect": {"anchorMin": [0.5, 0.5], "anchorMax": [0.5, 0.5], "pivot": [0.5, 0.5], "sizeDelta": [120, 56], "anchoredPosition": [0, 0]}, "text": {"fontSize": 34, "resizeTextForBestFit": true, "resizeTextMinSize": 10, "resizeTextMaxSize": 34, "color": [1, 1, 1], "alignment": "MiddleCenter", "raycastTarget": false}}
  ]},
  {"name": "Pinecones", "components": ["RectTransform", "Image", "CountUIBehaviour"], "rect": {"anchorMin": [0, 1], "anchorMax": [0, 1], "pivot": [0, 1], "sizeDelta": [220, 64], "anchoredPosition": [20, -300]}, "image": {"color": [0.16, 0.22, 0.36, 0.92]}, "children": [
    {"name": "Icon", "components": ["RectTransform", "Image"], "rect": {"anchorMin": [0, 0.5], "anchorMax": [0, 0.5], "pivot": [0, 0.5], "sizeDelta": [56, 56], "anchoredPosition": [4, 0]}, "image": {"sprite": "hud_pinecone", "color": [0.55, 0.36, 0.18, 1]}},
    {"name": "Text", "components": ["RectTransform", "Text"], "rect": {"anchorMin": [0.5, 0.5], "anchorMax": [0.5, 0.5], "pivot": [0.5, 0.5], "sizeDelta": [120, 56], "anchoredPosition": [0, 0]}, "text": {"fontSize": 34, "resizeTextForBestFit": true, "resizeTextMinSize": 10, "resizeTextMaxSize": 34, "color": [1, 1, 1], "alignment": "MiddleCenter", "raycastTarget": false}}
  ]},
  {"name": "OfferPack", "components": ["RectTransform", "Image", "Button", "Animation", "HUDOfferPackIconUIBehaviour"], "rect": {"anchorMin": [0, 1], "anchorMax": [0, 1], "pivot": [0, 1], "sizeDelta": [120, 120], "anchoredPosition": [20, -330]}, "image": {"sprite": "hud_offer", "color": [0.92, 0.34, 0.72, 1]}, "children": [
    {"name": "AttentionLight", "components": ["RectTransform", "Image"], "rect": {"anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [24, 24]}, "image": {"color": [1, 0.95, 0.6, 0.45], "raycastTarget": false}},
    {"name": "Time", "components": ["RectTransform", "Image"], "rect": {"anchorMin": [0.5, 0], "anchorMax": [0.5, 0], "pivot": [0.5, 0.5], "sizeDelta": [150, 40], "anchoredPosition": [0, 6]}, "image": {"color": [0.2, 0.14, 0.3, 0.85], "raycastTarget": false}, "children": [
      {"name": "Text", "components": ["RectTransform", "Text"], "rect": {"anchorMin": [0.5, 0.5], "anchorMax": [0.5, 0.5], "pivot": [0.5, 0.5], "sizeDelta": [144, 36], "anchoredPosition": [0, 0]}, "text": {"fontSize": 24, "resizeTextForBestFit": true, "resizeTextMinSize": 12, "resizeTextMaxSize": 24, "color": [1, 1, 1], "alignment": "MiddleCenter", "raycastTarget": false}}
    ]}
  ]},
  {"name": "BankOffer", "components": ["RectTransform", "Image", "BankOfferIconUIBehaviour"], "rect": {"anchorMin": [0, 1], "anchorMax": [0, 1], "pivot": [0, 1], "sizeDelta": [120, 120], "anchoredPosition": [20, -470]}, "image": {"sprite": "hud_offer", "color": [0.92, 0.34, 0.72, 1]}},
  {"name": "Xp", "components": ["RectTransform", "Image", "CountUIBehaviour", "Button"], "rect": {"anchorMin": [1, 1], "anchorMax": [1, 1], "pivot": [1, 1], "sizeDelta": [300, 64], "anchoredPosition": [-40, -20]}, "image": {"color": [0.16, 0.22, 0.36, 0.92]}, "children": [
    {"name": "Bar", "components": ["RectTransform", "Slider"], "rect": {"anchorMin": [1, 0.5], "anchorMax": [1, 0.5], "pivot": [1, 0.5], "sizeDelta": [220, 28], "anchoredPosition": [-8, 0]}, "children": [
      {"name": "Fill", "components": ["RectTransform", "Image"], "rect": {"anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [0, 0]}, "image": {"color": [0.36, 0.82, 0.3, 1]}}
    ]},
    {"name": "Level", "components": ["RectTransform", "Image"], "rect": {"anchorMin": [0, 0.5], "anchorMax": [0, 0.5], "pivot": [0, 0.5], "sizeDelta": [60, 60], "anchoredPosition": [4, 0]}, "image": {"sprite": "hud_level", "color": [0.96, 0.78, 0.18, 1]}, "children": [
      {"name": "LevelText", "components": ["RectTransform", "Text"], "rect": {"anchorMin": [0.5, 0.5], "anchorMax": [0.5, 0.5], "pivot": [0.5, 0.5], "sizeDelta": [60, 60], "anchoredPosition": [0, 0]}, "text": {"text": "1", "fontSize": 32, "resizeTextForBestFit": true, "resizeTextMinSize": 8, "resizeTextMaxSize": 32, "color": [0.3, 0.19, 0.09], "alignment": "MiddleCenter", "raycastTarget": false}}
    ]}
  ]},
  {"name": "XpOffseted", "components": ["RectTransform", "Image", "CountUIBehaviour"], "rect": {"anchorMin": [1, 1], "anchorMax": [1, 1], "pivot": [1, 1], "sizeDelta": [300, 64], "anchoredPosition": [-40, -20]}, "image": {"color": [0.16, 0.22, 0.36, 0.92]}, "children": [
    {"name": "Bar", "components": ["RectTransform", "Slider"], "rect": {"anchorMin": [1, 0.5], "anchorMax": [1, 0.5], "pivot": [1, 0.5], "sizeDelta": [220, 28], "anchoredPosition": [-8, 0]}, "children": [
      {"name": "Fill", "components": ["RectTransform", "Image"], "rect": {"anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [0, 0]}, "image": {"color": [0.36, 0.82, 0.3, 1]}}
    ]},
    {"name": "Level", "components": ["RectTransform", "Image"], "rect": {"anchorMin": [0, 0.5], "anchorMax": [0, 0.5], "pivot": [0, 0.5], "sizeDelta": [60, 60], "anchoredPosition": [4, 0]}, "image": {"sprite": "hud_level", "color": [0.96, 0.78, 0.18, 1]}, "children": [
      {"name": "LevelText", "components": ["RectTransform", "Text"], "rect": {"anchorMin": [0.5, 0.5], "anchorMax": [0.5, 0.5], "pivot": [0.5, 0.5], "sizeDelta": [60, 60], "anchoredPosition": [0, 0]}, "text": {"text": "1", "fontSize": 32, "resizeTextForBestFit": true, "resizeTextMinSize": 8, "resizeTextMaxSize": 32, "color": [0.3, 0.19, 0.09], "alignment": "MiddleCenter", "raycastTarget": false}}
    ]}
  ]},
  {"name": "Settings", "components": ["RectTransform", "Image", "Button"], "rect": {"anchorMin": [1, 1], "anchorMax": [1, 1], "pivot": [1, 1], "sizeDelta": [88, 88], "anchoredPosition": [-68, -100]}, "image": {"sprite": "hud_settings", "color": [0.98, 0.62, 0.16, 1]}},
  {"name": "News", "components": ["RectTransform", "Image", "Button"], "rect": {"anchorMin": [1, 1], "anchorMax": [1, 1], "pivot": [1, 1], "sizeDelta": [88, 88], "anchoredPosition": [-164, -100]}, "image": {"sprite": "hud_news", "color": [0.98, 0.62, 0.16, 1]}},
  {"name": "Avatar", "components": ["RectTransform", "Image", "Button", "AvatarChangeIconUIBehaviour"], "rect": {"anchorMin": [1, 1], "anchorMax": [1, 1], "pivot": [1, 1], "sizeDelta": [96, 96], "anchoredPosition": [-95, -20]}, "image": {"sprite": "hud_avatar", "color": [0.3, 0.62, 0.92, 1]}},
  {"name": "CoopEventTask", "active": false, "components": ["RectTransform", "CoopEventTaskIconUIBehaviour"], "rect": {"anchorMin": [1, 1], "anchorMax": [1, 1], "pivot": [1, 1], "sizeDelta": [328, 132], "anchoredPosition": [-20, -200]}, "children": [
    {"name": "Slot1", "components": ["RectTransform", "Image", "Button"], "rect": {"anchorMin": [1, 1], "anchorMax": [1, 1], "pivot": [1, 1], "sizeDelta": [104, 132], "anchoredPosition": [0, 0]}, "image": {"color": [0.16, 0.22, 0.36, 0.92]}, "children": [
      {"name": "Task", "components": ["RectTransform", "Image"], "rect": {"anchorMin": [0.5, 1], "anchorMax": [0.5, 1], "pivot": [0.5, 1], "sizeDelta": [68, 68], "anchoredPosition": [0, -6]}, "image": {"raycastTarget": false}},
      {"name": "Mark", "active": false, "components": ["RectTransform", "Image"], "rect": {"anchorMin": [1, 1], "anchorMax": [1, 1], "pivot": [1, 1], "sizeDelta": [34, 34], "anchoredPosition": [-2, -2]}, "image": {"sprite": "ui_check_mark", "color": [1, 1, 1, 1], "raycastTarget": false}},
      {"name": "Progress", "components": ["RectTransform", "Text"], "rect": {"anchorMin": [0.5, 0], "anchorMax": [0.5, 0], "pivot": [0.5, 0], "sizeDelta": [100, 56], "anchoredPosition": [0, 2]}, "text": {"fontSize": 24, "resizeTextForBestFit": true, "resizeTextMinSize": 10, "resizeTextMaxSize": 24, "color": [1, 1, 1], "alignment": "MiddleCenter", "raycastTarget": false}}
    ]},
    {"name": "Slot2", "components": ["RectTransform", "Image", "Button"], "rect": {"anchorMin": [1, 1], "anchorMax": [1, 1], "pivot": [1, 1], "sizeDelta": [104, 132], "anchoredPosition": [0, 0]}, "image": {"color": [0.16, 0.22, 0.36, 0.92]}, "children": [
      {"name": "Task", "components": ["RectTransform", "Image"], "rect": {"anchorMin": [0.5, 1], "anchorMax": [0.5, 1], "pivot": [0.5, 1], "sizeDelta": [68, 68], "anchoredPosition": [0, -6]}, "image": {"raycastTarget": false}},
      {"name": "Mark", "active": false, "components": ["RectTransform", "Image"], "rect": {"anchorMin": [1, 1], "anchorMax": [1, 1], "pivot": [1, 1], "sizeDelta": [34, 34], "anchoredPosition": [-2, -2]}, "image": {"sprite": "ui_check_mark", "color": [1, 1, 1, 1], "raycastTarget": false}},
      {"name": "Progress", "components": ["RectTransform", "Text"], "rect": {"anchorMin": [0.5, 0], "anchorMax": [0.5, 0], "pivot": [0.5, 0], "sizeDelta": [100, 56], "anchoredPosition": [0, 2]}, "text": {"fontSize": 24, "resizeTextForBestFit": true, "resizeTextMinSize": 10, "resizeTextMaxSize": 24, "color": [1, 1, 1], "alignment": "MiddleCenter", "raycastTarget": false}}
    ]},
    {"name": "Slot3", "components": ["RectTransform", "Image", "Button"], "rect": {"anchorMin": [1, 1], "anchorMax": [1, 1], "pivot": [1, 1], "sizeDelta": [104, 132], "anchoredPosition": [0, 0]}, "image": {"color": [0.16, 0.22, 0.36, 0.92]}, "children": [
      {"name": "Task", "components": ["RectTransform", "Image"], "rect": {"anchorMin": [0.5, 1], "anchorMax": [0.5, 1], "pivot": [0.5, 1], "sizeDelta": [68, 68], "anchoredPosition": [0, -6]}, "image": {"raycastTarget": false}},
      {"name": "Mark", "active": false, "components": ["RectTransform", "Image"], "rect": {"anchorMin": [1, 1], "anchorMax": [1, 1], "pivot": [1, 1], "sizeDelta": [34, 34], "anchoredPosition": [-2, -2]}, "image": {"sprite": "ui_check_mark", "color": [1, 1, 1, 1], "raycastTarget": false}},
      {"name": "Progress", "components": ["RectTransform", "Text"], "rect": {"anchorMin": [0.5, 0], "anchorMax": [0.5, 0], "pivot": [0.5, 0], "sizeDelta": [100, 56], "anchoredPosition": [0, 2]}, "text": {"fontSize": 24, "resizeTextForBestFit": true, "resizeTextMinSize": 10, "resizeTextMaxSize": 24, "color": [1, 1, 1], "alignment": "MiddleCenter", "raycastTarget": false}}
    ]}
  ]},
  {"name": "Quests", "components": ["RectTransform", "Image", "Button", "Animation"], "rect": {"anchorMin": [0, 0], "anchorMax": [0, 0], "pivot": [0, 0], "sizeDelta": [140, 140], "anchoredPosition": [20, 20]}, "image": {"sprite": "hud_quests", "color": [0.98, 0.62, 0.16, 1]}, "children": [
    {"name": "Completed", "active": false, "components": ["RectTransform", "Text", "Outline", "Animation"], "rect": {"anchorMin": [0.5, 1], "anchorMax": [0.5, 1], "pivot": [0.5, 0], "sizeDelta": [220, 48], "anchoredPosition": [0, 18]}, "text": {"fontSize": 34, "resizeTextMaxSize": 34, "color": [1, 1, 1], "alignment": "MiddleCenter", "raycastTarget": false}},
    {"name": "Indicator", "active": false, "components": ["RectTransform", "Image"], "rect": {"anchorMin": [1, 1], "anchorMax": [1, 1], "pivot": [0.5, 0.5], "sizeDelta": [54, 54], "anchoredPosition": [-14, -14]}, "image": {"color": [0.86, 0.16, 0.3, 1], "raycastTarget": false}, "children": [
      {"name": "Text", "components": ["RectTransform", "Text"], "rect": {"anchorMin": [0.5, 0.5], "anchorMax": [0.5, 0.5], "pivot": [0.5, 0.5], "sizeDelta": [50, 46], "anchoredPosition": [0, 0]}, "text": {"fontSize": 32, "resizeTextMaxSize": 32, "color": [1, 1, 1], "alignment": "MiddleCenter", "raycastTarget": false, "text": "0"}}
    ]}
  ]},
  {"name": "Storybook", "components": ["RectTransform", "Image", "Button", "BaseEventIconUIBehaviour"], "rect": {"anchorMin": [0, 0], "anchorMax": [0, 0], "pivot": [0, 0], "sizeDelta": [140, 140], "anchoredPosition": [20, 310]}, "image": {"sprite": "hud_storybook", "color": [0.62, 0.4, 0.86, 1]}, "children": [
    {"name": "TaskPulse", "components": ["RectTransform", "Animation"], "rect": {"anchorMin": [0, 0], "anchorMax": [1, 1], "pivot": [0.5, 0.5], "sizeDelta": [0, 0], "anchoredPosition": [0, 0]}},
    {"name": "QuestPulse", "components": ["RectTransform", "Animation"], "rect": {"anchorMin": [0, 0], "anchorMax": [1, 1], "pivot": [0.5, 0.5], "sizeDelta": [0, 0], "anchoredPosition": [0, 0]}},
    {"name": "Time", "components": ["RectTransform", "Image"], "rect": {"anchorMin": [0.5, 0], "anchorMax": [0.5, 0], "pivot": [0.5, 0.5], "sizeDelta": [150, 40], "anchoredPosition": [0, 6]}, "image": {"color": [0.2, 0.14, 0.3, 0.85], "raycastTarget": false}, "children": [
      {"name": "Text", "components": ["RectTransform", "Text"], "rect": {"anchorMin": [0.5, 0.5], "anchorMax": [0.5, 0.5], "pivot": [0.5, 0.5], "sizeDelta": [144, 36], "anchoredPosition": [0, 0]}, "text": {"fontSize": 24, "resizeTextForBestFit": true, "resizeTextMinSize": 12, "resizeTextMaxSize": 24, "color": [1, 1, 1], "alignment": "MiddleCenter", "raycastTarget": false}}
    ]},
    {"name": "Indicator", "active": false, "components": ["RectTransform", "Image"], "rect": {"anchorMin": [1, 1], "anchorMax": [1, 1], "pivot": [0.5, 0.5], "sizeDelta": [54, 54], "anchoredPosition": [-14, -14]}, "image": {"color": [0.86, 0.16, 0.3, 1], "raycastTarget": false}, "children": [
      {"name": "Text", "components": ["RectTransform", "Text"], "rect": {"anchorMin": [0.5, 0.5], "anchorMax": [0.5, 0.5], "pivot": [0.5, 0.5], "sizeDelta": [50, 46], "anchoredPosition": [0, 0]}, "text": {"fontSize": 32, "resizeTextMaxSize": 32, "color": [1, 1, 1], "alignment": "MiddleCenter", "raycastTarget": false, "text": "0"}}
    ]}
  ]},
  {"name": "SeasonEvent3", "components": ["RectTransform", "Image", "Button", "BaseEventIconUIBehaviour"], "rect": {"anchorMin": [0, 0], "anchorMax": [0, 0], "pivot": [0, 0], "sizeDelta": [140, 140], "anchoredPosition": [310, 20]}, "image": {"sprite": "hud_season", "color": [0.62, 0.4, 0.86, 1]}, "children": [
    {"name": "TaskPulse", "components": ["RectTransform", "Animation"], "rect": {"anchorMin": [0, 0], "anchorMax": [1, 1], "pivot": [0.5, 0.5], "sizeDelta": [0, 0], "anchoredPosition": [0, 0]}},
    {"name": "Indicator", "active": false, "components": ["RectTransform", "Image"], "rect": {"anchorMin": [1, 1], "anchorMax": [1, 1], "pivot": [0.5, 0.5], "sizeDelta": [54, 54], "anchoredPosition": [-14, -14]}, "image": {"color": [0.86, 0.16, 0.3, 1], "raycastTarget": false}, "children": [
      {"name": "Text", "components": ["RectTransform", "Text"], "rect": {"anchorMin": [0.5, 0.5], "anchorMax": [0.5, 0.5], "pivot": [0.5, 0.5], "sizeDelta": [50, 46], "anchoredPosition": [0, 0]}, "text": {"fontSize": 32, "resizeTextMaxSize": 32, "color": [1, 1, 1], "alignment": "MiddleCenter", "raycastTarget": false, "text": "0"}}
    ]}
  ]},
  {"name": "SeasonEvent1", "components": ["RectTransform", "Image", "Button", "BaseEventIconUIBehaviour", "Animation"], "rect": {"anchorMin": [0, 0], "anchorMax": [0, 0], "pivot": [0, 0], "sizeDelta": [140, 140], "anchoredPosition": [480, 20]}, "image": {"sprite": "hud_season", "color": [0.62, 0.4, 0.86, 1]}, "children": [
    {"name": "Time", "components": ["RectTransform", "Image"], "rect": {"anchorMin": [0.5, 0], "anchorMax": [0.5, 0], "pivot": [0.5, 0.5], "sizeDelta": [150, 40], "anchoredPosition": [0, 6]}, "image": {"color": [0.2, 0.14, 0.3, 0.85], "raycastTarget": false}, "children": [
      {"name": "Text", "components": ["RectTransform", "Text"], "rect": {"anchorMin": [0.5, 0.5], "anchorMax": [0.5, 0.5], "pivot": [0.5, 0.5], "sizeDelta": [144, 36], "anchoredPosition": [0, 0]}, "text": {"fontSize": 24, "resizeTextForBestFit": true, "resizeTextMinSize": 12, "resizeTextMaxSize": 24, "color": [1, 1, 1], "alignment": "MiddleCenter", "raycastTarget": false}}
    ]},
    {"name": "Indicator", "active": false, "components": ["RectTransform", "Image"], "rect": {"anchorMin": [1, 1], "anchorMax": [1, 1], "pivot": [0.5, 0.5], "sizeDelta": [54, 54], "anchoredPosition": [-14, -14]}, "image": {"color": [0.86, 0.16, 0.3, 1], "raycastTarget": false}, "children": [
      {"name": "Text", "components": ["RectTransform", "Text"], "rect": {"anchorMin": [0.5, 0.5], "anchorMax": [0.5, 0.5], "pivot": [0.5, 0.5], "sizeDelta": [50, 46], "anchoredPosition": [0, 0]}, "text": {"fontSize": 32, "resizeTextMaxSize": 32, "color": [1, 1, 1], "alignment": "MiddleCenter", "raycastTarget": false, "text": "!"}}
    ]}
  ]},
  {"name": "SeasonEvent2", "components": ["RectTransform", "Image", "Button", "BaseEventIconUIBehaviour", "Animation"], "rect": {"anchorMin": [0, 0], "anchorMax": [0, 0], "pivot": [0, 0], "sizeDelta": [140, 140], "anchoredPosition": [650, 20]}, "image": {"sprite": "hud_season", "color": [0.62, 0.4, 0.86, 1]}, "children": [
    {"name": "Time", "components": ["RectTransform", "Image"], "rect": {"anchorMin": [0.5, 0], "anchorMax": [0.5, 0], "pivot": [0.5, 0.5], "sizeDelta": [150, 40], "anchoredPosition": [0, 6]}, "image": {"color": [0.2, 0.14, 0.3, 0.85], "raycastTarget": false}, "children": [
      {"name": "Text", "components": ["RectTransform", "Text"], "rect": {"anchorMin": [0.5, 0.5], "anchorMax": [0.5, 0.5], "pivot": [0.5, 0.5], "sizeDelta": [144, 36], "anchoredPosition": [0, 0]}, "text": {"fontSize": 24, "resizeTextForBestFit": true, "resizeTextMinSize": 12, "resizeTextMaxSize": 24, "color": [1, 1, 1], "alignment": "MiddleCenter", "raycastTarget": false}}
    ]},
    {"name": "Indicator", "active": false, "components": ["RectTransform", "Image"], "rect": {"anchorMin": [1, 1], "anchorMax": [1, 1], "pivot": [0.5, 0.5], "sizeDelta": [54, 54], "anchoredPosition": [-14, -14]}, "image": {"color": [0.86, 0.16, 0.3, 1], "raycastTarget": false}, "children": [
      {"name": "Text", "components": ["RectTransform", "Text"], "rect": {"anchorMin": [0.5, 0.5], "anchorMax": [0.5, 0.5], "pivot": [0.5, 0.5], "sizeDelta": [50, 46], "anchoredPosition": [0, 0]}, "text": {"fontSize": 32, "resizeTextMaxSize": 32, "color": [1, 1, 1], "alignment": "MiddleCenter", "raycastTarget": false, "text": "!"}}
    ]}
  ]},
  {"name": "BalloonSeller", "components": ["RectTransform", "Image", "Button", "BaseEventIconUIBehaviour", "Animation"], "rect": {"anchorMin": [0, 0], "anchorMax": [0, 0], "pivot": [0, 0], "sizeDelta": [140, 140], "anchoredPosition": [820, 20]}, "image": {"sprite": "hud_balloon", "color": [0.62, 0.4, 0.86, 1]}, "children": [
    {"name": "Time", "components": ["RectTransform", "Image"], "rect": {"anchorMin": [0.5, 0], "anchorMax": [0.5, 0], "pivot": [0.5, 0.5], "sizeDelta": [150, 40], "anchoredPosition": [0, 6]}, "image": {"color": [0.2, 0.14, 0.3, 0.85], "raycastTarget": false}, "children": [
      {"name": "Text", "components": ["RectTransform", "Text"], "rect": {"anchorMin": [0.5, 0.5], "anchorMax": [0.5, 0.5], "pivot": [0.5, 0.5], "sizeDelta": [144, 36], "anchoredPosition": [0, 0]}, "text": {"fontSize": 24, "resizeTextForBestFit": true, "resizeTextMinSize": 12, "resizeTextMaxSize": 24, "color": [1, 1, 1], "alignment": "MiddleCenter", "raycastTarget": false}}
    ]},
    {"name": "Indicator", "active": false, "components": ["RectTransform", "Image"], "rect": {"anchorMin": [1, 1], "anchorMax": [1, 1], "pivot": [0.5, 0.5], "sizeDelta": [54, 54], "anchoredPosition": [-14, -14]}, "image": {"color": [0.86, 0.16, 0.3, 1], "raycastTarget": false}, "children": [
      {"name": "Text", "components": ["RectTransform", "Text"], "rect": {"anchorMin": [0.5, 0.5], "anchorMax": [0.5, 0.5], "pivot": [0.5, 0.5], "sizeDelta": [50, 46], "anchoredPosition": [0, 0]}, "text": {"fontSize": 32, "resizeTextMaxSize": 32, "color": [1, 1, 1], "alignment": "MiddleCenter", "raycastTarget": false, "text": "!"}}
    ]}
  ]},
  {"name": "Postman", "components": ["RectTransform", "Image", "Button", "BaseEventIconUIBehaviour", "Animation"], "rect": {"anchorMin": [0, 0], "anchorMax": [0, 0], "pivot": [0, 0], "sizeDelta": [140, 140], "anchoredPosition": [990, 20]}, "image": {"sprite": "hud_postman", "color": [0.62, 0.4, 0.86, 1]}, "children": [
    {"name": "Time", "components": ["RectTransform", "Image"], "rect": {"anchorMin": [0.5, 0], "anchorMax": [0.5, 0], "pivot": [0.5, 0.5], "sizeDelta": [150, 40], "anchoredPosition": [0, 6]}, "image": {"color": [0.2, 0.14, 0.3, 0.85], "raycastTarget": false}, "children": [
      {"name": "Text", "components": ["RectTransform", "Text"], "rect": {"anchorMin": [0.5, 0.5], "anchorMax": [0.5, 0.5], "pivot": [0.5, 0.5], "sizeDelta": [144, 36], "anchoredPosition": [0, 0]}, "text": {"fontSize": 24, "resizeTextForBestFit": true, "resizeTextMinSize": 12, "resizeTextMaxSize": 24, "color": [1, 1, 1], "alignment": "MiddleCenter", "raycastTarget": false}}
    ]},
    {"name": "Indicator", "active": false, "components": ["RectTransform", "Image"], "rect": {"anchorMin": [1, 1], "anchorMax": [1, 1], "pivot": [0.5, 0.5], "sizeDelta": [54, 54], "anchoredPosition": [-14, -14]}, "image": {"color": [0.86, 0.16, 0.3, 1], "raycastTarget": false}, "children": [
      {"name": "Text", "components": ["RectTransform", "Text"], "rect": {"anchorMin": [0.5, 0.5], "anchorMax": [0.5, 0.5], "pivot": [0.5, 0.5], "sizeDelta": [50, 46], "anchoredPosition": [0, 0]}, "text": {"fontSize": 32, "resizeTextMaxSize": 32, "color": [1, 1, 1], "alignment": "MiddleCenter", "raycastTarget": false, "text": "0"}}
    ]}
  ]},
  {"name": "OfferWithTimer", "active": false, "components": ["RectTransform", "Image", "Button", "BaseEventIconUIBehaviour"], "rect": {"anchorMin": [0, 1], "anchorMax": [0, 1], "pivot": [0, 1], "sizeDelta": [140, 140], "anchoredPosition": [260, -60]}, "image": {"sprite": "hud_offer", "color": [0.92, 0.34, 0.72, 1]}, "children": [
    {"name": "Time", "components": ["RectTransform", "Image"], "rect": {"anchorMin": [0.5, 0], "anchorMax": [0.5, 0], "pivot": [0.5, 0.5], "sizeDelta": [150, 40], "anchoredPosition": [0, 6]}, "image": {"color": [0.2, 0.14, 0.3, 0.85], "raycastTarget": false}, "children": [
      {"name": "Text", "components": ["RectTransform", "Text"], "rect": {"anchorMin": [0.5, 0.5], "anchorMax": [0.5, 0.5], "pivot": [0.5, 0.5], "sizeDelta": [144, 36], "anchoredPosition": [0, 0]}, "text": {"fontSize": 24, "resizeTextForBestFit": true, "resizeTextMinSize": 12, "resizeTextMaxSize": 24, "color": [1, 1, 1], "alignment": "MiddleCenter", "raycastTarget": false}}
    ]}
  ]},
  {"name": "Shop", "components": ["RectTransform", "Image", "Button"], "rect": {"anchorMin": [1, 0], "anchorMax": [1, 0], "pivot": [1, 0], "sizeDelta": [180, 180], "anchoredPosition": [-20, 20]}, "image": {"sprite": "hud_shop", "color": [0.36, 0.82, 0.3, 1]}, "children": [
    {"name": "Indicator", "active": false, "components": ["RectTransform", "Image"], "rect": {"anchorMin": [1, 1], "anchorMax": [1, 1], "pivot": [0.5, 0.5], "sizeDelta": [60, 60], "anchoredPosition": [-18, -18]}, "image": {"color": [0.86, 0.16, 0.3, 1], "raycastTarget": false}, "children": [
      {"name": "Text", "components": ["RectTransform", "Text"], "rect": {"anchorMin": [0.5, 0.5], "anchorMax": [0.5, 0.5], "pivot": [0.5, 0.5], "sizeDelta": [56, 50], "anchoredPosition": [0, 0]}, "text": {"fontSize": 34, "resizeTextMaxSize": 34, "color": [1, 1, 1], "alignment": "MiddleCenter", "raycastTarget": false, "text": "0"}}
    ]}
  ]},
  {"name": "Social", "components": ["RectTransform", "Image", "Button"], "rect": {"anchorMin": [1, 0], "anchorMax": [1, 0], "pivot": [1, 0], "sizeDelta": [140, 140], "anchoredPosition": [-20, 220]}, "image": {"sprite": "hud_social", "color": [0.3, 0.62, 0.92, 1]}, "children": [
    {"name": "Indicator", "active": false, "components": ["RectTransform", "Image"], "rect": {"anchorMin": [1, 1], "anchorMax": [1, 1], "pivot": [0.5, 0.5], "sizeDelta": [54, 54], "anchoredPosition": [-14, -14]}, "image": {"color": [0.86, 0.16, 0.3, 1], "raycastTarget": false}, "children": [
      {"name": "Text", "components": ["RectTransform", "Text"], "rect": {"anchorMin": [0.5, 0.5], "anchorMax": [0.5, 0.5], "pivot": [0.5, 0.5], "sizeDelta": [50, 46], "anchoredPosition": [0, 0]}, "text": {"fontSize": 32, "resizeTextMaxSize": 32, "color": [1, 1, 1], "alignment": "MiddleCenter", "raycastTarget": false}}
    ]}
  ]},
  {"name": "Inventory", "components": ["RectTransform", "Image", "Button"], "rect": {"anchorMin": [1, 0], "anchorMax": [1, 0], "pivot": [0.5, 0], "sizeDelta": [130, 130], "anchoredPosition": [-287, 20]}, "image": {"sprite": "hud_inventory", "color": [0.98, 0.62, 0.16, 1]}, "children": [
    {"name": "Indicator", "active": false, "components": ["RectTransform", "Image"], "rect": {"anchorMin": [1, 1], "anchorMax": [1, 1], "pivot": [0.5, 0.5], "sizeDelta": [54, 54], "anchoredPosition": [-14, -14]}, "image": {"color": [0.86, 0.16, 0.3, 1], "raycastTarget": false}, "children": [
      {"name": "Text", "components": ["RectTransform", "Text"], "rect": {"anchorMin": [0.5, 0.5], "anchorMax": [0.5, 0.5], "pivot": [0.5, 0.5], "sizeDelta": [50, 46], "anchoredPosition": [0, 0]}, "text": {"fontSize": 32, "resizeTextMaxSize": 32, "color": [1, 1, 1], "alignment": "MiddleCenter", "raycastTarget": false}}
    ]}
  ]},
  {"name": "CoopChat", "active": false, "components": ["RectTransform", "Image", "Button"], "rect": {"anchorMin": [1, 0], "anchorMax": [1, 0], "pivot": [1, 0], "sizeDelta": [140, 140], "anchoredPosition": [-20, 380]}, "image": {"sprite": "hud_chat", "color": [0.3, 0.62, 0.92, 1]}, "children": [
    {"name": "Indicator", "active": false, "components": ["RectTransform", "Image"], "rect": {"anchorMin": [1, 1], "anchorMax": [1, 1], "pivot": [0.5, 0.5], "sizeDelta": [54, 54], "anchoredPosition": [-14, -14]}, "image": {"color": [0.86, 0.16, 0.3, 1], "raycastTarget": false}, "children": [
      {"name": "Text", "components": ["RectTransform", "Text"], "rect": {"anchorMin": [0.5, 0.5], "anchorMax": [0.5, 0.5], "pivot": [0.5, 0.5], "sizeDelta": [50, 46], "anchoredPosition": [0, 0]}, "text": {"fontSize": 32, "resizeTextForBestFit": true, "resizeTextMinSize": 16, "resizeTextMaxSize": 32, "color": [1, 1, 1], "alignment": "MiddleCenter", "raycastTarget": false}}
    ]}
  ]},
  {"name": "CoopEventRefuse", "components": ["RectTransform", "Image", "Button"], "rect": {"anchorMin": [1, 1], "anchorMax": [1, 1], "pivot": [1, 1], "sizeDelta": [140, 140], "anchoredPosition": [-20, -300]}, "image": {"sprite": "hud_refuse", "color": [0.86, 0.16, 0.32, 1]}},
  {"name": "AdventureOrigin", "components": ["RectTransform"], "rect": {"anchorMin": [1, 0], "anchorMax": [1, 0], "pivot": [1, 0], "sizeDelta": [0, 140], "anchoredPosition": [0, 20]}},
  {"name": "AdventureCompetitionOrigin", "components": ["RectTransform"], "rect": {"anchorMin": [1, 0], "anchorMax": [1, 0], "pivot": [1, 0], "sizeDelta": [0, 140], "anchoredPosition": [0, 20]}},
  {"name": "Home", "active": false, "components": ["RectTransform", "Image", "Button"], "rect": {"anchorMin": [1, 0], "anchorMax": [1, 0], "pivot": [1, 0], "sizeDelta": [180, 180], "anchoredPosition": [-20, 20]}, "image": {"color": [1, 1, 1, 0]}, "children": [
    {"name": "Icon", "components": ["RectTransform", "Image"], "rect": {"anchorMin": [0.5, 1], "anchorMax": [0.5, 1], "pivot": [0.5, 1], "sizeDelta": [136, 136], "anchoredPosition": [0, 0]}, "image": {"sprite": "hud_home", "color": [0.3, 0.62, 0.92, 1], "raycastTarget": false}},
    {"name": "Text", "components": ["RectTransform", "Text", "Outline"], "rect": {"anchorMin": [0.5, 0], "anchorMax": [0.5, 0], "pivot": [0.5, 0], "sizeDelta": [180, 44], "anchoredPosition": [0, 0]}, "text": {"fontSize": 30, "resizeTextForBestFit": true, "resizeTextMinSize": 14, "resizeTextMaxSize": 30, "color": [1, 1, 1], "alignment": "MiddleCenter", "raycastTarget": false}}
  ]},
  {"name": "HomeAtIsland", "active": false, "components": ["RectTransform", "Image", "Button"], "rect": {"anchorMin": [1, 0], "anchorMax": [1, 0], "pivot": [1, 0], "sizeDelta": [180, 180], "anchoredPosition": [-20, 20]}, "image": {"color": [1, 1, 1, 0]}, "children": [
    {"name": "Icon", "components": ["RectTransform", "Image"], "rect": {"anchorMin": [0.5, 1], "anchorMax": [0.5, 1], "pivot": [0.5, 1], "sizeDelta": [136, 136], "anchoredPosition": [0, 0]}, "image": {"sprite": "hud_home", "color": [0.3, 0.62, 0.92, 1], "raycastTarget": false}},
    {"name": "Text", "components": ["RectTransform", "Text", "Outline"], "rect": {"anchorMin": [0.5, 0], "anchorMax": [0.5, 0], "pivot": [0.5, 0], "sizeDelta": [180, 44], "anchoredPosition": [0, 0]}, "text": {"fontSize": 30, "resizeTextForBestFit": true, "resizeTextMinSize": 14, "resizeTextMaxSize": 30, "color": [1, 1, 1], "alignment": "MiddleCenter", "raycastTarget": false}}
  ]},
  {"name": "HomeAtSanctuary", "active": false, "components": ["RectTransform", "Image", "Button"], "rect": {"anchorMin": [1, 0], "anchorMax": [1, 0], "pivot": [1, 0], "sizeDelta": [180, 180], "anchoredPosition": [-20, 20]}, "image": {"color": [1, 1, 1, 0]}, "children": [
    {"name": "Icon", "components": ["RectTransform", "Image"], "rect": {"anchorMin": [0.5, 1], "anchorMax": [0.5, 1], "pivot": [0.5, 1], "sizeDelta": [136, 136], "anchoredPosition": [0, 0]}, "image": {"sprite": "hud_home", "color": [0.3, 0.62, 0.92, 1], "raycastTarget": false}},
    {"name": "Text", "components": ["RectTransform", "Text", "Outline"], "rect": {"anchorMin": [0.5, 0], "anchorMax": [0.5, 0], "pivot": [0.5, 0], "sizeDelta": [180, 44], "anchoredPosition": [0, 0]}, "text": {"fontSize": 30, "resizeTextForBestFit": true, "resizeTextMinSize": 14, "resizeTextMaxSize": 30, "color": [1, 1, 1], "alignment": "MiddleCenter", "raycastTarget": false}}
  ]},
  {"name": "IslandTreasure", "active": false, "components": ["RectTransform", "Image", "Button"], "rect": {"anchorMin": [1, 0], "anchorMax": [1, 0], "pivot": [1, 0], "sizeDelta": [140, 140], "anchoredPosition": [-220, 20]}, "image": {"sprite": "hud_treasure", "color": [0.96, 0.78, 0.18, 1]}, "children": [
    {"name": "Icon", "components": ["RectTransform", "Image"], "rect": {"anchorMin": [0.5, 0.5], "anchorMax": [0.5, 0.5], "pivot": [0.5, 0.5], "sizeDelta": [96, 96], "anchoredPosition": [0, 6]}, "image": {"color": [1, 1, 1, 1], "raycastTarget": false}}
  ]},
  {"name": "SanctuaryOrders", "active": false, "components": ["RectTransform", "Image", "Button", "BaseEventIconUIBehaviour"], "rect": {"anchorMin": [0, 0], "anchorMax": [0, 0], "pivot": [0, 0], "sizeDelta": [140, 140], "anchoredPosition": [310, 20]}, "image": {"color": [1, 1, 1, 0]}, "children": [
    {"name": "Icon", "components": ["RectTransform", "Image"], "rect": {"anchorMin": [0.5, 0.5], "anchorMax": [0.5, 0.5], "pivot": [0.5, 0.5], "sizeDelta": [136, 136], "anchoredPosition": [0, 0]}, "image": {"sprite": "hud_orders", "color": [0.55, 0.36, 0.18, 1], "raycastTarget": false}},
    {"name": "Indicator", "active": false, "components": ["RectTransform", "Image"], "rect": {"anchorMin": [1, 1], "anchorMax": [1, 1], "pivot": [0.5, 0.5], "sizeDelta": [54, 54], "anchoredPosition": [-14, -14]}, "image": {"color": [0.86, 0.16, 0.3, 1], "raycastTarget": false}, "children": [
      {"name": "Text", "components": ["RectTransform", "Text"], "rect": {"anchorMin": [0.5, 0.5], "anchorMax": [0.5, 0.5], "pivot": [0.5, 0.5], "sizeDelta": [50, 46], "anchoredPosition": [0, 0]}, "text": {"fontSize": 32, "resizeTextMaxSize": 32, "color": [1, 1, 1], "alignment": "MiddleCenter", "raycastTarget": false}}
    ]}
  ]},
  {"name": "SanctuaryCollections", "active": false, "components": ["RectTransform", "Image", "Button", "BaseEventIconUIBehaviour"], "rect": {"anchorMin": [0, 0], "anchorMax": [0, 0], "pivot": [0, 0], "sizeDelta": [140, 140], "anchoredPosition": [480, 20]}, "image": {"color": [1, 1, 1, 0]}, "children": [
    {"name": "Icon", "components": ["RectTransform", "Image"], "rect": {"anchorMin": [0.5, 0.5], "anchorMax": [0.5, 0.5], "pivot": [0.5, 0.5], "sizeDelta": [136, 136], "anchoredPosition": [0, 0]}, "image": {"sprite": "hud_collections", "color": [1, 1, 1, 1], "raycastTarget": false}},
    {"name": "Indicator", "active": false, "components": ["RectTransform", "Image"], "rect": {"anchorMin": [1, 1], "anchorMax": [1, 1], "pivot": [0.5, 0.5], "sizeDelta": [54, 54], "anchoredPosition": [-14, -14]}, "image": {"color": [0.86, 0.16, 0.3, 1], "raycastTarget": false}, "children": [
      {"name": "Text", "components": ["RectTransform", "Text"], "rect": {"anchorMin": [0.5, 0.5], "anchorMax": [0.5, 0.5], "pivot": [0.5, 0.5], "sizeDelta": [50, 46], "anchoredPosition": [0, 0]}, "text": {"fontSize": 32, "resizeTextMaxSize": 32, "color": [1, 1, 1], "alignment": "MiddleCenter", "raycastTarget": false}}
    ]}
  ]},
  {"name": "PlayerCard", "active": false, "components": ["RectTransform", "Image", "PlayerUIBehaviour"], "rect": {"anchorMin": [0, 1], "anchorMax": [0, 1], "pivot": [0, 1], "sizeDelta": [400, 104], "anchoredPosition": [260, -20]}, "image": {"color": [0.16, 0.22, 0.36, 0.92]}, "children": [
    {"name": "AvatarFrame", "components": ["RectTransform", "Image"], "rect": {"anchorMin": [0, 0.5], "anchorMax": [0, 0.5], "pivot": [0, 0.5], "sizeDelta": [88, 88], "anchoredPosition": [8, 0]}, "image": {"color": [0.98, 0.92, 0.78, 1], "raycastTarget": false}, "children": [
      {"name": "Avatar", "components": ["RectTransform", "RawImage"], "rect": {"anchorMin": [0.5, 0.5], "anchorMax": [0.5, 0.5], "pivot": [0.5, 0.5], "sizeDelta": [80, 80], "anchoredPosition": [0, 0]}}
    ]},
    {"name": "Name", "components": ["RectTransform", "Text"], "rect": {"anchorMin": [0, 1], "anchorMax": [0, 1], "pivot": [0, 1], "sizeDelta": [200, 48], "anchoredPosition": [108, -6]}, "text": {"fontSize": 32, "resizeTextForBestFit": true, "resizeTextMinSize": 14, "resizeTextMaxSize": 32, "color": [1, 1, 1], "alignment": "MiddleLeft", "raycastTarget": false}},
    {"name": "Level", "components": ["RectTransform", "Image"], "rect": {"anchorMin": [0, 0], "anchorMax": [0, 0], "pivot": [0, 0], "sizeDelta": [44, 44], "anchoredPosition": [108, 6]}, "image": {"sprite": "hud_level", "color": [0.96, 0.78, 0.18, 1], "raycastTarget": false}, "children": [
      {"name": "Text", "components": ["RectTransform", "Text"], "rect": {"anchorMin": [0, 0.5], "anchorMax": [0, 0.5], "pivot": [0, 0.5], "sizeDelta": [100, 44], "anchoredPosition": [50, 0]}, "text": {"fontSize": 30, "resizeTextForBestFit": true, "resizeTextMinSize": 12, "resizeTextMaxSize": 30, "color": [1, 1, 1], "alignment": "MiddleLeft", "raycastTarget": false}}
    ]},
    {"name": "NeedHelp", "active": false, "components": ["RectTransform", "Image"], "rect": {"anchorMin": [0, 0.5], "anchorMax": [0, 0.5], "pivot": [0, 0.5], "sizeDelta": [64, 64], "anchoredPosition": [320, 0]}, "image": {"sprite": "ui_need_help_mark", "color": [0.86, 0.16, 0.3, 1], "raycastTarget": false}},
    {"name": "InviteToCoop", "active": false, "components": ["RectTransform", "Image", "Button"], "rect": {"anchorMin": [1, 0.5], "anchorMax": [1, 0.5], "pivot": [1, 0.5], "sizeDelta": [264, 84], "anchoredPosition": [-10, 0]}, "image": {"color": [0.36, 0.72, 0.3, 1]}, "children": [
      {"name": "Text", "components": ["RectTransform", "Text"], "rect": {"anchorMin": [0.5, 0.5], "anchorMax": [0.5, 0.5], "pivot": [0.5, 0.5], "sizeDelta": [244, 72], "anchoredPosition": [0, 0]}, "text": {"fontSize": 28, "resizeTextForBestFit": true, "resizeTextMinSize": 12, "resizeTextMaxSize": 28, "color": [1, 1, 1], "alignment": "MiddleCenter", "raycastTarget": false}}
    ]}
  ]},
  {"name": "VisitEnergy", "active": false, "components": ["RectTransform", "Image"], "rect": {"anchorMin": [0, 1], "anchorMax": [0, 1], "pivot": [0, 1], "sizeDelta": [220, 80], "anchoredPosition": [260, -130]}, "image": {"color": [0.24, 0.58, 0.2, 1]}, "children": [
    {"name": "Icon", "components": ["RectTransform", "Image"], "rect": {"anchorMin": [0, 1], "anchorMax": [0, 1], "pivot": [0, 1], "sizeDelta": [60, 60], "anchoredPosition": [14, -10]}, "image": {"sprite": "hud_visit_energy", "color": [1, 1, 1, 1], "raycastTarget": false}},
    {"name": "Text", "components": ["RectTransform", "Text"], "rect": {"anchorMin": [0.5, 0.5], "anchorMax": [0.5, 0.5], "pivot": [0.5, 0.5], "sizeDelta": [136, 44], "anchoredPosition": [36, 2]}, "text": {"fontSize": 34, "color": [1, 1, 1], "alignment": "MiddleCenter", "raycastTarget": false}},
    {"name": "Timer", "active": false, "components": ["RectTransform"], "rect": {"anchorMin": [0.5, 0.5], "anchorMax": [0.5, 0.5], "pivot": [0.5, 0.5], "sizeDelta": [136, 30], "anchoredPosition": [36, -28]}, "children": [
      {"name": "Text", "components": ["RectTransform", "Text"], "rect": {"anchorMin": [0.5, 0.5], "anchorMax": [0.5, 0.5], "pivot": [0.5, 0.5], "sizeDelta": [136, 30], "anchoredPosition": [0, 0]}, "text": {"fontSize": 24, "color": [1, 1, 1], "alignment": "MiddleCenter", "raycastTarget": false}}
    ]}
  ]},
  {"name": "Debug", "components": ["RectTransform", "Image", "Button"], "rect": {"anchorMin": [0, 1], "anchorMax": [0, 1], "pivot": [0, 1], "sizeDelta": [80, 80], "anchoredPosition": [260, -200]}, "image": {"sprite": "hud_debug", "color": [1, 1, 1, 1]}},
  {"name": "DefaultMoving", "components": ["RectTransform"], "rect": {"anchorMin": [0.5, 0.5], "anchorMax": [0.5, 0.5], "pivot": [0.5, 0.5], "sizeDelta": [10, 10], "anchoredPosition": [0, 0]}},
  {"name": "EnergyTarget", "components": ["RectTransform"], "rect": {"anchorMin": [1, 0], "anchorMax": [1, 0], "pivot": [1, 0], "sizeDelta": [10, 10], "anchoredPosition": [-222, 160]}},
  {"name": "BombTarget", "components": ["RectTransform"], "rect": {"anchorMin": [1, 0], "anchorMax": [1, 0], "pivot": [1, 0], "sizeDelta": [10, 10], "anchoredPosition": [-222, 160]}},
  {"name": "Temp2", "components": ["RectTransform"], "rect": {"anchorMin": [0, 0], "anchorMax": [0, 0], "pivot": [0, 0], "sizeDelta": [10, 10], "anchoredPosition": [0, 0]}},
  {"name": "Temp", "components": ["RectTransform"], "rect": {"anchorMin": [0, 0], "anchorMax": [0, 0], "pivot": [0, 0], "sizeDelta": [10, 10], "anchoredPosition": [0, 0]}},
  {"name": "ParentAbove", "components": ["RectTransform"], "rect": {"anchorMin": [0, 0], "anchorMax": [1, 1], "pivot": [0, 0], "sizeDelta": [0, 0], "anchoredPosition": [0, 0]}}
])json";

// A flying item icon: the picture with the fly text above it; the count
// texts sit beside it under the root, so they stay where the first leg left
// them while the picture flies on.
constexpr std::string_view kMovingIcon =
    R"json({"name": "MovingUI", "components": ["RectTransform", "MovingUIBehaviour"], "rect": {"anchorMin": [0, 0], "anchorMax": [0, 0], "pivot": [0.5, 0.5], "sizeDelta": [90, 90], "anchoredPosition": [0, 0]}, "children": [
  {"name": "Image", "components": ["RectTransform", "Image"], "rect": {"anchorMin": [0.5, 0.5], "anchorMax": [0.5, 0.5], "pivot": [0.5, 0.5], "sizeDelta": [90, 90], "anchoredPosition": [0, 0]}, "image": {"raycastTarget": false, "preserveAspect": true}, "children": [
    {"name": "FlyText", "active": false, "components": ["RectTransform", "Text"], "rect": {"anchorMin": [0.5, 0.5], "anchorMax": [0.5, 0.5], "pivot": [0.5, 0.5], "sizeDelta": [140, 50], "anchoredPosition": [0, 60]}, "text": {"fontSize": 36, "alignment": "MiddleCenter", "horizontalOverflow": "Overflow", "verticalOverflow": "Overflow", "raycastTarget": false}}
  ]},
  {"name": "CountText", "active": false, "components": ["RectTransform", "Text", "Outline"], "rect": {"anchorMin": [0.5, 0.5], "anchorMax": [0.5, 0.5], "pivot": [0.5, 0.5], "sizeDelta": [140, 50], "anchoredPosition": [80, 0]}, "text": {"fontSize": 40, "alignment": "MiddleCenter", "horizontalOverflow": "Overflow", "verticalOverflow": "Overflow", "raycastTarget": false}},
  {"name": "CountQuestText", "active": false, "components": ["RectTransform", "Text", "Outline"], "rect": {"anchorMin": [0.5, 0.5], "anchorMax": [0.5, 0.5], "pivot": [0.5, 0.5], "sizeDelta": [140, 50], "anchoredPosition": [0, -70]}, "text": {"fontSize": 40, "alignment": "MiddleCenter", "horizontalOverflow": "Overflow", "verticalOverflow": "Overflow", "raycastTarget": false}}
]})json";

// The icon of the road the local answers take, drawn alike.
constexpr std::string_view kMovingLocalIcon =
    R"json({"name": "MovingUILocal", "components": ["RectTransform", "MovingUILocalBehaviour"], "rect": {"anchorMin": [0, 0], "anchorMax": [0, 0], "pivot": [0.5, 0.5], "sizeDelta": [90, 90], "anchoredPosition": [0, 0]}, "children": [
  {"name": "Image", "components": ["RectTransform", "Image"], "rect": {"anchorMin": [0.5, 0.5], "anchorMax": [0.5, 0.5], "pivot": [0.5, 0.5], "sizeDelta": [90, 90], "anchoredPosition": [0, 0]}, "image": {"raycastTarget": false, "preserveAspect": true}, "children": [
    {"name": "FlyText", "active": false, "components": ["RectTransform", "Text"], "rect": {"anchorMin": [0.5, 0.5], "anchorMax": [0.5, 0.5], "pivot": [0.5, 0.5], "sizeDelta": [140, 50], "anchoredPosition": [0, 60]}, "text": {"fontSize": 36, "alignment": "MiddleCenter", "horizontalOverflow": "Overflow", "verticalOverflow": "Overflow", "raycastTarget": false}}
  ]},
  {"name": "CountText", "active": false, "components": ["RectTransform", "Text", "Outline"], "rect": {"anchorMin": [0.5, 0.5], "anchorMax": [0.5, 0.5], "pivot": [0.5, 0.5], "sizeDelta": [140, 50], "anchoredPosition": [80, 0]}, "text": {"fontSize": 40, "alignment": "MiddleCenter", "horizontalOverflow": "Overflow", "verticalOverflow": "Overflow", "raycastTarget": false}},
  {"name": "CountQuestText", "active": false, "components": ["RectTransform", "Text", "Outline"], "rect": {"anchorMin": [0.5, 0.5], "anchorMax": [0.5, 0.5], "pivot": [0.5, 0.5], "sizeDelta": [140, 50], "anchoredPosition": [0, -70]}, "text": {"fontSize": 40, "alignment": "MiddleCenter", "horizontalOverflow": "Overflow", "verticalOverflow": "Overflow", "raycastTarget": false}}
]})json";

// A rising text with the item's picture at its left.
constexpr std::string_view kRisingText =
    R"json({"name": "FlyingText", "components": ["RectTransform", "FlyingTextBehaviour"], "rect": {"anchorMin": [0.5, 0.5], "anchorMax": [0.5, 0.5], "pivot": [0.5, 0.5], "sizeDelta": [200, 60], "anchoredPosition": [0, 0]}, "children": [
  {"name": "Text", "components": ["RectTransform", "Text", "Outline"], "rect": {"anchorMin": [0.5, 0.5], "anchorMax": [0.5, 0.5], "pivot": [0.5, 0.5], "sizeDelta": [200, 60], "anchoredPosition": [0, 0]}, "text": {"alignment": "MiddleCenter", "horizontalOverflow": "Overflow", "verticalOverflow": "Overflow", "resizeTextMaxSize": 43, "raycastTarget": false}},
  {"name": "Image", "active": false, "components": ["RectTransform", "Image"], "rect": {"anchorMin": [0, 0.5], "anchorMax": [0, 0.5], "pivot": [1, 0.5], "sizeDelta": [50, 50], "anchoredPosition": [0, 0]}, "image": {"raycastTarget": false}}
]})json";

// A friend's help over a map object: the avatar to tap, the friend's name
// under it, and the accept and decline choices either side. The avatar is
// the friend's picture, which the friend's shared record puts in.
constexpr std::string_view kHelpBubble =
    R"json({"name": "HelpBubble", "components": ["RectTransform", "HelpUIBehaviour"], "rect": {"anchorMin": [0.5, 0.5], "anchorMax": [0.5, 0.5], "pivot": [0.5, 0.5], "sizeDelta": [192, 64], "anchoredPosition": [0, 0]}, "children": [
  {"name": "Avatar", "components": ["RectTransform", "RawImage", "Button"], "rect": {"anchorMin": [0.5, 0.5], "anchorMax": [0.5, 0.5], "pivot": [0.5, 0.5], "sizeDelta": [64, 64], "anchoredPosition": [0, 0]}},
  {"name": "Name", "components": ["RectTransform", "Text"], "rect": {"anchorMin": [0.5, 0.5], "anchorMax": [0.5, 0.5], "pivot": [0.5, 0.5], "sizeDelta": [192, 24], "anchoredPosition": [0, -48]}, "text": {"fontSize": 16, "alignment": "MiddleCenter"}},
  {"name": "Accept", "active": false, "components": ["RectTransform", "Image", "Button"], "rect": {"anchorMin": [0.5, 0.5], "anchorMax": [0.5, 0.5], "pivot": [0.5, 0.5], "sizeDelta": [64, 64], "anchoredPosition": [-64, 0]}, "image": {"sprite": "ui_check_mark", "color": [1, 1, 1, 1]}},
  {"name": "Decline", "active": false, "components": ["RectTransform", "Image", "Button"], "rect": {"anchorMin": [0.5, 0.5], "anchorMax": [0.5, 0.5], "pivot": [0.5, 0.5], "sizeDelta": [64, 64], "anchoredPosition": [64, 0]}, "image": {"sprite": "hud_refuse", "color": [1, 1, 1, 1]}}
]})json";

// A building under construction: its name, the time left on the bar, and
// the speed-up (while building) or ready (when built) button.
constexpr std::string_view kBuildProgressBubble =
    R"json({"name": "ProductionBuildProgress", "components": ["RectTransform", "ProductionBuildProgressUIBehaviour"], "rect": {"anchorMin": [0.5, 0.5], "anchorMax": [0.5, 0.5], "pivot": [0.5, 0.5], "sizeDelta": [180, 70], "anchoredPosition": [0, 0]}, "children": [
  {"name": "Background", "components": ["RectTransform", "Image"], "rect": {"anchorMin": [0.5, 0.5], "anchorMax": [0.5, 0.5], "pivot": [0.5, 0.5], "sizeDelta": [180, 70], "anchoredPosition": [0, 0]}, "image": {"color": [0.16, 0.12, 0.08, 0.85]}},
  {"name": "Title", "components": ["RectTransform", "Text"], "rect": {"anchorMin": [0.5, 0.5], "anchorMax": [0.5, 0.5], "pivot": [0.5, 0.5], "sizeDelta": [170, 22], "anchoredPosition": [0, 22]}, "text": {"fontSize": 16, "alignment": "MiddleCenter"}},
  {"name": "Progress", "components": ["RectTransform", "FillUIBehaviour"], "rect": {"anchorMin": [0.5, 0.5], "anchorMax": [0.5, 0.5], "pivot": [0.5, 0.5], "sizeDelta": [170, 30], "anchoredPosition": [0, -8]}, "children": [
    {"name": "Track", "components": ["RectTransform", "Image"], "rect": {"anchorMin": [0.5, 0.5], "anchorMax": [0.5, 0.5], "pivot": [0.5, 0.5], "sizeDelta": [160, 18], "anchoredPosition": [0, 0]}, "image": {"color": [0.3, 0.3, 0.3, 1]}},
    {"name": "Mask", "components": ["RectTransform", "Image"], "rect": {"anchorMin": [0.5, 0.5], "anchorMax": [0.5, 0.5], "pivot": [0.5, 0.5], "sizeDelta": [160, 18], "anchoredPosition": [0, 0]}, "image": {"color": [0, 0, 0, 0]}, "children": [
      {"name": "Fill", "components": ["RectTransform", "Image"], "rect": {"anchorMin": [0.5, 0.5], "anchorMax": [0.5, 0.5], "pivot": [0.5, 0.5], "sizeDelta": [160, 18], "anchoredPosition": [0, 0]}, "image": {"color": [0.24, 0.58, 0.2, 1]}}
    ]},
    {"name": "Time", "components": ["RectTransform", "Text"], "rect": {"anchorMin": [0.5, 0.5], "anchorMax": [0.5, 0.5], "pivot": [0.5, 0.5], "sizeDelta": [160, 18], "anchoredPosition": [0, 0]}, "text": {"fontSize": 14, "alignment": "MiddleCenter"}}
  ]},
  {"name": "Speedup", "active": false, "components": ["RectTransform", "Button", "RubyApproveBehaviour"], "rect": {"anchorMin": [0.5, 0.5], "anchorMax": [0.5, 0.5], "pivot": [0.5, 0.5], "sizeDelta": [150, 34], "anchoredPosition": [0, -52]}, "children": [
    {"name": "Background", "components": ["RectTransform", "Image"], "rect": {"anchorMin": [0.5, 0.5], "anchorMax": [0.5, 0.5], "pivot": [0.5, 0.5], "sizeDelta": [150, 34], "anchoredPosition": [0, 0]}, "image": {"color": [0.2, 0.55, 0.2, 1]}},
    {"name": "Label", "components": ["RectTransform", "Text"], "rect": {"anchorMin": [0.5, 0.5], "anchorMax": [0.5, 0.5], "pivot": [0.5, 0.5], "sizeDelta": [90, 30], "anchoredPosition": [-30, 0]}, "text": {"fontSize": 14, "alignment": "MiddleCenter"}},
    {"name": "Cost", "components": ["RectTransform", "Text"], "rect": {"anchorMin": [0.5, 0.5], "anchorMax": [0.5, 0.5], "pivot": [0.5, 0.5], "sizeDelta": [40, 30], "anchoredPosition": [34, 0]}, "text": {"fontSize": 16, "alignment": "MiddleCenter"}},
    {"name": "Ruby", "components": ["RectTransform", "Image"], "rect": {"anchorMin": [0.5, 0.5], "anchorMax": [0.5, 0.5], "pivot": [0.5, 0.5], "sizeDelta": [24, 24], "anchoredPosition": [60, 0]}, "image": {"color": [1, 1, 1, 1]}}
  ]},
  {"name": "Ready", "active": false, "components": ["RectTransform", "Button"], "rect": {"anchorMin": [0.5, 0.5], "anchorMax": [0.5, 0.5], "pivot": [0.5, 0.5], "sizeDelta": [150, 34], "anchoredPosition": [0, -8]}, "children": [
    {"name": "Background", "components": ["RectTransform", "Image"], "rect": {"anchorMin": [0.5, 0.5], "anchorMax": [0.5, 0.5], "pivot": [0.5, 0.5], "sizeDelta": [150, 34], "anchoredPosition": [0, 0]}, "image": {"color": [0.9, 0.7, 0.15, 1]}},
    {"name": "Label", "components": ["RectTransform", "Text"], "rect": {"anchorMin": [0.5, 0.5], "anchorMax": [0.5, 0.5], "pivot": [0.5, 0.5], "sizeDelta": [150, 30], "anchoredPosition": [0, 0]}, "text": {"fontSize": 16, "alignment": "MiddleCenter"}}
  ]}
]})json";

// The adventure energy bar under the counters: the amount over the bar,
// built asleep so its keeper is bound before it wakes.
constexpr std::string_view kEnergyBar =
    R"json({"name": "EnergyBar", "active": false, "components": ["RectTransform", "Animation"], "rect": {"anchorMin": [0, 1], "anchorMax": [0, 1], "pivot": [0, 1], "sizeDelta": [220, 40], "anchoredPosition": [24, -200]}, "children": [
  {"name": "EnergyPanel", "active": false, "components": ["RectTransform", "Image", "Slider"], "rect": {"anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [0, 0]}, "image": {"color": [0.16, 0.18, 0.24, 0.85]}, "children": [
    {"name": "Fill", "components": ["RectTransform", "Image"], "rect": {"anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [-8, -8]}, "image": {"color": [0.9, 0.55, 0.1, 1]}},
    {"name": "Amount", "components": ["RectTransform", "Text"], "rect": {"anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [0, 0]}, "text": {"fontSize": 26, "alignment": "MiddleCenter", "raycastTarget": false}}
  ]}
]})json";

}  // namespace

// The view points at the string literal itself, so it is valid for the whole run and nothing is
// copied. It covers the array with its outer brackets and is a complete JSON document;
// ElementNodes gives the same nodes without the brackets.
std::string_view HudLayoutTemplate::Elements() {
    // Positions in this text depend on one another. The four counters at the left start 60, 140,
    // 220 and 300 below the top edge, a step of 80 for a height of 64, which leaves 16 between
    // them. The event buttons along the bottom start at 310, 480, 650, 820 and 990, a step of 170
    // for a width of 140, which leaves 30. Making one of them larger than its gap allows means
    // moving those after it too.
    return kElements;
}

// Gives the elements as bare nodes with commas between them, so they can be set inside another
// JSON array. A text of [{A},{B}] would give {A},{B}, and an empty array would give an empty view.
// The result is not a JSON document by itself, since several values stand side by side without an
// array around them.
std::string_view HudLayoutTemplate::ElementNodes() {
    // This copies the view, not the text. Trimming moves only the ends of this copy, and kElements
    // keeps its full range for Elements and for the parsers.
    std::string_view nodes = kElements;
    // The first bracket in the text is the outer array's own, since nothing comes before it. find
    // gives its index, 0 here, and the added 1 takes the bracket itself away too.
    nodes.remove_prefix(nodes.find('[') + 1);
    // The search runs from the end because the nodes are full of inner arrays, such as anchorMin,
    // whose closing brackets come earlier. Size minus index drops the bracket and whatever follows
    // it: for {A},{B}] the size is 8 and the index 7, so one character goes. The text must have a
    // closing bracket, because with npos the count would be larger than the view, which
    // remove_suffix does not allow.
    nodes.remove_suffix(nodes.size() - nodes.rfind(']'));
    // Line breaks and indents next to the brackets are still there, which JSON ignores. The view
    // does not end in a null character: the next character in memory is the closing bracket, so a
    // reader has to go by size() and not by data() alone.
    return nodes;
}

// Maps a Kind to the JSON text it is built from. KindIcons calls this for the values 0 to 5 in
// turn, while Build lists the same six constants itself. A new Kind therefore needs a case here,
// an entry in Build's array, and a larger size for the arrays in both Build and KindIcons.
std::string_view HudLayoutTemplate::KindTemplate(Kind kind) {
    // With no default case, a compiler that warns about enumerators left out of a switch can point
    // at a new Kind that has no template yet.
    switch (kind) {
        // Picture and root are both 90 by 90 around the same middle, so placing the root places
        // the picture. FlyText sits 60 above the picture's middle, CountText 80 to the right of
        // the root's and CountQuestText 70 below it. The three texts start switched off, so the
        // icon is bare until code turns on the ones it needs.
        case Kind::MovingIcon:
            return kMovingIcon;
        // The tree is the same as kMovingIcon except for the root's name and its component,
        // MovingUILocalBehaviour. A size or child name changed in one text does not reach the
        // other, so the two have to be edited together to go on looking alike.
        case Kind::MovingLocalIcon:
            return kMovingLocalIcon;
        // Image is anchored at the left edge with its pivot on its own right edge, so its 50 units
        // lie wholly outside the 200 wide text box. FlyingTextBehaviour::ClampStart allows the
        // same 50 when there is a picture, and FlyingTextBehaviour::Set raises the label's maximum
        // size only above 43, the value written in this template. Changing either number here
        // calls for the same change there.
        case Kind::RisingText:
            return kRisingText;
        // Three squares of 64 fill the width of 192: Accept has its middle at -64, the avatar at 0
        // and Decline at 64, so together they reach from -96 to 96. Both choices start switched
        // off, which leaves the avatar and the name at first. This is the one kind whose nodes
        // name sprites, so it is the only one for which Build has icons to set.
        case Kind::HelpBubble:
            return kHelpBubble;
        // The heights here fit into one another. The background is 70 high around the middle, so
        // its lower edge is at -35; Speedup, 34 high with its middle at -52, reaches from -69 to
        // -35 and hangs directly below it. Ready has its middle at -8 like Progress, and being 34
        // high against 30 it covers the bar's full height. Both buttons start switched off.
        case Kind::BuildProgressBubble:
            return kBuildProgressBubble;
        // The root and EnergyPanel are both inactive in the text, so switching on the root alone
        // shows no bar; the panel has to be switched on as well. Fill is stretched over the panel
        // with a sizeDelta of -8 each way, which makes it 212 by 32 inside the 220 by 40 bar.
        case Kind::EnergyBar:
            return kEnergyBar;
    }
    // Reached only by a value with no case above, for example a number cast to Kind. The caller
    // then gets an empty view and not one of the templates.
    return {};
}

// Makes a new tree of the given kind under parent and returns its root, or null when the builder
// gives none. The plans are a local static, so the first call parses all six kinds, whichever one
// it asks for, and later calls only build. Pictures are set before the return, so a caller such as
// FlyingTextBehaviour::Create only has to look up its parts.
engine::GameObject* HudLayoutTemplate::Build(Kind kind, engine::GameObject& parent) {
    // Read once: icons are made by the hundred in a harvest.
    static const std::array<engine::ObjectTemplatePlan, 6> plans{
        engine::ObjectTemplatePlan(engine::JSONNode::Parse(kMovingIcon)),
        engine::ObjectTemplatePlan(engine::JSONNode::Parse(kMovingLocalIcon)),
        engine::ObjectTemplatePlan(engine::JSONNode::Parse(kRisingText)),
        engine::ObjectTemplatePlan(engine::JSONNode::Parse(kHelpBubble)),
        engine::ObjectTemplatePlan(engine::JSONNode::Parse(kBuildProgressBubble)),
        engine::ObjectTemplatePlan(engine::JSONNode::Parse(kEnergyBar))};
    // The number behind kind is the index, so the order of the plans above has to follow the
    // enum's values: MovingIcon must be 0 and EnergyBar 5. A plan put in at another place would
    // build the wrong tree without an error. operator[] makes no range check, so kind must be one
    // of the six.
    engine::GameObject* root = engine::ObjectTemplateBuilder::Build(plans[static_cast<std::size_t>(kind)], &parent).root;
    // Find takes a reference, so without a root the pictures have to be skipped; the null then
    // goes back to the caller as it is.
    if (root != nullptr) {
        // The paths come from the same JSON as the plan, so they name nodes of the tree just
        // built. For HelpBubble the list holds Accept with ui_check_mark and Decline with
        // hud_refuse. For the other five kinds it is empty and the loop ends at once, so a flying
        // icon pays nothing for this step beyond the lookup.
        for (const auto& [path, icon] : KindIcons(kind)) {
            // The search starts at the new root and not at parent. That fits the paths, which
            // leave out the root's name, and it keeps trees of the same kind under one parent
            // apart, since each call reaches only into its own.
            BuiltInLook::SetIcon(Find<engine::Image>(*root, path), icon);
        }
    }
    return root;
}

// Walks down from root, one child for each part of the path, and returns the last one, or null as
// soon as a part has no match. For Coins/Icon it asks root for Coins and then that object for
// Icon. An empty path gives root itself. Siblings need different names for a path to mean exactly
// one object, so a name added to the JSON should not repeat one beside it.
engine::GameObject* HudLayoutTemplate::Find(engine::GameObject& root, std::string_view path) {
    // A pointer and not a reference, because it has to move down at each turn and to become null
    // when a child is missing.
    engine::GameObject* at = &root;
    // The null test ends the walk at the first missing part, so FindChild is never called on null,
    // even when more of the path is left. When the path runs out first, at is the object that the
    // last part named.
    while (at != nullptr && !path.empty()) {
        // On the last part there is no slash and this is npos. substr below takes that as the
        // whole rest, so the last part needs no case of its own there.
        const std::size_t slash = path.find('/');
        // path is a view, so each part is cut out without making a new string. Two slashes in a
        // row would ask for a child with an empty name.
        at = at->FindChild(path.substr(0, slash));
        // The npos test is needed because npos + 1 wraps round to 0, and substr(0) would give the
        // last part again: after Coins/Icon the walk would look for an Icon under Icon. For that
        // path the slash is at 5 and the rest starts at 6. A slash at the very end leaves an empty
        // rest, as substr allows a start equal to the size, and the walk stops there.
        path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
    }
    // Null for a missing part, so callers have to test the result; only an empty path is certain
    // to give an object.
    return at;
}

namespace {

// Adds a pair of path and sprite name to out for node and for the nodes below it, a parent before
// its children and children in the order of the JSON. parent is the path walked so far, empty at
// the first level. out is added to and not cleared, which lets Icons and KindIcons fill one list
// with a call for each first-level node. The paths have the form that HudLayoutTemplate::Find
// reads.
void CollectIcons(const engine::JSONNode& node, const std::string& parent,
                  std::vector<std::pair<std::string, std::string>>& out) {
    // An empty parent gets no slash, since Find would read a leading slash as a child with an
    // empty name. Under Coins the node Icon becomes Coins/Icon, and a third level gives paths like
    // CoopEventTask/Slot1/Mark. A name in the JSON must not hold a slash itself, or Find would
    // split it in two.
    const std::string path = parent.empty() ? node["name"].Value() : parent + "/" + node["name"].Value();
    // Some nodes have no image at all, such as ParentBelow, and others have one with only a
    // colour, such as the panel of Coins. Neither gives a string here, so neither is listed. The
    // string test also means that a sprite must be written as a name in quotes to be noticed.
    if (const engine::JSONNode sprite = node["image"]["sprite"]; sprite.IsString()) {
        // The active flag is not looked at, so parts that start switched off are listed as well,
        // for example the check marks in the three task slots.
        out.emplace_back(path, sprite.Value());
    }
    // This runs whether or not the node itself had a sprite, because a plain panel may hold icons:
    // Coins names none, but its children Icon and Buy do. Returning early for nodes without a
    // sprite would lose them. A node without children gives nothing to loop over, which ends the
    // recursion.
    for (const auto& [index, child] : node["children"].Children()) {
        (void)index;
        // path is handed down and not parent, so each level adds its own name once. out is the
        // same vector at all levels, which keeps the pairs in the order of the text.
        CollectIcons(child, path, out);
    }
}

}  // namespace

// Gives the pairs of path and sprite name for one kind, which Build applies to the tree it has
// just made. The six lists are worked out together on the first call and stay for the rest of the
// run, so the returned reference remains valid and a later call costs only an index. As in Build,
// kind must have a value from 0 to 5.
const std::vector<std::pair<std::string, std::string>>& HudLayoutTemplate::KindIcons(Kind kind) {
    // The lambda is called on the spot: it can fill the array in a loop while the static itself
    // stays const. C++ initialises a local static once, even if several threads arrive here
    // together.
    static const std::array<std::vector<std::pair<std::string, std::string>>, 6> lists = [] {
        // This starts as six empty lists, and a kind without sprites simply keeps its empty one,
        // so Build can loop over the result without asking whether there is one.
        std::array<std::vector<std::pair<std::string, std::string>>, 6> out;
        // The array's size decides how many kinds are read, so it must be the number of Kind
        // values. With a seventh Kind and the size still at 6, the new kind's list would not be
        // made, and the index at the end of this method would lie past the array.
        for (std::size_t k = 0; k < out.size(); ++k) {
            // The text is found through KindTemplate, so list k belongs to the Kind with the value
            // k, in whatever order the cases of that switch stand. It is parsed apart from Build's
            // plans, once for each kind, and the nodes are dropped when their strings have been
            // copied out.
            const engine::JSONNode root = engine::JSONNode::Parse(KindTemplate(static_cast<Kind>(k)));
            // The walk starts at the children, because Find starts at the built root and the path
            // must not repeat its name. The result for the help bubble is Accept;
            // HelpBubble/Accept would make Find look for a second HelpBubble inside the first and
            // give null. A sprite on a root would not be listed either, so pictures in these
            // templates belong on child nodes, as they are now.
            for (const auto& [index, child] : root["children"].Children()) {
                (void)index;
                // The empty parent makes the child's own name the first part of its path.
                CollectIcons(child, std::string(), out[k]);
            }
        }
        return out;
    }();
    // The same number picks the list here and the plan in Build, so a list and a tree belong
    // together only while both go by the enum's values.
    return lists[static_cast<std::size_t>(kind)];
}

// The icon list of the fixed elements, for paths that start at the HUD's object, under which
// BuildElements puts them. Each path therefore begins with the element's own name: the first
// entries are Coins/Icon with hud_coins, Coins/Buy with hud_plus and Rubies/Icon with hud_ruby. A
// sprite may come up more than once, as hud_plus does for Coins and Rubies, so the path tells
// entries apart and the sprite name does not.
const std::vector<std::pair<std::string, std::string>>& HudLayoutTemplate::Icons() {
    // Made on the first call and then shared, like the lists in KindIcons. The text is a constant,
    // so the list cannot fall behind it during a run, and callers may keep the reference.
    static const std::vector<std::pair<std::string, std::string>> icons = [] {
        std::vector<std::pair<std::string, std::string>> out;
        // The text is an array, so its children are the elements themselves. Unlike in KindIcons
        // there is no root here whose name would have to be left out.
        for (const auto& [index, element] : engine::JSONNode::Parse(kElements).Children()) {
            (void)index;
            // One element can add no pair, one or several: ParentBelow adds none, Storybook only
            // its own hud_storybook, as its children name no sprite, and Coins two from its
            // children.
            CollectIcons(element, std::string(), out);
        }
        return out;
    }();
    return icons;
}

// Makes the fixed elements as children of hud in the order of the text, with ParentBelow first and
// ParentAbove last. There is no test for elements that are already there, so a second call on the
// same object makes a second set with the same names, and a path from Icons would then fit two
// objects. This method does not go through Icons itself, as Build does with KindIcons. The
// component names in the text have to be registered before; HudComponentTypes does that for some
// of them, such as BaseEventIconUIBehaviour.
void HudLayoutTemplate::BuildElements(engine::GameObject& hud) {
    // Nothing is kept between calls, unlike the plans in Build, so each call parses the whole text
    // again.
    const engine::JSONNode elements = engine::JSONNode::Parse(kElements);
    // Elements that share a place are all built. Shop, Home, HomeAtIsland and HomeAtSanctuary have
    // the same 180 by 180 square, 20 from the lower right corner, and only Shop starts switched
    // on. In the same way SanctuaryOrders and SanctuaryCollections lie where SeasonEvent3 and
    // SeasonEvent1 are, at 310 and 480. The text gives only the starting state, so code that
    // switches one of them on has to switch off the one in its place.
    for (const auto& [index, element] : elements.Children()) {
        (void)index;
        // The result is not looked at, so the loop goes on to the next element whatever comes
        // back. Code that needs an element looks for it afterwards, for which Find takes hud and a
        // path such as Xp/Level/LevelText.
        engine::ObjectTemplateBuilder::BuildParsed(element, &hud);
    }
}
