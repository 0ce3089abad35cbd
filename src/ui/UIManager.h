#pragma once

#include "engine/data/JSONNode.h"

#include <optional>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"

class HudUIBehaviour;
class BankUIBehaviour;
class BuyResourcesUIBehaviour;
class MessageDialogUIBehaviour;
class LevelUpUIBehaviour;
class NoInternetUIBehaviour;
class MaintenanceUIBehaviour;
class CoopChatUIBehaviour;

// The farm scene's window registry. The window system itself (queues, the
// error window and its re-synchronisation routines) is not in the client yet:
// this component keeps the entry points the server link calls and records each
// request, so callers and tests see exactly what was asked of the windows.
class UIManager : public engine::Component {
public:
    // Reached before the subsystem is built; neutral answers until then.
    static void InitCheckNotch(const engine::JSONNode& config);
    static void PreInitialize();
    static void InitializeByFrame();
    static void CheckIsChangeWindowCreateByFrame(const engine::JSONNode& params);

    enum class ErrorCode { Internet, Server_1, Server_2, Server_False, Server_Error, Parse };
    enum class SyncType { Default, OrderBoard, Dirigible, Regatta_Progress };

    struct ErrorRequest {
        ErrorCode errorCode = ErrorCode::Internet;
        std::optional<std::string> url;
        std::optional<std::string> responseText;
        std::optional<std::string> errorText;
        SyncType syncType = SyncType::Default;
    };

    // The farm scene's instance, or null outside the farm scene.
    static UIManager* Singleton();

    // Shows the error window and starts the re-synchronisation of that kind.
    void ShowErroUI(ErrorCode errorCode, std::optional<std::string> url, std::optional<std::string> responseText,
                    std::optional<std::string> errorText, SyncType syncType);
    void StartHiddenSync();
    bool IsHiddenSyncActive() const { return hiddenSyncActive_; }
    bool IsCurrentWindowLevelUp() const { return false; }
    void Show(const std::string& windowName);

    // What was asked of the windows so far.
    const std::vector<ErrorRequest>& errorRequests() const { return errorRequests_; }
    const std::vector<std::string>& shownWindows() const { return shownWindows_; }
    int hiddenSyncStarts() const { return hiddenSyncStarts_; }

    engine::Event<const std::string&> OnShow;

    // The windows the registry holds; each may be missing.
    engine::Ref<HudUIBehaviour> hudUI;
    engine::Ref<BankUIBehaviour> bankUI;
    engine::Ref<BuyResourcesUIBehaviour> buyResourcesUI;
    engine::Ref<MessageDialogUIBehaviour> messageDialogUI;
    engine::Ref<LevelUpUIBehaviour> levelUpUI;
    engine::Ref<NoInternetUIBehaviour> noInternetUI;
    engine::Ref<MaintenanceUIBehaviour> maintenanceUI;
    engine::Ref<CoopChatUIBehaviour> coopChatUIBehaviour;

    static void ResetStaticParams();

protected:
    void OnDestroy() override;

private:
    // The class-level state, as a fresh process has it; ResetStaticParams replaces it whole.
    struct State {
        UIManager* m_Singleton = nullptr;
    };
    static State state;
    static inline UIManager*& m_Singleton = state.m_Singleton;
    std::vector<ErrorRequest> errorRequests_;
    std::vector<std::string> shownWindows_;
    int hiddenSyncStarts_ = 0;
    bool hiddenSyncActive_ = false;
};
