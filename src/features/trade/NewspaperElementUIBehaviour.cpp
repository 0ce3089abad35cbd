/*
 * Fills one pooled newspaper row with an offer and turns a tap on it into a request to open that
 * offer. The list gives the row a number, the number picks the shared offer from
 * NewspaperUIBehaviour, and Bind writes it into the widgets and keeps it for the next tap. As rows
 * are reused, Bind also has to undo what the previous offer left behind, such as the grey icon.
 */
#include "src/features/trade/NewspaperElementUIBehaviour.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/Text.h"
#include "src/services/LocalizationManager.h"
#include "src/ui/BuiltInLook.h"
#include "src/ui/ItemCountElementUIBehaviour.h"
#include "src/ui/UIManager.h"

void NewspaperElementUIBehaviour::Initialize(ScrollRectUIBehaviour* list) {
    ScrollRectElementUIBehaviour::Initialize(list);
    // Old handlers go first, so a repeated call leaves none on a button the row no longer uses.
    m_Click.Unsubscribe();
    m_CardClick.Unsubscribe();
    const engine::Ref<NewspaperElementUIBehaviour> self(this);
    const auto open = [self] {
        if (NewspaperElementUIBehaviour* row = self.Get()) {
            row->OnClick();
        }
    };
    ItemCountElementUIBehaviour* goods = itemCountUI.Get();
    if (engine::Button* button = goods != nullptr ? goods->itemButton.Get() : nullptr) {
        m_Click = button->onClick().Subscribe(open);
    }
    if (engine::Button* card = cardButton.Get()) {
        m_CardClick = card->onClick().Subscribe(open);
    }
    BuiltInLook::SetText(soldOutText.Get(), LocalizationManager::GetText("NEWSPAPER_WINDOW_NODE_SOLD_OUT_TEXT"));
}

void NewspaperElementUIBehaviour::OnVirtualNumberSet(int virtualNumber) {
    ScrollRectElementUIBehaviour::OnVirtualNumberSet(virtualNumber);
    Bind(NewspaperUIBehaviour::GetData(realNumber()));
}

void NewspaperElementUIBehaviour::Bind(const std::shared_ptr<NewspaperUIBehaviour::Data>& offer) {
    // A rebound row takes taps again.
    isOnClick = false;
    if (!offer) {
        return;
    }
    ItemCountElementUIBehaviour* goods = itemCountUI.Get();
    if (goods != nullptr) {
        goods->SetItem(offer->item);
    }
    if (ItemCountElementUIBehaviour* price = priceCountUI.Get()) {
        price->SetItem(offer->cost);
    }
    const bool soldOut = offer->isSoldOut();
    if (engine::GameObject* label = soldOutLabel.Get()) {
        label->SetActive(soldOut);
    }
    if (goods != nullptr) {
        BuiltInLook::SetShown(goods->countText.Get(), !soldOut);
        if (engine::Image* icon = goods->itemImage.Get()) {
            UIManager* ui = UIManager::Singleton();
            // Passing null clears the grey that a sold-out offer left on a reused row.
            icon->SetMaterial(soldOut && ui != nullptr ? ui->grayscaleMaterial : nullptr);
        }
    }
    // The previous offer lets go of the widgets before the new one fills them; binding the same
    // offer again skips this.
    if (m_Data && m_Data != offer) {
        m_Data->UnsetUserInfo(playerText.Get(), avatarImage.Get());
    }
    // An offer without a seller shows no name.
    if (!offer->userData) {
        BuiltInLook::SetText(playerText.Get(), "");
    }
    offer->SetUserInfo(playerText.Get(), avatarImage.Get());
    m_Data = offer;
}

void NewspaperElementUIBehaviour::OnClick() {
    NewspaperUIBehaviour* window = NewspaperUIBehaviour::Current();
    // The window's flag stops the other rows once one offer is opening; isOnClick stops this row
    // until its next Bind.
    if (window == nullptr || !m_Data || window->isWaitMarketStandWindowOpen || isOnClick) {
        return;
    }
    isOnClick = true;
    window->OpenOffer(m_Data);
}
