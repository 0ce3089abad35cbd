/*
 * Follows the cold start frame by frame until it reaches an end, and keeps what it saw in a shared
 * record. Each Update copies the bar's progress into the record, refreshes the name of what is
 * being waited for, then tests for an error window, a stall and the outcomes that MainManager
 * publishes. The first match goes to Finish, which fills in the closing figures and either quits
 * the application or leaves it running. Once an end is recorded, later updates only count frames.
 */
#include "app/lib/ColdStartMonitor.h"

#include <iomanip>
#include <ostream>
#include <string>

#include "engine/core/Application.h"
#include "src/core/LoaderScaleConfig.h"
#include "src/farm/map/MapObjectsManager.h"
#include "src/net/WWWRepeatRequestData.h"
#include "src/net/WWWRepeatRequestManager.h"
#include "src/ui/UIManager.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Text.h"
#include "src/core/MainManager.h"
#include "src/net/WWWRequest.h"
#include "src/net/WWWRequestData.h"
#include "src/net/WWWRequestManager.h"
#include "src/core/Settings.h"
#include "src/ui/PreloaderUIBehaviour.h"

namespace {
constexpr int kBarCells = 40;
}

// `record_` is a reference into `shared_`, so `shared_` has to be declared, and thus initialised,
// before it.
ColdStartMonitor::ColdStartMonitor(engine::Ref<MainManager> root, std::shared_ptr<Record> record,
                                   std::ostream* out, bool stopAfterChain, double stallSeconds, bool play)
    : root_(std::move(root)),
      shared_(record ? std::move(record) : std::make_shared<Record>()),
      record_(*shared_),
      out_(out),
      stopAfterChain_(stopAfterChain),
      play_(play),
      stallSeconds_(stallSeconds) {
    // Assigning through the reference clears the caller's record too, so values from an earlier
    // monitor don't survive.
    record_ = Record{};
}

bool ColdStartMonitor::Finished(End end) {
    switch (end) {
        case End::FarmInitialized:
        case End::FirstRun:
        case End::FarmBuildStarted:
        case End::ChainFinished:
        case End::UpdateRequired:
            return true;
        default:
            return false;
    }
}

// `urlValues` holds names and values in turn: even indexes are names, and each value follows its
// name. The `i + 1` bound leaves out a trailing name without a value. A bundle name wins over a
// `url_path`, which wins over the flags, and the URL itself is the last resort.
std::string ColdStartMonitor::NameOf(const std::string& fullUrl, const std::vector<std::string>& urlValues,
                                     const std::string& bundleName) {
    if (!bundleName.empty()) {
        return "bundle " + bundleName;
    }
    for (std::size_t i = 0; i + 1 < urlValues.size(); i += 2) {
        if (urlValues[i] == "url_path") {
            return "command " + urlValues[i + 1];
        }
    }
    // The flags form the outer loop, so "start" wins over "register" whatever their order in the
    // list.
    for (const char* flag : {"start", "register"}) {
        for (std::size_t i = 0; i + 1 < urlValues.size(); i += 2) {
            if (urlValues[i] == flag) {
                return std::string("request ") + flag;
            }
        }
    }
    // A download or a request by its path alone ("/game_settings.php").
    std::string path = fullUrl;
    const std::size_t scheme = path.find("//");
    if (scheme != std::string::npos) {
        // The search starts two characters on to pass both slashes of "//". For example,
        // "//host/a/b.php?x=1" becomes "/a/b.php?x=1", then loses its query, and ends as "download
        // b.php".
        const std::size_t slash = path.find('/', scheme + 2);
        path = slash == std::string::npos ? "/" : path.substr(slash);
    }
    path = path.substr(0, path.find('?'));
    // Its file name alone: the prefix in front of it is the host's layout.
    if (const std::size_t last = path.rfind('/'); last != std::string::npos && last + 1 < path.size()) {
        // A path that ends in a slash doesn't get here and stays whole, as its file name would be
        // empty.
        path = path.substr(last + 1);
    }
    if (path == "over_http.php") {
        for (std::size_t i = 0; i + 1 < urlValues.size(); i += 2) {
            if (urlValues[i] == "uid") {
                return "request data";
            }
        }
    }
    return "download " + path;
}

// Looks at requests awaiting a response first, then those queued for resending, and last at the
// active list, where entries without base data are skipped. The first hit is returned.
std::string ColdStartMonitor::InFlight() {
    const auto& queue = WWWRepeatRequestManager::Singleton();
    for (const auto* list : {&queue.requestDataWaitResponseList, &queue.queueListRequestData}) {
        if (!list->empty()) {
            const auto& record = list->front();
            return NameOf(record->fullUrl, record->urlValues, record->bundleName);
        }
    }
    for (const auto& request : WWWRequestManager::Singleton().listActiveRequests) {
        if (request && request->baseData) {
            const auto& data = *request->baseData;
            return NameOf(data.fullUrl, data.urlValues, data.bundleName);
        }
    }
    return {};
}

const char* ColdStartMonitor::EndName(End end) {
    switch (end) {
        case End::None: return "running";
        case End::FarmInitialized: return "farm initialised";
        case End::FirstRun: return "farm initialised (first run: terms window shown)";
        case End::FarmBuildStarted: return "loading chain finished; farm build started";
        case End::ChainFinished: return "loading chain finished (no farm build installed)";
        case End::UpdateRequired: return "a newer release is required (update window)";
        case End::HostUnreachable: return "no game server answered";
        case End::FarmStopped: return "the farm build stopped";
        case End::Stalled: return "stalled";
        case End::ErrorWindow: return "the error window asks for a restart";
    }
    // Reached only by a value outside the enum, as each enumerator returns above.
    return "?";
}

// Stores the fraction even when nothing is printed, because the stall test in Update reads it from
// the record. Expects 0 to 1: the dot count is `kBarCells - cells` cast to unsigned, so it must
// not go negative.
void ColdStartMonitor::Draw(float fraction, bool force) {
    record_.lastFraction = fraction;
    const int cells = static_cast<int>(fraction * kBarCells + 0.5f);
    // With 40 cells the line is redrawn about every 2.5%, and the printed percentage moves only
    // then unless `force` is set.
    if (!out_ || (!force && cells == lastDrawnCells_)) {
        return;
    }
    lastDrawnCells_ = cells;
    *out_ << "\r[" << std::string(static_cast<std::size_t>(cells), '#')
          << std::string(static_cast<std::size_t>(kBarCells - cells), '.') << "] " << std::setw(3)
          << static_cast<int>(fraction * 100.f + 0.5f) << "%" << std::flush;
}

void ColdStartMonitor::Update() {
    ++record_.frames;
    if (record_.end != End::None) {
        return;
    }
    MainManager* root = root_.Get();
    if (!root) {
        return;
    }
    // Copied until it is non-empty, then kept, even if the root's domain changes later.
    if (record_.server.empty()) {
        record_.server = root->selectedDomainName;
    }
    if (root->startUI) {
        Draw(root->startUI->Fraction(), false);
        // The bar as the windows start, one frame break after another.
        const UIManager* ui = UIManager::Singleton();
        // Overwritten on each frame that matches, so the values of the last such frame remain.
        // Dividing by the total puts the stage limits on the same scale as the bar's fraction.
        if (ui != nullptr && ui->queuesExist() && !ui->isInitialized() && root->loaderScaleConfig) {
            const MainManager::LoaderScaleConfig& bar = *root->loaderScaleConfig;
            record_.windowsStartingFraction = root->startUI->Fraction();
            record_.windowStageBegin = bar.Base(MainManager::LoaderScaleType::WINDOW_INIT) / bar.Total();
            record_.windowStageEnd = bar.End(MainManager::LoaderScaleType::WINDOW_INIT) / bar.Total();
        }
        // The bar as the farm's map is placed, and once it stands.
        const MapObjectsManager* map = MapObjectsManager::Singleton();
        // Sampling stops once the placed fraction is set. If placing starts and ends between two
        // updates, `mapPlacingFraction` stays at -1.
        if (map != nullptr && root->loaderScaleConfig && record_.mapPlacedFraction < 0.f) {
            const MainManager::LoaderScaleConfig& bar = *root->loaderScaleConfig;
            record_.mapStageBegin = bar.Base(MainManager::LoaderScaleType::MAP_INIT) / bar.Total();
            record_.mapStageEnd = bar.End(MainManager::LoaderScaleType::MAP_INIT) / bar.Total();
            if (map->isPlacingMapObjects()) {
                if (record_.mapPlacingFraction < 0.f) {
                    record_.mapPlacingFraction = root->startUI->Fraction();
                }
            } else if (map->registryExists()) {
                record_.mapPlacedFraction = root->startUI->Fraction();
            }
        }
    }
    const auto now = std::chrono::steady_clock::now();
    // Has to run before any Finish below, so that the record names what was awaited at the moment
    // of the end.
    NoteWaitedFor();
    // Tested before the stall, so a bar halted by this window is reported as the window and not as
    // a stall.
    if (ErrorWindowAsksForRestart()) {
        Finish(End::ErrorWindow);
        return;
    }
    if (record_.lastFraction != lastSeenFraction_) {
        lastSeenFraction_ = record_.lastFraction;
        // Any change of the fraction, even backwards, restarts the stall clock. A limit of 60
        // therefore means 60 seconds without movement, not 60 in total; zero or less turns the
        // test off.
        lastMove_ = now;
    } else if (stallSeconds_ > 0 && std::chrono::duration<double>(now - lastMove_).count() >= stallSeconds_) {
        Finish(End::Stalled);
        return;
    }
    using Outcome = MainManager::ColdStartOutcome;
    using FarmOutcome = MainManager::FarmInitOutcome;
    End end = End::None;
    if (MainManager::isInitialized()) {
        end = End::FarmInitialized;
    } else if (MainManager::coldStartOutcome == Outcome::HostUnreachable) {
        end = End::HostUnreachable;
    } else if (MainManager::coldStartOutcome == Outcome::ChainFinished) {
        end = End::ChainFinished;
    } else if (stopAfterChain_ && MainManager::coldStartOutcome == Outcome::FarmInitializing) {
        // Without `stopAfterChain_` this outcome is no end, and the farm outcomes below are still
        // tested.
        end = End::FarmBuildStarted;
    } else if (MainManager::farmInitOutcome == FarmOutcome::FirstRun) {
        end = End::FirstRun;
    } else if (MainManager::farmInitOutcome == FarmOutcome::NewerRelease) {
        end = End::UpdateRequired;
    } else if (MainManager::farmInitOutcome == FarmOutcome::BadData ||
               MainManager::farmInitOutcome == FarmOutcome::MigratingPlayer) {
        end = End::FarmStopped;
    }
    if (end == End::None) {
        return;
    }
    Finish(end);
}

bool ColdStartMonitor::ErrorWindowAsksForRestart() {
    const UIManager* ui = UIManager::Singleton();
    return ui != nullptr && ui->isErrorReloadGame;
}

void ColdStartMonitor::NoteWaitedFor() {
    if (std::string inFlight = InFlight(); !inFlight.empty()) {
        // Copied before the move below empties the local string. The bare name is kept here, so a
        // suffix added later is never stacked on an older one.
        lastInFlight_ = inFlight;
        record_.waitedFor = std::move(inFlight);
        return;
    }
    const auto& held = WWWRepeatRequestManager::Singleton().heldForErrorWindow();
    if (!held.empty()) {
        const auto& record = held.front();
        record_.waitedFor = NameOf(record->fullUrl, record->urlValues, record->bundleName) +
                     " (refused; the error window asks again)";
        return;
    }
    // Until a request has been seen in flight, the text stays empty and Awaited is not asked.
    if (lastInFlight_.empty()) {
        return;
    }
    if (ErrorWindowAsksForRestart()) {
        record_.waitedFor = lastInFlight_ + " (given up; the error window asks for a restart)";
        return;
    }
    // An empty answer leaves the previous text in place.
    if (std::string awaited = Awaited(); !awaited.empty()) {
        record_.waitedFor = std::move(awaited);
    }
}

// Goes from the most specific cause to the least: a visible error window, unfinished bundles,
// missing feature answers, then the build step. Returns empty when no initialise routine is valid.
std::string ColdStartMonitor::Awaited() const {
    if (const UIManager* ui = UIManager::Singleton(); ui != nullptr && ui->errorUI && ui->errorUI->activeSelf()) {
        const std::string title = ui->errorUITileText ? ui->errorUITileText->text() : std::string();
        return "the error window" + (title.empty() ? std::string() : " (\"" + title + "\")");
    }
    const MainManager* root = root_.Get();
    if (root == nullptr || !root->initializeRoutine.IsValid()) {
        return {};
    }
    // The cast truncates, so 0.999 reads as 99% and not as a finished 100%.
    if (root->m_AssetBundleProgressUI < 1.f) {
        return "the asset bundles (" + std::to_string(static_cast<int>(root->m_AssetBundleProgressUI * 100.f)) +
               "% shown)";
    }
    const MainManager::FirstAnswers a = MainManager::FirstAnswers::Read();
    std::string missing;
    const auto add = [&missing](bool waiting, const char* feature) {
        if (waiting) {
            missing += missing.empty() ? "" : ", ";
            missing += feature;
        }
    };
    add(!a.socialDataInited, "social data");
    add(!a.orderBoardDataSet, "order board");
    // The last three features count only when unlocked; a locked one would otherwise be listed as
    // missing. With social data and ship orders outstanding, the text ends in "social data, ship
    // orders".
    add(a.coopHouseUnlocked && !a.coopHouseInfoInited, "co-op house");
    add(a.shipOrdersUnlocked && !a.shipOrdersDataInited, "ship orders");
    add(a.dirigibleUnlocked && !a.dirigibleDataInited, "airship");
    if (!missing.empty()) {
        return "the first answers of the features: " + missing;
    }
    return "the farm build's next step (preloader at " +
           std::to_string(static_cast<int>(record_.lastFraction * 100.f)) + "%)";
}

// Runs once per monitor, since Update returns early as soon as `end` is set. The seconds count
// from the monitor's construction.
void ColdStartMonitor::Finish(End end) {
    MainManager* root = root_.Get();
    record_.end = end;
    record_.framesAtEnd = record_.frames;
    record_.seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - begin_).count();
    if (root && root->startUI) {
        // Forced because the cell count may not have changed: 0.99 and 1.0 both round to 40 cells,
        // so the line would otherwise stay at 99%.
        Draw(root->startUI->Fraction(), true);
    }
    if (const UIManager* ui = UIManager::Singleton()) {
        record_.windowsRegistered = static_cast<int>(ui->registeredWindowCount());
    }
    if (const MapObjectsManager* map = MapObjectsManager::Singleton()) {
        record_.mapObjectsPlaced = static_cast<int>(map->GetMapObjects("").size());
    }
    if (out_) {
        *out_ << "\n";
    }
    // A stall has nothing on the screen to say what it waits for, and an end
    // asked for on the command line is the run's own end: both end the run,
    // with a window too. Any other end leaves a played run open on what the
    // client shows: the farm, or the window that tells why it is not there.
    const bool asked = stopAfterChain_ && end == End::FarmBuildStarted;
    // Returning here leaves `keptRunning` false, which tells the record's owner that the run ended
    // with the cold start.
    if (!play_ || end == End::Stalled || asked) {
        engine::Application::Quit();
        return;
    }
    record_.keptRunning = true;
    if (out_) {
        *out_ << "cold start: " << EndName(end) << " after " << std::fixed << std::setprecision(3) << record_.seconds
              << " s; " << (Finished(end) ? "playing" : "the window shows it")
              << " until the window is closed\n"
              << std::flush;
    }
}
