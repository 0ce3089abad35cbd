#include "app/lib/ColdStartMonitor.h"

#include <iomanip>
#include <ostream>
#include <string>

#include "engine/core/Application.h"
#include "src/core/Settings.h"
#include "src/ui/PreloaderUIBehaviour.h"

namespace {
constexpr int kBarCells = 40;
}

ColdStartMonitor::ColdStartMonitor(engine::Ref<MainManager> root, std::ostream* out, bool stopAfterChain)
    : root_(std::move(root)), out_(out), stopAfterChain_(stopAfterChain) {}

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
    }
    return "?";
}

void ColdStartMonitor::Draw(float fraction, bool force) {
    lastFraction_ = fraction;
    const int cells = static_cast<int>(fraction * kBarCells + 0.5f);
    if (!out_ || (!force && cells == lastDrawnCells_)) {
        return;
    }
    lastDrawnCells_ = cells;
    *out_ << "\r[" << std::string(static_cast<std::size_t>(cells), '#')
          << std::string(static_cast<std::size_t>(kBarCells - cells), '.') << "] " << std::setw(3)
          << static_cast<int>(fraction * 100.f + 0.5f) << "%" << std::flush;
}

void ColdStartMonitor::Update() {
    ++frames_;
    if (end_ != End::None) {
        return;
    }
    MainManager* root = root_.Get();
    if (!root) {
        return;
    }
    if (root->startUI) {
        Draw(root->startUI->Fraction(), false);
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
    end_ = end;
    seconds_ = std::chrono::duration<double>(std::chrono::steady_clock::now() - begin_).count();
    if (root->startUI) {
        Draw(root->startUI->Fraction(), true);
    }
    if (out_) {
        *out_ << "\n";
    }
    engine::Application::Quit();
}
