#include "src/ui/UIManager.h"

#include "engine/core/Log.h"
#include "engine/core/SceneManager.h"
#include "src/core/NotInClient.h"

UIManager::State UIManager::state;

UIManager* UIManager::Singleton() {
    if (m_Singleton && !m_Singleton->IsDestroyed()) {
        return m_Singleton;
    }
    m_Singleton = engine::SceneManager::FindObjectOfType<UIManager>();
    return m_Singleton;
}

void UIManager::ShowErroUI(ErrorCode errorCode, std::optional<std::string> url, std::optional<std::string> responseText,
                           std::optional<std::string> errorText, SyncType syncType) {
    engine::Log::Warning("error window requested, code ", static_cast<int>(errorCode), ", sync kind ",
                         static_cast<int>(syncType));
    errorRequests_.push_back({errorCode, std::move(url), std::move(responseText), std::move(errorText), syncType});
}

void UIManager::StartHiddenSync() {
    ++hiddenSyncStarts_;
    engine::Log::Info("hidden re-synchronisation requested");
}

void UIManager::Show(const std::string& windowName) {
    shownWindows_.push_back(windowName);
    OnShow.Emit(windowName);
}

void UIManager::OnDestroy() {
    if (m_Singleton == this) {
        m_Singleton = nullptr;
    }
}

void UIManager::ResetStaticParams() { state = State{}; }

void UIManager::InitCheckNotch(const engine::JSONNode& /*config*/) {
    NotInClient::Reached("UIManager::InitCheckNotch");
}

void UIManager::PreInitialize() {
    NotInClient::Reached("UIManager::PreInitialize");
}

void UIManager::InitializeByFrame() {
    NotInClient::Reached("UIManager::InitializeByFrame");
}

void UIManager::CheckIsChangeWindowCreateByFrame(const engine::JSONNode& /*params*/) {
    NotInClient::Reached("UIManager::CheckIsChangeWindowCreateByFrame");
}
