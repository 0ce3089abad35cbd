#include "src/net/NoInternetUIBehaviour.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "src/net/CheckInternetManager.h"

NoInternetUIBehaviour::State NoInternetUIBehaviour::state;

bool NoInternetUIBehaviour::isActive() const { return gameObject().activeSelf(); }

void NoInternetUIBehaviour::SetActive(bool value) { gameObject().SetActive(value); }

void NoInternetUIBehaviour::Show() {
    ++showCount;
    if (refuseShow) {
        SetActive(false);
        return;
    }
    SetActive(true);
    CheckInternet();
    // Online with the game host refusing is the one case of the second form.
    form = (!CheckInternetManager::hasInternet || CheckInternetManager::gameServerPingedResult)
               ? Form::NoInternet
               : Form::ServerNotResponding;
    engine::Log::Info("no-internet window shown (",
                      form == Form::NoInternet ? "no internet" : "server not responding", ")");
}

void NoInternetUIBehaviour::Hide() {
    ++hideCount;
    SetActive(false);
}

void NoInternetUIBehaviour::CheckInternet() { ++checkInternetCount; }

void NoInternetUIBehaviour::ResetStaticParams() { state = State{}; }
