/*
 * Drives the curl-backed HEAD client against small servers on the loopback interface and checks
 * what reaches the caller. The fixture starts the engine, and its helper sends one request, then
 * alternates engine frames with short sleeps until the callback has filled in the answer or the
 * wall time is up. The callback also notes which thread it ran on, and the helper counts the
 * frames spent waiting, so tests can assert on both.
 */
#include <gtest/gtest.h>
#include <ostream>
#include <chrono>
#include <memory>
#include <optional>
#include <thread>
#include "runtime/net/curl_web_requests.h"
#include "tests/support/engine_fixture.h"
#include "tests/support/loopback_http_server.h"
#include "tests/support/param_name.h"

namespace {
class CurlWebRequestsTest : public EngineFixture {
 protected:
  void SetUp() override { StartEngine(); }

  // Sends one HEAD request and runs frames until its answer arrives (at most `wallLimit`
  // seconds of wall time); the answer, and whether every callback ran on this thread.
  std::optional<WebResponse> Head(CurlWebRequests& web, const std::string& url, WebRequestOptions options = {1.0, 2.0},
                                  double wallLimit = 10.0) {
    // Shared with the callback, so a late answer still has somewhere to go after this function has
    // given up and returned.
    auto answer = std::make_shared<std::optional<WebResponse>>();
    std::thread::id main = std::this_thread::get_id();
    web.Head(url, options, [answer, main, this](const WebResponse& r) {
      *answer = r;
      // And-ed with its old value, so one callback on a wrong thread keeps the flag false for the
      // rest of the test.
      onMainThread = onMainThread && std::this_thread::get_id() == main;
    });
    auto until = std::chrono::steady_clock::now() + std::chrono::duration<double>(wallLimit);
    while (!answer->has_value() && std::chrono::steady_clock::now() < until) {
      Frames(1);
      ++framesWaited;
      std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    return *answer;
  }
  bool onMainThread = true;
  int framesWaited = 0;
};

struct ServerCase {
  const char* name;
  LoopbackHttpServer::Mode mode;
  int status;
  WebRequestResult result;
  long code;
};

void PrintTo(const ServerCase& c, std::ostream* os) { *os << c.name; }

class CurlServerTest : public CurlWebRequestsTest, public ::testing::WithParamInterface<ServerCase> {};

TEST_P(CurlServerTest, AnswersArriveOnTheMainThreadWithTheirResult) {
  const ServerCase& c = GetParam();
  LoopbackHttpServer server(c.mode, c.status);
  CurlWebRequests web;
  // Tighter limits than the helper's default let the server that never answers end as a
  // ConnectionError long before the 10 s wall limit, which would leave the answer empty.
  auto answer = Head(web, server.Url(), {1.0, 0.5});
  ASSERT_TRUE(answer.has_value());
  EXPECT_EQ(answer->result, c.result);
  EXPECT_EQ(answer->responseCode, c.code);
  EXPECT_EQ(answer->error.empty(), c.result == WebRequestResult::Success);
  EXPECT_TRUE(onMainThread);
  EXPECT_EQ(server.Requests(), 1);
  EXPECT_GT(framesWaited, 0);  // the request never answered within the frame that sent it
}

INSTANTIATE_TEST_SUITE_P(
    Servers, CurlServerTest,
    ::testing::Values(ServerCase{"ok", LoopbackHttpServer::Mode::Status, 200, WebRequestResult::Success, 200},
                      ServerCase{"no content", LoopbackHttpServer::Mode::Status, 204, WebRequestResult::Success, 204},
                      ServerCase{"not found", LoopbackHttpServer::Mode::Status, 404, WebRequestResult::ProtocolError, 404},
                      ServerCase{"server error", LoopbackHttpServer::Mode::Status, 503, WebRequestResult::ProtocolError, 503},
                      ServerCase{"never answers", LoopbackHttpServer::Mode::Never, 0, WebRequestResult::ConnectionError, 0}),
    [](const auto& p) { return ParamName(p.param.name); });

TEST_F(CurlWebRequestsTest, ARefusedConnectionIsAConnectionError) {
  CurlWebRequests web;
  auto answer = Head(web, LoopbackHttpServer::RefusedUrl());
  ASSERT_TRUE(answer.has_value());
  EXPECT_EQ(answer->result, WebRequestResult::ConnectionError);
  EXPECT_FALSE(answer->error.empty());
}

TEST_F(CurlWebRequestsTest, ARedirectIsFollowedWithinItsSchemeOnly) {
  LoopbackHttpServer target(LoopbackHttpServer::Mode::Status, 200);
  LoopbackHttpServer sameScheme(LoopbackHttpServer::Mode::Redirect, 302, target.Url("/moved"));
  CurlWebRequests web;
  auto followed = Head(web, sameScheme.Url());
  ASSERT_TRUE(followed.has_value());
  EXPECT_EQ(followed->result, WebRequestResult::Success);
  EXPECT_EQ(target.Requests(), 1);

  // The first hop is a valid HTTP reply, yet the refused ftp target must surface as a
  // ConnectionError, not as a ProtocolError carrying the 302.
  LoopbackHttpServer otherScheme(LoopbackHttpServer::Mode::Redirect, 302, "ftp://127.0.0.1/file");
  auto refused = Head(web, otherScheme.Url());
  ASSERT_TRUE(refused.has_value());
  EXPECT_EQ(refused->result, WebRequestResult::ConnectionError);
}

TEST_F(CurlWebRequestsTest, AnAddressOfAnotherSchemeIsRefusedWithoutARequest) {
  CurlWebRequests web;
  auto answer = Head(web, "file:///etc/passwd");
  ASSERT_TRUE(answer.has_value());
  EXPECT_EQ(answer->result, WebRequestResult::ConnectionError);
  // The text tells this refusal apart from an ordinary failed connection; libcurl itself can be
  // built to read file addresses.
  EXPECT_NE(answer->error.find("unsupported address"), std::string::npos);
}

TEST_F(CurlWebRequestsTest, ShuttingDownAbortsARequestInFlightWithoutItsCallback) {
  LoopbackHttpServer server(LoopbackHttpServer::Mode::Never);
  bool called = false;
  {
    // The inner scope destroys the client while its request is open: the loop leaves only once the
    // server has counted the request, and the server never replies.
    CurlWebRequests web;
    web.Head(server.Url(), {5.0, 30.0}, [&called](const WebResponse&) { called = true; });
    while (server.Requests() == 0) std::this_thread::sleep_for(std::chrono::milliseconds(2));
  }
  // Gives a callback that was wrongly left queued the chance to run; the flag outlives the client
  // so that such a call would be seen.
  Frames(5);
  EXPECT_FALSE(called);
}

TEST_F(CurlWebRequestsTest, TimeoutsOutsideTheirRangeStayDefined) {
  LoopbackHttpServer server(LoopbackHttpServer::Mode::Status, 200);
  CurlWebRequests web;
  // Neither value fits an integer type, and converting such a double to an integer is undefined in
  // C++, so the limits must be bounded first.
  auto answer = Head(web, server.Url(), {std::numeric_limits<double>::infinity(), 1e300});
  ASSERT_TRUE(answer.has_value());
  EXPECT_EQ(answer->result, WebRequestResult::Success);
}
}  // namespace
