#pragma once

// The tutorial engine. Its queue, pointer and scripted tutorials come with
// the tutorial subsystem; what the server link asks of it today is whether the
// main tutorial is in its silent part (requests are then held back).
class TutorialManager {
public:
    // True while the main tutorial waits in its silent part.
    static bool IsWaitEndSilentMainTutorial() { return waitEndSilentMainTutorial; }
    static void SetWaitEndSilentMainTutorial(bool value) { waitEndSilentMainTutorial = value; }

    // The tutorial waits for the preloader before it starts.
    static inline bool isWaitStartTutorialAtPreloader = false;

    static void ResetStaticParams() {
        waitEndSilentMainTutorial = false;
        isWaitStartTutorialAtPreloader = false;
    }

private:
    static inline bool waitEndSilentMainTutorial = false;
};
