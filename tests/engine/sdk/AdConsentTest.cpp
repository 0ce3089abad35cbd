// The consent service's facade: a device without one never requires consent
// and loads no form; the scripted one answers each step as told, from a
// worker thread when asked to.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "engine/sdk/AdConsent.h"
#include "engine/sdk/ScriptedAdConsent.h"

namespace ad_consent_test {

using engine::AdConsent;
using engine::ScriptedAdConsent;

// Collects the answers in the order they come. The callbacks hold a pointer to this object, so it
// must stay in place and outlive them. The vectors have no lock: join the workers before reading
// them or starting another step.
struct Heard {
    std::vector<std::string> errors;
    std::vector<std::thread::id> threads;
    AdConsent::Done Note() {
        return [this](const std::string& error) {
            errors.push_back(error);
            threads.push_back(std::this_thread::get_id());
        };
    }
};

TEST(AdConsent, ADeviceWithoutTheServiceRequiresNothingAndLoadsNoForm) {
    // Drops whatever an earlier test installed, so that Current() gives the default service.
    AdConsent::ResetStaticParams();
    // The reference has no share in the ownership, so something else must keep the service alive
    // while it is used.
    AdConsent& service = *AdConsent::Current();
    Heard heard;
    service.RequestInfoUpdate(false, heard.Note());
    EXPECT_EQ(service.status(), AdConsent::Status::NotRequired);
    service.LoadForm(heard.Note());
    ASSERT_EQ(heard.errors.size(), 2u);
    EXPECT_TRUE(heard.errors[0].empty()) << "the update succeeds";
    EXPECT_FALSE(heard.errors[1].empty()) << "no form to load";
}

TEST(AdConsent, TheInstalledServiceIsCurrentUntilReset) {
    auto scripted = std::make_shared<ScriptedAdConsent>();
    AdConsent::Install(scripted);
    EXPECT_EQ(AdConsent::Current().get(), scripted.get());
    AdConsent::ResetStaticParams();
    // The local pointer still holds the scripted service, so its address cannot have been reused
    // and the comparison is sound.
    EXPECT_NE(AdConsent::Current().get(), scripted.get());
}

// A caller keeps the service it took while another is installed (a
// reset on another thread does not free it under the caller).
TEST(AdConsent, AServiceInUseOutlivesTheInstallOfAnother) {
    auto scripted = std::make_shared<ScriptedAdConsent>();
    scripted->Set({AdConsent::Status::Required, "", "", "", false});
    AdConsent::Install(scripted);
    // A weak pointer watches the object without keeping it alive.
    const std::weak_ptr<ScriptedAdConsent> watched = scripted;
    const std::shared_ptr<AdConsent> inUse = AdConsent::Current();
    scripted.reset();
    // With the test's own pointer and the facade's both gone, inUse is what still owns the
    // scripted service.
    AdConsent::ResetStaticParams();
    ASSERT_FALSE(watched.expired()) << "the caller's copy keeps it";
    EXPECT_EQ(inUse->status(), AdConsent::Status::Required);
    // The old service still says Required through the caller's copy, while new callers already get
    // the default one.
    EXPECT_EQ(AdConsent::Current()->status(), AdConsent::Status::NotRequired);
}

TEST(ScriptedAdConsent, EachStepAnswersAsScriptedOnTheThreadAsked) {
    struct Row {
        const char* what;
        ScriptedAdConsent::Script script;
        std::vector<std::string> errors;  // update, load, dismissal
    };
    const std::vector<Row> rows = {
        {"all well", {AdConsent::Status::Required, "", "", "", false}, {"", "", ""}},
        {"update fails", {AdConsent::Status::Unknown, "offline", "", "", false}, {"offline", "", ""}},
        {"form fails to load", {AdConsent::Status::Required, "", "no form", "", true}, {"", "no form", ""}},
        {"dismissal fails", {AdConsent::Status::Obtained, "", "", "closed badly", true}, {"", "", "closed badly"}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        ScriptedAdConsent consent;
        consent.Set(row.script);
        Heard heard;
        consent.RequestInfoUpdate(true, heard.Note());
        // Waits for the step's answer before the next step starts, which keeps the errors in the
        // order update, load, dismissal. It is called for the rows without a worker too.
        consent.JoinWorkers();
        consent.LoadForm(heard.Note());
        consent.JoinWorkers();
        consent.ShowForm(heard.Note());
        consent.JoinWorkers();
        EXPECT_EQ(heard.errors, row.errors);
        EXPECT_EQ(consent.status(), row.script.status);
        EXPECT_TRUE(consent.lastUnderAgeOfConsent());
        // A failed step does not stop the later ones here: the "offline" row still loads and shows
        // a form, so the counts are 1 in every row.
        EXPECT_EQ(consent.updates(), 1u);
        EXPECT_EQ(consent.formsLoaded(), 1u);
        EXPECT_EQ(consent.formsShown(), 1u);
        for (const std::thread::id& thread : heard.threads) {
            // Both sides are booleans: a row with fromWorkerThread false demands this very thread,
            // one with true demands another.
            EXPECT_EQ(thread != std::this_thread::get_id(), row.script.fromWorkerThread);
        }
    }
}

}  // namespace ad_consent_test
