#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "src/coop/event/CoopEventDerbyPanelUIBehaviour.h"

class CoopEventDerbyKiteElementUIBehaviour;
class ScrollRect2DimensionUIBehaviour;

// A race row that carries its own kite: the co-op's logo, place, cup and a
// points bubble that follows the kite's boat. Unlike the icon column's cells
// it needs no race panel rows: it works once it is given its kite
// (ConnectToKite) and its standings entry (Set).
class CoopEventDerbyCoopElementUIBehaviour : public engine::Component {
public:
    using Entry = CoopEventDerbyPanelUIBehaviour::Entry;

    engine::Ref<engine::RectTransform> elementRectTransform;
    engine::Ref<engine::Text> positionText;
    engine::Ref<engine::Image> coopImage;
    engine::Ref<engine::RectTransform> pointsPanel;
    engine::Ref<engine::Text> pointsText;
    engine::Ref<engine::Image> cupImage;
    engine::Ref<engine::GameObject> cupBackground;
    // The scrolled view the row's bubble keeps inside.
    engine::Ref<ScrollRect2DimensionUIBehaviour> scrollView;
    engine::Ref<CoopEventDerbyKiteElementUIBehaviour> kiteObject;
    Entry coopRanking;

    void Set(const Entry& entry);
    void ConnectToKite(CoopEventDerbyKiteElementUIBehaviour* kite);
    // The row and its kite for a place (from 0), with the entry's place and points.
    void UpdateCoopPosition(int position);
    void OnUpdateKitePostion();
    void OnStartKiteMoveAnimation(int points);
};
