/*
 * Drives the sandboxed Firebase services by hand: a test fills a RemoteKnobs, issues a request
 * with a callback, then calls Tick to let the answer arrive. Test and sandbox share the knobs, so
 * the moment of a change matters: a request keeps the status or server values it was issued with,
 * while a throwing key acts on the next read. Fetched values are read here after an activation and
 * a further tick. The last tests feed JSON files and scenario lines to the parsers that set up
 * this state and match the position and wording of their errors.
 */
#include <gtest/gtest.h>
#include <ostream>
#include <sstream>
#include <thread>
#include "apps/redline/scenario_runner.h"
#include "platform/engine/device.h"
#include "platform/engine/scene_manager.h"
#include "runtime/sandbox/firebase_app_sandbox.h"
#include "runtime/sandbox/remote_config_sandbox.h"
#include "runtime/sandbox/remote_knobs.h"
#include "tests/support/param_name.h"
#include "tests/support/asset_error.h"
#include "tests/support/temp_dir.h"

namespace {
TEST(FirebaseAppSandboxTest, TheDependencyCheckAnswersOnAWorkerThreadWithTheStatusOfItsRequest) {
  RemoteKnobs knobs;
  knobs.dependencies = DependencyStatus::UnavailableUpdating;
  FirebaseAppSandbox app(knobs);
  std::thread::id worker;
  // Starts as a status the check must not report, so a callback that never runs cannot pass.
  DependencyStatus got = DependencyStatus::Available;
  app.CheckAndFixDependenciesAsync([&](DependencyStatus s) {
    worker = std::this_thread::get_id();
    got = s;
  });
  knobs.dependencies = DependencyStatus::Available;  // too late for the request above
  // Both captured variables are read without a lock right after this call, so the callback must
  // have finished on its thread by the time Tick returns.
  app.Tick();
  EXPECT_EQ(got, DependencyStatus::UnavailableUpdating);
  EXPECT_NE(worker, std::this_thread::get_id());
  // A default id stands for no thread and is what worker holds until the callback sets it.
  EXPECT_NE(worker, std::thread::id());
}

struct BoolCase {
  const char* text;
  int expected;  // 1 true, 0 false, -1 throws
};

// GoogleTest finds this by argument type, so it must stay in the namespace of BoolCase; without it
// a failure prints the raw bytes of the struct.
void PrintTo(const BoolCase& c, std::ostream* os) { *os << "text \"" << c.text << "\""; }

class RemoteBooleanTest : public ::testing::TestWithParam<BoolCase> {};

TEST_P(RemoteBooleanTest, ServerTextsReadAsTheSdkReadsThem) {
  RemoteKnobs knobs;
  knobs.server["k"] = GetParam().text;
  RemoteConfigSandbox config(knobs);
  // Fetch and activation are both requested before any time passes. The first tick spends the
  // latency; the second, of zero length, gives the activation its turn once the values are there.
  config.FetchAsync(TimeSpan::Zero(), {});
  config.ActivateAsync({});
  config.Tick(knobs.latency);
  config.Tick(0);
  if (GetParam().expected < 0) EXPECT_THROW(config.GetBoolean("k"), std::exception);
  else EXPECT_EQ(config.GetBoolean("k"), GetParam().expected == 1);
}

INSTANTIATE_TEST_SUITE_P(Texts, RemoteBooleanTest,
                         ::testing::Values(BoolCase{"true", 1}, BoolCase{"True", 1}, BoolCase{"1", 1}, BoolCase{"on", 1},
                                           BoolCase{"false", 0}, BoolCase{"0", 0}, BoolCase{"", 0}, BoolCase{"off", 0},
                                           BoolCase{"maybe", -1}, BoolCase{"2", -1}),
                         [](const auto& p) { return ParamName(std::string("text ") + p.param.text); });

TEST(RemoteConfigSandboxTest, AKeyTheServerDoesNotDefineReadsFalseZeroOrEmpty) {
  RemoteKnobs knobs;
  RemoteConfigSandbox config(knobs);
  EXPECT_FALSE(config.GetBoolean("absent"));
  EXPECT_EQ(config.GetLong("absent"), 0);
  EXPECT_EQ(config.GetString("absent"), "");
  // Set after the sandbox was built and with no fetch in between, yet the next read throws: this
  // knob is looked up at read time.
  knobs.throwing["absent"] = "boom";
  EXPECT_THROW(config.GetLong("absent"), std::exception);
}

TEST(RemoteConfigSandboxTest, WithoutANetworkTheFetchFaultsAndReportsFailure) {
  Device::Reset();
  Device::internetReachability = NetworkReachability::NotReachable;
  RemoteKnobs knobs;
  RemoteConfigSandbox config(knobs);
  TaskOutcome task = TaskOutcome::Completed;
  config.FetchAsync(TimeSpan::Zero(), [&](TaskOutcome t) { task = t; });
  // Back online before the tick, so the fault can only come from the state seen when FetchAsync
  // was called. It also restores the static Device for the tests that follow.
  Device::Reset();
  config.Tick(knobs.latency);
  EXPECT_EQ(task, TaskOutcome::Faulted);
  EXPECT_EQ(config.Info().lastFetchStatus, LastFetchStatus::Failure);
}

TEST(RemoteConfigSandboxTest, AFetchCompletesAfterItsLatencyWithTheServerValuesOfItsRequest) {
  RemoteKnobs knobs;
  knobs.latency = 1.0;
  knobs.server["n"] = "5";
  RemoteConfigSandbox config(knobs);
  bool done = false;
  config.FetchAsync(TimeSpan::Zero(), [&](TaskOutcome) { done = true; });
  // The fetch keeps the "5" it was requested with. Of its latency of 1.0, a tick of 0.9 falls
  // short and the next 0.1 completes it.
  knobs.server["n"] = "6";
  config.Tick(0.9);
  EXPECT_FALSE(done);
  config.Tick(0.1);
  EXPECT_TRUE(done);
  config.ActivateAsync({});
  config.Tick(0);
  EXPECT_EQ(config.GetLong("n"), 5);
}

// Returns the error of loading `json`, or an empty string if it loads. The temporary directory is
// cut off, so a match cannot come from its path; a message without the file name makes substr
// throw, which fails the test.
std::string LoadError(const std::string& json) {
  TempDir dir;
  dir.Write("remote_config.json", json);
  std::string m = AssetErrorOf([&] { RemoteKnobs().LoadFile(dir.Str() + "/remote_config.json"); });
  return m.empty() ? m : m.substr(m.find("remote_config.json"));
}

TEST(RemoteKnobsTest, TheServerFileIsCheckedWithItsPosition) {
  EXPECT_EQ(LoadError(R"({"values": {"a": true, "CallTime": 60}, "fetch": ["faulted", "failure"]})"), "");
  EXPECT_NE(LoadError(R"({"dependencies": "Sometimes"})").find("/dependencies"), std::string::npos);
  EXPECT_NE(LoadError(R"({"fetch": ["later"]})").find("/fetch/0"), std::string::npos);
  EXPECT_NE(LoadError(R"({"values": {"a": [1]}})").find("/values/a"), std::string::npos);
  EXPECT_NE(LoadError(R"({"latency": -1})").find("/latency"), std::string::npos);
  EXPECT_NE(LoadError(R"({"valeus": {}})").find("valeus"), std::string::npos);
  // Text that does not parse is placed by line number, not by a path of keys.
  EXPECT_NE(LoadError(R"({"values": )").find("remote_config.json:1:"), std::string::npos);
}

TEST(RemoteKnobsTest, TheGameAssetsServerFileLoads) {
  RemoteKnobs knobs;
  knobs.LoadFile(std::string(REDLINE_ASSETS_DIR) + "/sandbox/remote_config.json");
  // at() throws for a missing key, where operator[] would insert an empty text.
  EXPECT_EQ(knobs.server.at("CallTime"), "60");
  EXPECT_EQ(knobs.server.at("adSwitchFirebase"), "true");
}

// Runs one line as a whole scenario and returns what went to the error stream. The line is the
// first of its text, hence the "t.scenario:1:" in the expectations; a result other than 2 fails
// the test but the text is still returned.
std::string ScenarioError(const std::string& line) {
  TempDir data;
  std::ostringstream out, err;
  ScenarioRunner runner(ScenarioOptions{REDLINE_ASSETS_DIR, data.Str()}, out, err);
  EXPECT_EQ(runner.RunText("t.scenario", line + "\n"), 2);
  return err.str();
}

TEST(RemoteKnobsTest, ABadRemoteOrWebLineSaysWhatWasExpected) {
  EXPECT_NE(ScenarioError("remote fetch later").find("t.scenario:1: fetch takes completed"), std::string::npos);
  EXPECT_NE(ScenarioError("remote dependencies Maybe").find("t.scenario:1: dependencies takes Available"), std::string::npos);
  EXPECT_NE(ScenarioError("remote latency -2").find("t.scenario:1: latency is a number"), std::string::npos);
  EXPECT_NE(ScenarioError("remote").find("t.scenario:1: expected: remote KEY VALUE"), std::string::npos);
  EXPECT_NE(ScenarioError("web reply sometimes").find("t.scenario:1: reply is auto, never or an HTTP status"), std::string::npos);
  EXPECT_NE(ScenarioError("web latency").find("t.scenario:1: expected: web reply"), std::string::npos);
}
}  // namespace
