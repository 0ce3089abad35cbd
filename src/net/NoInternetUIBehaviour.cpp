/*
 * Shows the connection-loss window and keeps it up or removes it according to timed probes. Show
 * passes a frame-rate gate, activates the object, brings up the body and picture, restarts the
 * re-check and picks one of two text pairs from the flags of CheckInternetManager. The re-check
 * waits one interval, asks for a new probe and acts on the last finished one through Hide or Show,
 * which closes the loop. Cancelling the old token before each restart keeps one live re-check per
 * window. The background naming and sizing are static because the maintenance window uses them as
 * well.
 */
#include "src/net/NoInternetUIBehaviour.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Routine.h"
#include "engine/core/RoutineScheduler.h"
#include "engine/core/Wait.h"
#include "engine/data/StoredSettings.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "src/adventure/ui/AdventureUIBaseWindow.h"
#include "src/adventure/ui/AdventureUIManager.h"
#include "src/core/FPSCounterMain.h"
#include "src/core/MainManager.h"
#include "src/net/CheckInternetManager.h"
#include "src/net/CheckMaintenanceManager.h"
#include "src/net/ConnectivityWindowLayout.h"
#include "src/services/AudioManager.h"
#include "src/services/LocalizationManager.h"
#include "src/services/TextUtil.h"
#include "src/settings/GameAnalytics.h"
#include "src/ui/BaseUIBehaviour.h"
#include "src/ui/PreloaderUIBehaviour.h"
#include "src/ui/UIManager.h"

NoInternetUIBehaviour::State NoInternetUIBehaviour::state;

namespace {

// A missing text returns before the table lookup. The unfitted path writes the string directly,
// for use while the table is not loaded.
void SetTextFrom(engine::Text* text, std::string_view key, bool fitted) {
    if (text == nullptr) {
        return;
    }
    const std::string value = LocalizationManager::GetText(key);
    if (fitted) {
        TextUtil::SetText(text, value);
    } else {
        text->SetText(value);
    }
}

void SetShown(engine::Text* text, bool shown) {
    if (text != nullptr) {
        text->gameObject().SetActive(shown);
    }
}

// The current scene's canvas height: the farm registry's canvas, the
// adventure window manager's elsewhere; none when the scene has neither.
std::optional<float> CanvasHeight() {
    const engine::RectTransform* canvas = nullptr;
    if (MainManager::IsOnMainScene()) {
        const UIManager* ui = UIManager::Singleton();
        canvas = ui != nullptr ? ui->canvasRectTransform.Get() : nullptr;
    } else if (const Adventures::AdventureUIManager* adventure = Adventures::AdventureUIManager::Singleton()) {
        canvas = adventure->canvasRectTransform.Get();
    }
    if (canvas == nullptr) {
        return std::nullopt;
    }
    return canvas->size().y;
}

}  // namespace

// The bands are tested from the tallest down, so each needs only its lower bound. A height of 1000
// gives 1926 by 1240 at offset 0, and 950 gives the same size moved by -5. At 900 the height
// shrinks to about 1180.8 and the offset is about -9.4. The last band nearly meets the one above
// it at 945, so the picture does not jump visibly there; changing one constant alone would open a
// gap.
NoInternetUIBehaviour::BackgroundRect NoInternetUIBehaviour::BackgroundRectFor(float h) {
    if (h >= 1240.0f) {
        return {{h * 1.5528846f, h}, {0.0f, 0.0f}};
    }
    if (h >= 955.0f) {
        return {{1926.0f, 1240.0f}, {0.0f, 0.0f}};
    }
    if (h >= 945.0f) {
        return {{1926.0f, 1240.0f}, {0.0f, h - 955.0f}};
    }
    return {{1926.0f, h * 1240.0f / 955.0f * 1.0104712f}, {0.0f, h * -10.0f / 955.0f}};
}

std::string NoInternetUIBehaviour::BackgroundName() {
    std::string name = PreloaderUIBehaviour::BACKGROUND_PREFIX;
    // Without a stored suffix the name is the bare prefix; a stored "2" would give the prefix
    // followed by 2.
    if (engine::StoredSettings::HasKey(PreloaderUIBehaviour::KEY_BACKGROUND)) {
        name += engine::StoredSettings::GetString(PreloaderUIBehaviour::KEY_BACKGROUND);
    }
    return name;
}

// The routine is not owned by the window's object, so its token has to be cancelled here.
NoInternetUIBehaviour::~NoInternetUIBehaviour() { StopRecheck(); }

bool NoInternetUIBehaviour::isActive() const { return gameObject().activeSelf(); }

void NoInternetUIBehaviour::SetActive(bool value) {
    gameObject().SetActive(value);
    // The sprite is dropped on every hide, which is why Show has to load and set the picture each
    // time.
    if (!value) {
        if (engine::Image* background = shadowBackground.Get(); background != nullptr && background->sprite()) {
            background->SetSprite(nullptr);
        }
    }
    // Told on every call, even when the active state did not change.
    if (AudioManager* audio = AudioManager::Singleton()) {
        audio->CheckSoundVolume(value);
    }
}

void NoInternetUIBehaviour::Initialize() {
    if (engine::Button* button = tryAgainButton.Get()) {
        const engine::Ref<NoInternetUIBehaviour> self(this);
        tryAgainClick = button->onClick().Subscribe([self]() {
            if (NoInternetUIBehaviour* window = self.Get()) {
                window->CheckInternetConnection();
            }
        });
    }
    ConnectivityWindowLayout::InitializeBody(baseUI.Get(), baseUIAdventure.Get());
    isInited = true;
}

void NoInternetUIBehaviour::InitializeTexts() {
    // Read once, so that the five texts and the flag stored at the end agree on whether the table
    // was loaded.
    const bool loaded = MainManager::localization_inited;
    SetTextFrom(titleText.Get(), "NO_INTERNET_WINDOW_TITLE", loaded);
    SetTextFrom(descText.Get(), "NO_INTERNET_WINDOW_DESC", loaded);
    SetTextFrom(tryAgainButtonText.Get(), "NO_INTERNET_WINDOW_BUTTON", loaded);
    SetTextFrom(titleNotRespondingText.Get(), "NO_SERVER_CONNECTION_WINDOW_TITLE", loaded);
    SetTextFrom(descNotRespondingText.Get(), "NO_SERVER_CONNECTION_WINDOW_DESC", loaded);
    isLocalizationInited = loaded;
}

bool NoInternetUIBehaviour::CheckShow() const {
    // A window that is already up passes whatever the frame rate, so a repeated Show from the
    // re-check cannot take it down.
    if (isActive() || !MainManager::IsOnMainScene()) {
        return true;
    }
    // The farm root's own meter: any other meter in the scene (an overlay, a
    // leftover of another scene) says nothing about the farm's frame rate.
    const MainManager* root = MainManager::Singleton();
    const FPSCounterMain* counter = root ? root->fpsCounter.Get() : nullptr;
    if (counter == nullptr || !counter->isStarted()) {
        return true;
    }
    // The limit itself passes: with the default of 5, a rate of 5.0 shows the window and 4.9 does
    // not.
    return counter->currentFps >= minFpsToShowWindow;
}

void NoInternetUIBehaviour::Show() {
    if (!isInited) {
        Initialize();
    }
    // Kept apart from isInited because the table can load after the first show; the texts are then
    // set again.
    if (!isLocalizationInited) {
        InitializeTexts();
    }
    // Has to be asked before SetActive(true), since an active window always passes.
    if (!CheckShow()) {
        SetActive(false);
        return;
    }
    SetActive(true);
    ConnectivityWindowLayout::ShowBody(baseUI.Get(), baseUIAdventure.Get());
    // Reached on each accepted Show, including repeats from a failing re-check while the window is
    // up.
    GameAnalytics::NoInternetConnectionWindowAppeared();
    const auto picture = MainManager::LoadSpriteWindowBackground(BackgroundName(), true);
    if (engine::Image* background = shadowBackground.Get(); background != nullptr && picture) {
        background->SetSprite(picture);
    }
    UpdateBackgroundSize();
    CheckInternet();
    // Online with the game host refusing is the one case of the second form.
    ApplyForm((!CheckInternetManager::hasInternet || CheckInternetManager::gameServerPingedResult)
                  ? Form::NoInternet
                  : Form::ServerNotResponding);
    engine::Log::Info("no-internet window shown (",
                      form_ == Form::NoInternet ? "no internet" : "server not responding", ")");
}

// Sets both pairs every time, so changing form leaves no text of the other one visible. The
// try-again label serves both forms.
void NoInternetUIBehaviour::ApplyForm(Form value) {
    form_ = value;
    const bool noInternet = value == Form::NoInternet;
    SetShown(titleText.Get(), noInternet);
    SetShown(descText.Get(), noInternet);
    SetShown(titleNotRespondingText.Get(), !noInternet);
    SetShown(descNotRespondingText.Get(), !noInternet);
}

// The window's re-check. It runs outside the window's own routines because
// the probe restarts it while the window is hidden (its object inactive);
// it reaches the window through a reference and ends once the window is gone.
engine::Routine NoInternetUIBehaviour::CheckInternetAsync(engine::Ref<NoInternetUIBehaviour> window,
                                                          engine::CancellationToken token) {
    // Cuts the interval to whole milliseconds, so 2.3456 becomes 2.345. It is read once per
    // routine; a changed setting counts from the next restart.
    const double wait =
        std::trunc(static_cast<double>(checkConnectionInternetInterval) * 1000.0) / 1000.0;
    // The test comes last because the routine may start while the window is hidden; testing first
    // would end it before it checked anything.
    do {
        if (token.IsCancellationRequested() || !window) {
            co_return;
        }
        if (!co_await engine::WaitForSecondsRealtime(std::max(wait, 0.0), token) || !window) {
            co_return;
        }
        co_await CheckInternetManager::WaitPingResultsControlAsync();
        // The await may have outlasted the window or its token, so neither is assumed to be still
        // good.
        if (token.IsCancellationRequested() || !window) {
            co_return;
        }
        CheckInternetManager::CheckInternetConnection(false, false);
        // The verdict is that of the last completed probe; the one just asked
        // for is still running.
        if (!CheckInternetManager::isControlCheckProgress) {
            // Maintenance counts as a reached host: with internet present and the control check
            // passed, a failed ping during maintenance still hides this window.
            const bool hostReached = CheckInternetManager::gameServerPingedResult ||
                                     CheckMaintenanceManager::isServerMaintenance;
            if (CheckInternetManager::isControlCheckOk && CheckInternetManager::hasInternet && hostReached) {
                window->Hide();
            } else {
                window->Show();  // restarts the re-check, which ends this one
                co_return;
            }
        }
    } while (window && window->isActive());
}

NoInternetUIBehaviour::Form NoInternetUIBehaviour::form() const { return form_; }

void NoInternetUIBehaviour::Hide() { SetActive(false); }

void NoInternetUIBehaviour::CheckInternet() {
    // Comes first so the old routine's token is cancelled before its source is replaced.
    StopRecheck();
    cancellationTokenSource.emplace();
    // A re-check that is cancelled ends at its next step (it may be the one
    // calling, through Show), so it is never stopped from here.
    recheck_ = engine::RoutineScheduler::Start(
        CheckInternetAsync(engine::Ref<NoInternetUIBehaviour>(this), cancellationTokenSource->Token()));
}

bool NoInternetUIBehaviour::isRechecking() const {
    // The handle is overwritten on each restart, so this reports on the newest routine only.
    return engine::RoutineScheduler::IsRunning(recheck_);
}

void NoInternetUIBehaviour::CheckInternetConnection() {
    // The object stays active, so the background remains and a later Show passes CheckShow. The
    // restart below begins a full interval: a press 7 seconds into a 10 second wait starts another
    // 10.
    ConnectivityWindowLayout::CloseBody(baseUI.Get(), baseUIAdventure.Get());
    CheckInternet();
}

void NoInternetUIBehaviour::UpdateBackgroundSize() { PlaceBackground(backgroundTransform.Get()); }

void NoInternetUIBehaviour::PlaceBackground(engine::RectTransform* rect) {
    const std::optional<float> height = CanvasHeight();
    // Without a rect or a canvas the previous size and position are left as they are.
    if (rect == nullptr || !height) {
        return;
    }
    const BackgroundRect placed = BackgroundRectFor(*height);
    rect->SetSizeDelta(placed.size);
    rect->SetAnchoredPosition(placed.anchoredPosition);
}

void NoInternetUIBehaviour::StopRecheck() {
    if (cancellationTokenSource) {
        cancellationTokenSource->Cancel();
        // Emptying the optional makes a second call do nothing.
        cancellationTokenSource.reset();
    }
}

// Copies defaults into the same object, so the public references stay bound and read 10 and 5
// again.
void NoInternetUIBehaviour::ResetStaticParams() { state = State{}; }
