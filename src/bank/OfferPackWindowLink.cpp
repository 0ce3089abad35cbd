// TO JOIN WITH THE PACK WINDOW PART. This branch has the farm's registered
// window but not yet its part (OfferPackWithTimerUIBehaviour) nor the
// island's host, so the farm side reaches the registered window itself and
// the island side answers "no host". Once the part and the host are on the
// branch, each body becomes the call written beside it:
//   farm window   w = OfferPackWithTimerUIBehaviour::Current()
//                 exists: w != nullptr; active: w->m_BaseUI && w->m_BaseUI->isActive()
//                 visible: w->IsVisible(); set and show: w->Set(pack, look); w->Show(true);
//                 tick: w->PerSecondUpdate(); bought: w->OnPurchaseSuccess(subPack); true
//   island window h = AdventureUIManager::Singleton()->offerPackWithTimerUI, i = h->innerWindow
//                 exists: h && i; active: h->isActive(); visible: i->IsVisible();
//                 set and show: i->Set(pack, look); i->Show(true);
//                 tick: i->PerSecondUpdate(); bought: i->OnPurchaseSuccess(subPack); true
// and the marking of the announcement below goes (the window's Show does it).
#include "src/bank/OfferPackWindowLink.h"

#include "engine/core/GameObject.h"
#include "src/ui/BaseUIBehaviour.h"
#include "src/ui/UIManager.h"

namespace OfferPackWindowLink {

namespace {

BaseUIBehaviour* FarmWindow() {
    UIManager* ui = UIManager::Singleton();
    return ui != nullptr ? ui->offerPackWithTimerUI.Get() : nullptr;
}

}  // namespace

bool FarmExists() { return FarmWindow() != nullptr; }

bool FarmActive() {
    const BaseUIBehaviour* window = FarmWindow();
    return window != nullptr && window->isActive();
}

bool FarmVisible() {
    const BaseUIBehaviour* window = FarmWindow();
    return window != nullptr && window->isActive() && !window->isHiding();
}

void FarmSetAndShow(const std::shared_ptr<OfferWithTimerManager::PackData>& /*pack*/,
                    const OfferWithTimerManager::WindowConfig& /*look*/) {
    UIManager* ui = UIManager::Singleton();
    BaseUIBehaviour* window = FarmWindow();
    if (ui == nullptr || window == nullptr) {
        return;
    }
    ui->Show(window->gameObject().name());
    OfferWithTimerManager::SetWindowShown();
}

void FarmPerSecondUpdate() {}

bool FarmOnPurchaseSuccess(OfferWithTimerManager::SubPackData& subPack) {
    if (!FarmExists()) {
        return false;
    }
    subPack.isPurchased = true;
    return true;
}

bool AdventureExists() { return false; }
bool AdventureActive() { return false; }
bool AdventureVisible() { return false; }
void AdventureSetAndShow(const std::shared_ptr<OfferWithTimerManager::PackData>& /*pack*/,
                         const OfferWithTimerManager::WindowConfig& /*look*/) {}
void AdventurePerSecondUpdate() {}
bool AdventureOnPurchaseSuccess(OfferWithTimerManager::SubPackData& /*subPack*/) { return false; }

}  // namespace OfferPackWindowLink
