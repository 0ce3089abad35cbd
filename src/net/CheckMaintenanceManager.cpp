/*
 * Asks each listed server for its status file and turns the answers into one verdict,
 * isServerMaintenance. CheckServiceConnection gives a check its tag and starts the main task,
 * which sends the requests and then looks once a frame at the shared resultList. Answers come back
 * through OnGetDataFromServer into ReadAnswer, which marks the server's slot and, on an
 * announcement, fills and shows the window before the verdict is written. The tag must be raised
 * before the requests go out, because each request remembers the tag it finds.
 */
#include "src/net/CheckMaintenanceManager.h"

#include <algorithm>
#include <functional>

#include "engine/core/Log.h"
#include "engine/core/Wait.h"
#include "engine/data/StoredSettings.h"
#include "engine/net/DeviceInfo.h"
#include "engine/ui/Text.h"
#include "src/adventure/ui/AdventureUIManager.h"
#include "src/core/MainManager.h"
#include "src/net/MaintenanceUIBehaviour.h"
#include "src/net/NetHelpers.h"
#include "src/net/WWWRequestManager.h"
#include "src/services/JSONUtilities.h"
#include "src/services/TextUtil.h"
#include "src/ui/UIManager.h"

CheckMaintenanceManager::State CheckMaintenanceManager::state;

namespace {

// Keeps the field as it is when the key is absent or the value is 0.5 or less. With a field of 10,
// a value of 0.5 leaves 10 and a value of 3 replaces it.
void ReadAbove(const engine::JSONNode& node, const char* key, float& field) {
    if (!node.HasKey(key)) {
        return;
    }
    const float value = JSONUtilities::GetFloatFromJson(node, key, field);
    if (value > 0.5f) {
        field = value;
    }
}

bool HasText(const engine::JSONNode& entry, const char* key) { return entry[key].IsString(); }

// The file's texts are fitted once the fitter knows its character sizes;
// before the game settings brought them, they are set as they are.
void SetFileText(engine::Text* text, const std::string& value) {
    if (text == nullptr) {
        return;
    }
    if (TextUtil::isInitedCharSize) {
        TextUtil::SetText(text, value, true);
    } else {
        text->SetText(value);
    }
}

}  // namespace

void CheckMaintenanceManager::InitParamsFromSettings(const engine::JSONNode& section) {
    ReadAbove(section, "maintenance_all_response_timeout", maxWaitResponseTime);
    ReadAbove(section, "maintenance_check_connection_interval_by_click", maxCheckTimeInterval);
    ReadAbove(section, "maintenance_check_connection_interval_by_coroutine",
              MaintenanceUIBehaviour::checkConnectionInterval);
}

// Raising the tag makes a waiting task and late answers stale. The cancel has to come before the
// assignment, which drops the source. The fresh state also clears isWaitEndCheck, so a loop in
// WaitCheckResultsAsync ends.
void CheckMaintenanceManager::ResetStaticParams() {
    ++currentCheckTag_;
    if (mainTaskCancellationTokenSource) {
        mainTaskCancellationTokenSource->Cancel();
    }
    // Assigned in place, so the public references bound to the members of state stay valid and
    // show the fresh values.
    state = State{};
    MaintenanceUIBehaviour::ResetStaticParams();
}

void CheckMaintenanceManager::InitParams() {
    if (isInited) {
        return;
    }
    resultList.assign(serverList.size(), 0);
    isInited = true;
}

void CheckMaintenanceManager::CheckServiceConnection() {
    // Only a running check holds back a new one; after a finished check the next starts at once.
    // With a start at 100 and an interval of 10, a call at 110 is ignored and one at 111 replaces
    // the running check.
    if (isWaitEndCheck && NetHelpers::Now() <= lastStartCheckTime + maxCheckTimeInterval) {
        return;
    }
    if (mainTaskCancellationTokenSource) {
        mainTaskCancellationTokenSource->Cancel();
    }
    mainTaskCancellationTokenSource.emplace();
    const std::uint64_t tag = ++currentCheckTag_;
    StartMainCheckServiceAsync(mainTaskCancellationTokenSource->Token(), tag);
}

// If no new check may start, this waits for the running one. The loop relies on isWaitEndCheck
// being set by the time CheckServiceConnection returns.
engine::Task<void> CheckMaintenanceManager::WaitCheckResultsAsync() {
    CheckServiceConnection();
    while (isWaitEndCheck) {
        co_await engine::EndOfFrame();
    }
}

engine::Task<void> CheckMaintenanceManager::StartMainCheckServiceAsync(engine::CancellationToken token,
                                                                       std::uint64_t tag) {
    InitParams();
    isWaitEndCheck = true;
    lastStartCheckTime = NetHelpers::Now();
    totalCheckedCount = 0;
    // The list may have been replaced since it was sized.
    resultList.assign(serverList.size(), 0);
    const int servers = static_cast<int>(serverList.size());
    for (int i = 0; i < servers; ++i) {
        SendRequestToGetData(i);
    }
    const std::function<int()> answered = [] {
        return static_cast<int>(std::count_if(resultList.begin(), resultList.end(), [](int r) { return r != 0; }));
    };
    int count = 0;
    // Both counts must reach the number of servers, or the time must run out. An empty list skips
    // the loop and gives no maintenance. The count starts at 0, so one server or more means at
    // least one frame of waiting while time remains.
    while (NetHelpers::Now() < lastStartCheckTime + maxWaitResponseTime &&
           (count < servers || totalCheckedCount < servers)) {
        co_await engine::EndOfFrame();
        // Tested after every wait, before shared state is touched: by then resultList and the
        // flags may belong to another check.
        if (token.IsCancellationRequested() || tag != currentCheckTag_) {
            // The check that replaced this one writes the verdict.
            co_return;
        }
        count = answered();
    }
    // One announcement is enough: slots 1, 0, -1 give maintenance. A server that has not answered
    // in time keeps 0 and does not count as down.
    isServerMaintenance = std::find(resultList.begin(), resultList.end(), -1) != resultList.end();
    isWaitEndCheck = false;
    engine::Log::Info("maintenance check: ", isServerMaintenance ? "maintenance" : "no maintenance");
}

void CheckMaintenanceManager::SendRequestToGetData(int index) {
    if (index < 0 || index >= static_cast<int>(serverList.size())) {
        return;
    }
    const std::uint64_t tag = currentCheckTag_;
    const auto deliver = [tag, index](const engine::JSONNode& answer) {
        if (tag != currentCheckTag_) {
            return;  // an answer for a check that was superseded
        }
        if (answer.Exists() && !answer.IsNull()) {
            OnGetDataFromServer(answer, index);
        } else {
            OnGetDataFromServer(std::nullopt, index);
        }
    };
    // The same callback fills both places, so whichever is called leads to the same handling; a
    // second call for the slot is ignored by OnGetDataFromServer.
    WWWRequestManager::Singleton().GetServiceStatusFromServer(serverList[static_cast<std::size_t>(index)], deliver,
                                                              deliver);
}

std::string CheckMaintenanceManager::ChosenLanguage() {
    const std::string stored = engine::StoredSettings::GetString(PREF_KEY, "");
    return stored.empty() ? engine::DeviceInfo::SystemLanguage() : stored;
}

// Outside the main scene an existing adventure manager decides alone, even if its window is null.
// UIManager is asked only when there is no such manager.
MaintenanceUIBehaviour* CheckMaintenanceManager::CurrentWindow() {
    if (!MainManager::IsOnMainScene()) {
        if (auto* adventure = Adventures::AdventureUIManager::Singleton()) {
            return adventure->maintenanceUI.Get();
        }
    }
    UIManager* ui = UIManager::Singleton();
    return ui ? ui->maintenanceUI.Get() : nullptr;
}

void CheckMaintenanceManager::OnGetDataFromServer(const std::optional<engine::JSONNode>& document, int index) {
    if (index < 0 || index >= static_cast<int>(resultList.size())) {
        return;
    }
    // The first answer wins. ReadAnswer leaves the slot non-zero on every path, so a server raises
    // totalCheckedCount once at most.
    if (resultList[static_cast<std::size_t>(index)] != 0) {
        return;
    }
    ReadAnswer(document, index);
    ++totalCheckedCount;
}

void CheckMaintenanceManager::ReadAnswer(const std::optional<engine::JSONNode>& document, int index) {
    // Refers into resultList, so the list must not be resized before the last write below.
    int& result = resultList[static_cast<std::size_t>(index)];
    if (!document || !(*document)["status"].IsString() || (*document)["status"].Value() != "failure") {
        result = 1;
        return;
    }
    const engine::JSONNode messages = (*document)["message"];
    // The language name only selects an entry of the file's table.
    std::string language = ChosenLanguage();
    if (!messages[language].IsObject()) {
        language = DEFAULT_LANGUAGE;
    }
    const engine::JSONNode entry = messages[language];
    // An announcement without all three texts counts as no maintenance, even with the status
    // "failure".
    if (!HasText(entry, "header") || !HasText(entry, "description") || !HasText(entry, "try_again_button")) {
        result = 1;
        return;
    }
    if (MaintenanceUIBehaviour* window = CurrentWindow()) {
        window->InitializeText();
        SetFileText(window->headerText.Get(), entry["header"].Value());
        SetFileText(window->descriptionText.Get(), entry["description"].Value());
        SetFileText(window->tryAgainButtonText.Get(), entry["try_again_button"].Value());
        // Intervals from the file stay in force for later checks and pass the same 0.5 limit as
        // the settings.
        ReadAbove(*document, "check_connection_interval_by_coroutine", MaintenanceUIBehaviour::checkConnectionInterval);
        ReadAbove(*document, "check_connection_interval_by_click", maxCheckTimeInterval);
        window->Show();
    } else {
        engine::Log::Info("maintenance announced; this scene has no maintenance window");
    }
    result = -1;
}
