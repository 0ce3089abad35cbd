// Windows whose bodies are templates of the stand-in's "ui" bundle.
#include <gtest/gtest.h>

#include <atomic>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/core/ComponentTypes.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "src/net/WWWRepeatRequestManager.h"
#include "src/ui/BaseUIBehaviour.h"
#include "src/ui/BaseWindowPrefabUIBehaviour.h"
#include "src/ui/BaseWindowUIBehaviour.h"
#include "src/ui/RaycastBlockerUIBehaviour.h"
#include "src/ui/UIComponentTypes.h"
#include "src/ui/UIWindowTable.h"
#include "tests/ui/StandInWorldFixture.h"

namespace {

constexpr const char* kBundleFile = "assetsbundleui";
constexpr const char* kNotice = "WindowBodyNotice";
constexpr const char* kGift = "WindowBodyGift";
constexpr const char* kFrameOnly = "WindowFrameOnly";

// What the window shows; the body reads it back as its own type.
struct NoticeData : BaseWindowPrefabUIBehaviour::ShowData {
    explicit NoticeData(std::string t) : text(std::move(t)) {}
    std::string text;
};

// The templates name the body component; this body takes that name in these
// tests, so that what a body hears is written down. Its Initialize fails
// while `failures` is above 0, as a body with a fault would.
class RecordingBody : public BaseWindowPrefabUIBehaviour {
public:
    static inline std::vector<std::string> heard;
    static inline int failures = 0;

    void Initialize(const InitData& data) override {
        heard.push_back("Initialize");
        if (failures > 0) {
            --failures;
            throw std::runtime_error("the body's picture is missing");
        }
        BaseWindowPrefabUIBehaviour::Initialize(data);
    }
    void AfterInitialize() override { heard.push_back("AfterInitialize"); }
    void SetData(const ShowData& data) override {
        const auto* notice = dynamic_cast<const NoticeData*>(&data);
        heard.push_back("SetData:" + (notice != nullptr ? notice->text : std::string("?")));
    }
    void OnStartShow() override { heard.push_back("OnStartShow"); }
    void OnEndShow() override { heard.push_back("OnEndShow"); }
    void OnStartHide() override { heard.push_back("OnStartHide"); }
    void OnEndHide() override { heard.push_back("OnEndHide"); }
};

// A concrete window as a feature writes one: it names its bundle before the
// base class binds it.
class NoticeWindow : public BaseWindowUIBehaviour {
public:
    void Initialize(BaseUIBehaviour& window) override {
        bundleName = "ui";
        BaseWindowUIBehaviour::Initialize(window);
    }
};

std::string Joined(const std::vector<std::string>& items) {
    std::string text;
    for (const std::string& item : items) {
        text += (text.empty() ? "" : " ") + item;
    }
    return text.empty() ? "-" : text;
}

class BundleWindow : public uitest::StandInWorldFixture {
protected:
    static constexpr const char* kWindowName = "default_notice";

    void SetUp() override {
        StandInWorldFixture::SetUp();
        RecordingBody::heard.clear();
        RecordingBody::failures = 0;
        engine::ComponentTypes::Register<RecordingBody>("BaseWindowPrefabUIBehaviour");
        // A window of the interface's kind: a frame with its curtain, back
        // curtain, empty body container and back button, and the host.
        engine::GameObject* object = ui->canvas->gameObject().CreateChild(kWindowName);
        object->SetActive(false);
        window = object->AddComponent<BaseUIBehaviour>();
        window->showEffect.duration = 0.25f;
        window->hideEffect.duration = 0.25f;
        window->hideEffect.easying = engine::AnimationCurve::Linear(0.0f, 1.0f, 1.0f, 0.0f);
        window->curtainImage = object->CreateChild("Curtain")->AddComponent<engine::Image>();
        window->backCurtain = object->CreateChild("BackCurtain")->AddComponent<RaycastBlockerUIBehaviour>();
        container = engine::RectTransform::Of(*object->CreateChild(std::string(UIWindowTable::kWindowBody)));
        window->backButton = object->CreateChild("BackButton")->AddComponent<engine::Button>();
        host = object->AddComponent<NoticeWindow>();
        ui->Initialize();
        harness->Step();
    }
    // The body's name goes back to the client's own type for the tests after.
    void TearDown() override {
        StandInWorldFixture::TearDown();
        UIComponentTypes::Register();
    }

    void Open(const std::string& prefab, const std::string& text, bool show = true) {
        host->prefabName = prefab;
        host->Set(std::make_shared<NoticeData>(text));
        if (show) {
            ASSERT_TRUE(ui->Show(kWindowName));
        }
    }
    std::string Heard() {
        std::string text = Joined(RecordingBody::heard);
        RecordingBody::heard.clear();
        return text;
    }
    bool Hidden() const { return !window->gameObject().activeSelf(); }
    bool Shown() const { return window->gameObject().activeSelf() && !window->isInTransition(); }
    // Live copies of templates under the container.
    std::vector<std::string> Copies() const {
        std::vector<std::string> names;
        for (const engine::GameObject* child : container->gameObject().children()) {
            if (!child->IsDestroyed()) {
                names.push_back(child->name());
            }
        }
        return names;
    }

    BaseUIBehaviour* window = nullptr;
    engine::RectTransform* container = nullptr;
    NoticeWindow* host = nullptr;
};

TEST_F(BundleWindow, BodyComesFromTheStandInOnceAndHearsEveryShowAndHide) {
    Open(kNotice, "first");
    ASSERT_TRUE(StepUntil([&] { return host->isPrefabInited && Shown(); }));
    EXPECT_EQ(Downloads(kBundleFile), 1u);
    EXPECT_EQ(host->initedPrefabName, kNotice);
    EXPECT_EQ(Copies(), std::vector<std::string>{kNotice});
    EXPECT_FALSE(host->isPrefabInitInProgress);
    BaseWindowPrefabUIBehaviour* body = host->GetBaseWindowPrefab();
    ASSERT_NE(body, nullptr);
    EXPECT_EQ(body->gameObject().parent(), &container->gameObject());
    // The body's editor fields come from its named children; its close
    // button and its panel are the template's.
    ASSERT_NE(body->GetCloseButton(), nullptr);
    EXPECT_EQ(body->GetCloseButton()->gameObject().name(), BaseWindowPrefabUIBehaviour::kCloseButtonName);
    ASSERT_TRUE(body->mainPanel);
    EXPECT_EQ(body->windowPanel.Get(), container);
    // The body's pictures joined the window: its fades reach them.
    const engine::Image* panel = body->mainPanel->gameObject().GetComponent<engine::Image>();
    bool joined = false;
    for (const auto& graphic : window->canvasRenderers()) {
        joined = joined || graphic.Get() == panel;
    }
    EXPECT_TRUE(joined);
    // However the download and the show transition fell, the body heard the
    // show exactly once, with the record.
    const std::string first = Heard();
    EXPECT_EQ(first, "Initialize AfterInitialize SetData:first OnStartShow OnEndShow");

    // The body's own close button closes the window like the back button.
    body->GetCloseButton()->Press();
    ASSERT_TRUE(StepUntil([&] { return Hidden(); }));
    EXPECT_EQ(Heard(), "OnStartHide OnEndHide");

    // Shown again: the same body, no download, the new record before the show.
    Open(kNotice, "second");
    ASSERT_TRUE(StepUntil([&] { return Shown(); }));
    EXPECT_EQ(host->GetBaseWindowPrefab(), body);
    EXPECT_EQ(Copies(), std::vector<std::string>{kNotice});
    EXPECT_EQ(Downloads(kBundleFile), 1u);
    EXPECT_EQ(Heard(), "SetData:second OnStartShow OnEndShow");
}

TEST_F(BundleWindow, BackButtonDuringTheShowTransitionLeavesTheWindowOpen) {
    Open(kNotice, "x");
    ASSERT_TRUE(StepUntil([&] { return host->isPrefabInited && Shown(); }));
    window->Hide();
    ASSERT_TRUE(StepUntil([&] { return Hidden(); }));

    Open(kNotice, "y");
    harness->Step();
    ASSERT_TRUE(window->isShowing());
    window->PressBackButton();
    EXPECT_TRUE(window->isShowing());
    ASSERT_TRUE(StepUntil([&] { return Shown(); }));
    window->PressBackButton();
    EXPECT_TRUE(window->isHiding());
    ASSERT_TRUE(StepUntil([&] { return Hidden(); }));
}

TEST_F(BundleWindow, RenamedMidLoadDropsTheFirstTemplateAndShowsTheSecond) {
    HoldBundle(kBundleFile);
    Open(kNotice, "a", false);
    harness->Step(2);
    ASSERT_TRUE(host->isPrefabInitInProgress);
    // Another body is asked for before the first arrives, and the window shows.
    Open(kGift, "b");
    harness->Step(2);
    EXPECT_EQ(host->GetBaseWindowPrefab(), nullptr);
    ReleaseHeldBundles();
    ASSERT_TRUE(StepUntil([&] { return host->isPrefabInited && Shown(); }));
    EXPECT_EQ(host->initedPrefabName, kGift);
    EXPECT_EQ(Copies(), std::vector<std::string>{kGift});
    EXPECT_EQ(Downloads(kBundleFile), 1u);
    // The gift template keeps its body on an inactive child: found all the same.
    ASSERT_NE(host->GetBaseWindowPrefab(), nullptr);
    EXPECT_EQ(host->GetBaseWindowPrefab()->gameObject().name(), "GiftBody");
    EXPECT_EQ(Heard(), "Initialize AfterInitialize SetData:b OnStartShow OnEndShow");

    // Back to the first name with its template at hand: the gift copy goes
    // and the notice comes at once, in the same call.
    window->Hide();
    ASSERT_TRUE(StepUntil([&] { return Hidden(); }));
    Heard();
    engine::GameObject* giftCopy = container->gameObject().FindChild(kGift);
    Open(kNotice, "c", false);
    EXPECT_TRUE(giftCopy->IsDestroyed());
    EXPECT_EQ(Copies(), std::vector<std::string>{kNotice});
    EXPECT_EQ(host->initedPrefabName, kNotice);
    // Not shown: the new body starts and waits for the show.
    EXPECT_EQ(Heard(), "Initialize AfterInitialize");
}

// When the held download is let go, what the window is doing, and what the
// late body hears then and until the window is hidden again.
struct LateCase {
    std::string name;
    enum class Moment { DuringShow, Shown, DuringHide, Hidden } moment;
    std::string heardOnArrival;
    std::string heardAfterwards;
};

std::ostream& operator<<(std::ostream& out, const LateCase& c) { return out << c.name; }

class LateBody : public BundleWindow, public ::testing::WithParamInterface<LateCase> {};

TEST_P(LateBody, HearsTheShowAndHideEventsItMissed) {
    const LateCase& c = GetParam();
    // Transitions long enough for a download to end inside them.
    window->showEffect.duration = 10.0f;
    window->hideEffect.duration = 10.0f;
    HoldBundle(kBundleFile);
    Open(kNotice, "late");
    harness->Step(2);
    if (c.moment != LateCase::Moment::DuringShow) {
        ASSERT_TRUE(StepUntil([&] { return Shown(); }, 5000));
    }
    if (c.moment == LateCase::Moment::DuringHide || c.moment == LateCase::Moment::Hidden) {
        window->PressBackButton();
        ASSERT_TRUE(window->isHiding());
    }
    if (c.moment == LateCase::Moment::Hidden) {
        ASSERT_TRUE(StepUntil([&] { return Hidden(); }, 5000));
    }
    EXPECT_EQ(Heard(), "-");
    ReleaseHeldBundles();
    ASSERT_TRUE(StepUntil([&] { return host->isPrefabInited; }));
    EXPECT_EQ(Heard(), c.heardOnArrival);
    // Then to the end of a hide.
    if (c.moment == LateCase::Moment::DuringShow) {
        ASSERT_TRUE(StepUntil([&] { return Shown(); }, 5000));
    }
    if (!window->isHiding() && !Hidden()) {
        window->PressBackButton();
    }
    ASSERT_TRUE(StepUntil([&] { return Hidden(); }, 5000));
    EXPECT_EQ(Heard(), c.heardAfterwards);
    EXPECT_FALSE(host->isPrefabInitInProgress);
}

INSTANTIATE_TEST_SUITE_P(
    BundleWindow, LateBody,
    ::testing::Values(
        LateCase{"DuringTheShowTransition", LateCase::Moment::DuringShow,
                 "Initialize AfterInitialize SetData:late OnStartShow", "OnEndShow OnStartHide OnEndHide"},
        LateCase{"AfterTheShowEnded", LateCase::Moment::Shown,
                 "Initialize AfterInitialize SetData:late OnStartShow OnEndShow", "OnStartHide OnEndHide"},
        LateCase{"WhileTheWindowHides", LateCase::Moment::DuringHide,
                 "Initialize AfterInitialize SetData:late OnStartShow OnEndShow OnStartHide", "OnEndHide"},
        LateCase{"AfterTheWindowWasHidden", LateCase::Moment::Hidden, "Initialize AfterInitialize", "-"}),
    [](const ::testing::TestParamInfo<LateCase>& info) { return info.param.name; });

// A load that does not give a body: the window keeps its empty frame, the
// in-progress mark is cleared, and the next show tries again.
struct NoBodyCase {
    std::string name;
    std::string prefab;
    int failures;
    bool logged;
};

std::ostream& operator<<(std::ostream& out, const NoBodyCase& c) { return out << c.name; }

class NoBody : public BundleWindow, public ::testing::WithParamInterface<NoBodyCase> {};

TEST_P(NoBody, LeavesAnEmptyFrameClearsTheMarkAndIsTriedAgain) {
    const NoBodyCase& c = GetParam();
    // Both the load of Set and the show's waiting request meet the fault.
    RecordingBody::failures = c.failures;
    Open(c.prefab, "one");
    ASSERT_TRUE(StepUntil([&] { return Downloads(kBundleFile) == 1 && !host->isPrefabInitInProgress && Shown(); }));
    EXPECT_FALSE(host->isPrefabInited);
    EXPECT_EQ(host->GetBaseWindowPrefab(), nullptr);
    EXPECT_TRUE(host->initedPrefabName.empty());
    EXPECT_TRUE(Copies().empty());
    EXPECT_EQ(!Errors().empty(), c.logged);
    // The empty frame closes with its back button.
    window->PressBackButton();
    ASSERT_TRUE(StepUntil([&] { return Hidden(); }));
    Heard();

    // The next show asks again: the failed body's own template, the fault
    // gone, or another template where this one can never give a body.
    Open(c.failures > 0 ? c.prefab : std::string(kNotice), "two");
    ASSERT_TRUE(StepUntil([&] { return host->isPrefabInited && Shown(); }));
    EXPECT_EQ(host->initedPrefabName, kNotice);
    EXPECT_EQ(Copies(), std::vector<std::string>{kNotice});
    EXPECT_EQ(Heard(), "Initialize AfterInitialize SetData:two OnStartShow OnEndShow");
    EXPECT_EQ(Downloads(kBundleFile), 1u);
}

INSTANTIATE_TEST_SUITE_P(
    BundleWindow, NoBody,
    ::testing::Values(NoBodyCase{"TemplateWithoutABody", kFrameOnly, 0, false},
                      NoBodyCase{"BodyFailingToStart", kNotice, 2, true},
                      NoBodyCase{"TemplateMissingFromTheBundle", "WindowBodyNotThere", 0, false}),
    [](const ::testing::TestParamInfo<NoBodyCase>& info) { return info.param.name; });

}  // namespace

namespace {

// The bundle's download fails its checksum until the stand-in mends it.
class BrokenBundle : public BundleWindow {
protected:
    void ServeBrokenUntilMended() {
        const std::string good = WorldFile(std::string("files") + kAssetPath + "/" + kBundleFile);
        server.Handle(std::string("/") + kBundleFile, [this, good](const testserver::RecordedRequest&, int& status,
                                                                  std::string& body, std::string& type) {
            status = 200;
            type = "application/octet-stream";
            body = good;
            if (!mended) {
                body[body.size() / 2] = static_cast<char>(body[body.size() / 2] ^ 0x5a);
            }
        });
    }
    std::atomic<bool> mended{false};
};

TEST_F(BrokenBundle, FailedDownloadLeavesTheFrameClosableAndTheBodyComesWithTheResend) {
    ServeBrokenUntilMended();
    Open(kNotice, "one");
    ASSERT_TRUE(StepUntil([&] { return WWWRepeatRequestManager::Singleton().queueCount >= 1 && Shown(); }));
    // The bundle waits for its resend: the window shows its empty frame,
    // which the back button closes.
    EXPECT_EQ(host->GetBaseWindowPrefab(), nullptr);
    EXPECT_TRUE(Copies().empty());
    window->PressBackButton();
    ASSERT_TRUE(StepUntil([&] { return Hidden(); }));
    // Shown again meanwhile: the request waits behind the first load, no
    // second download starts.
    Open(kNotice, "two");
    ASSERT_TRUE(StepUntil([&] { return Shown(); }));
    EXPECT_EQ(Downloads(kBundleFile), 1u);
    EXPECT_EQ(Heard(), "-");

    // The connection is back and the resend gets a whole bundle: the body
    // arrives into the open window and the load is over.
    mended = true;
    WWWRepeatRequestManager::Singleton().StartSendRequests();
    ASSERT_TRUE(StepUntil([&] { return host->isPrefabInited; }));
    EXPECT_EQ(Heard(), "Initialize AfterInitialize SetData:two OnStartShow OnEndShow");
    EXPECT_FALSE(host->isPrefabInitInProgress);
    EXPECT_EQ(Copies(), std::vector<std::string>{kNotice});
    EXPECT_EQ(Downloads(kBundleFile), 2u);
}

}  // namespace
