/*
 * Binds an icon to the image and button on its own game object, opens the bank on a tap, and
 * changes the picture by name.
 */
#include "src/bank/BankOfferIconUIBehaviour.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "src/bank/BankUIBehaviour.h"
#include "src/ui/ItemCountElementUIBehaviour.h"
#include "src/ui/UIManager.h"

void BankOfferIconUIBehaviour::Initialize() {
    ++initializeCount;
    if (!iconImage) {
        iconImage = gameObject().GetComponent<engine::Image>();
    }
    if (!button) {
        engine::Button* own = gameObject().GetComponent<engine::Button>();
        button = own != nullptr ? own : gameObject().AddComponent<engine::Button>();
    }
    // Repeat calls may refill the references above but stop here, since a second subscription
    // would run the tap handler twice.
    if (m_Wired) {
        return;
    }
    m_Wired = true;
    if (engine::Button* tap = button.Get()) {
        // Looked up at tap time, so a tap without a UI manager or bank does nothing.
        m_Subscriptions.push_back(tap->onClick().Subscribe([] {
            UIManager* ui = UIManager::Singleton();
            if (BankUIBehaviour* bank = ui != nullptr ? ui->bankUI.Get() : nullptr) {
                bank->Show("ruby");
            }
        }));
    }
}

void BankOfferIconUIBehaviour::Set(const std::string& name) {
    // Kept even when no image is found.
    iconName = name;
    if (!iconImage) {
        iconImage = gameObject().GetComponent<engine::Image>();
    }
    if (engine::Image* image = iconImage.Get()) {
        // A name the bundles lack is told to the content's report.
        ItemCountElementUIBehaviour::LoadIcon(image, name, "");
        image->SetColor({1, 1, 1, 1});
    }
}
