/*
 * Tests the HTTP client against a real server on the loopback interface. LocalServer answers on
 * its own thread, either from a table of paths or through a function that can misbehave at will,
 * and records what it read. The fixture subscribes to the client's static response and error
 * events and collects what they deliver while RunUntilDone steps engine frames. Each request
 * brings a prototype that parses its answer, so the tests look at which type arrives, which error
 * is reported, and how soon a bad server is given up.
 */
#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <functional>
#include <map>
#include <mutex>
#include <thread>

#include <gtest/gtest.h>

#include "engine/base/Log.h"
#include "engine/core/Engine.h"
#include "services/HTTPRequester.h"

using TamGameplay::HTTPRequester;
using TamGameplay::ProjectStarterData;
using TamGameplay::ServerData;

namespace {

/// A one-thread HTTP server on 127.0.0.1 that answers each path with a fixed status and body and
/// records the requests it read; or, given a reply function, lets it answer each connection.
class LocalServer {
public:
    struct Answer {
        int status;
        std::string body;
    };
    using Reply = std::function<void(int client, const std::atomic<bool>& stop)>;
    explicit LocalServer(Reply reply) : LocalServer(std::map<std::string, Answer>{}) { m_reply = std::move(reply); }
    explicit LocalServer(std::map<std::string, Answer> answers) : m_answers(std::move(answers)) {
        m_socket = ::socket(AF_INET, SOCK_STREAM, 0);
        int yes = 1;
        ::setsockopt(m_socket, SOL_SOCKET, SO_REUSEADDR, &yes, sizeof yes);
        sockaddr_in addr{};
        addr.sin_family = AF_INET;
        addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        // Port 0 lets the system choose a free port, which getsockname reads back below, so test
        // runs on one machine do not collide.
        addr.sin_port = 0;
        ::bind(m_socket, reinterpret_cast<sockaddr*>(&addr), sizeof addr);
        ::listen(m_socket, 8);
        socklen_t len = sizeof addr;
        ::getsockname(m_socket, reinterpret_cast<sockaddr*>(&addr), &len);
        m_port = ntohs(addr.sin_port);
        // The thread starts last, when the socket is already listening and the port is known.
        m_thread = std::thread([this] { Serve(); });
    }
    // The order matters: the flag tells the loop and a running reply function to end, shutting the
    // socket down wakes a blocked accept, and the join keeps the members alive until the thread
    // has left them.
    ~LocalServer() {
        m_stop = true;
        ::shutdown(m_socket, SHUT_RDWR);
        ::close(m_socket);
        m_thread.join();
    }
    std::string Url(const std::string& path) const { return "http://127.0.0.1:" + std::to_string(m_port) + path; }
    // Returns a copy made under the lock, because the server thread may add a request at the same
    // time.
    std::vector<std::string> Requests() {
        std::lock_guard lock(m_mutex);
        return m_requests;
    }

private:
    // Handles one connection at a time until accept fails or the stop flag is set.
    void Serve() {
        while (!m_stop) {
            int client = ::accept(m_socket, nullptr, nullptr);
            if (client < 0) return;
            std::string request;
            char buffer[1024];
            // Reading stops at the blank line that ends the headers. Whether parts of the body
            // were read along with them depends on timing, so tests should rely only on the
            // request line and headers.
            while (request.find("\r\n\r\n") == std::string::npos) {
                ssize_t n = ::recv(client, buffer, sizeof buffer, 0);
                if (n <= 0) break;
                request.append(buffer, static_cast<size_t>(n));
            }
            // The path stands between the first two spaces of the request line: "POST /ping
            // HTTP/1.1" gives "/ping".
            const size_t pathStart = request.find(' ') + 1;
            const std::string path = request.substr(pathStart, request.find(' ', pathStart) - pathStart);
            {
                std::lock_guard lock(m_mutex);
                // The request is recorded before the answer is sent, so a test that has received
                // its answer will find the request in the list.
                m_requests.push_back(request);
            }
            if (m_reply) {
                // The reply function works on the raw connection and must return once the stop
                // flag is set, or the destructor would wait for it forever. Closing the connection
                // stays here.
                m_reply(client, m_stop);
                ::close(client);
                continue;
            }
            auto it = m_answers.find(path);
            // A path that is not in the table gets a 404, which the failure test uses for
            // "/missing".
            Answer answer = it == m_answers.end() ? Answer{404, "{}"} : it->second;
            std::string reply = "HTTP/1.1 " + std::to_string(answer.status) + " X\r\nContent-Type: application/json\r\n" +
                                "Content-Length: " + std::to_string(answer.body.size()) +
                                "\r\nConnection: close\r\n\r\n" + answer.body;
            ::send(client, reply.data(), reply.size(), MSG_NOSIGNAL);
            ::close(client);
        }
    }

    std::map<std::string, Answer> m_answers;
    Reply m_reply;
    int m_socket = -1;
    int m_port = 0;
    // Atomic because the destructor sets it on the test's thread while the server thread reads it.
    std::atomic<bool> m_stop{false};
    std::thread m_thread;
    // Guards m_requests, the list that both threads use.
    std::mutex m_mutex;
    std::vector<std::string> m_requests;
};

/// A second answer type, to tell which prototype parsed an answer.
class PingData : public ServerData {
public:
    // Parsing is done without exceptions: text that is not JSON, or not an object, gives null,
    // which the requester reports as an error. An object without pong still counts as an answer,
    // with 0.
    std::unique_ptr<ServerData> CreateFromJSON(const std::string& json) const override {
        auto parsed = nlohmann::json::parse(json, nullptr, false);
        if (parsed.is_discarded() || !parsed.is_object()) return nullptr;
        auto data = std::make_unique<PingData>();
        data->pong = parsed.value("pong", 0);
        return data;
    }
    int pong = 0;
};

class HTTPRequesterTest : public ::testing::Test {
protected:
    void SetUp() override {
        Ink::Engine::Reset();
        // The events are static and both handlers capture this fixture, so TearDown has to clear
        // them before the fixture is destroyed.
        HTTPRequester::HTTPResponseReceived() += Ink::Callback<void(std::shared_ptr<const ServerData>)>::Lambda(
            [this](std::shared_ptr<const ServerData> data) { m_responses.push_back(std::move(data)); });
        HTTPRequester::HTTPErrorReceived() +=
            Ink::Callback<void(std::string)>::Lambda([this](std::string error) { m_errors.push_back(std::move(error)); });
    }
    void TearDown() override {
        // Restores the default limits, since one test tightens them and they are shared by all
        // requests.
        HTTPRequester::SetLimits({});
        HTTPRequester::CancelAll();
        HTTPRequester::HTTPResponseReceived().Clear();
        HTTPRequester::HTTPErrorReceived().Clear();
        Ink::Engine::Reset();
    }
    // Steps frames until every request completed (the transfers run between frames).
    void RunUntilDone() {
        // The deadline turns a request that never completes into a failed test instead of a hang.
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        while (HTTPRequester::PendingCount() > 0 && std::chrono::steady_clock::now() < deadline) {
            Ink::Engine::Tick(1.f / 60.f);
            // The short sleep gives the server thread and the transfers time to advance between
            // frames.
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        // A fatal assertion in a helper ends only the helper, so the calling test goes on to its
        // own checks.
        ASSERT_EQ(HTTPRequester::PendingCount(), 0) << "requests did not complete in 10 s";
    }

    std::vector<std::shared_ptr<const ServerData>> m_responses;
    std::vector<std::string> m_errors;
    // Allows plain http for a single request, which the local server needs as it does not speak
    // TLS.
    static constexpr HTTPRequester::Options PLAIN = {true};
};

TEST_F(HTTPRequesterTest, EachCompletionIsParsedByItsOwnRequestsPrototype) {
    LocalServer server({{"/starter", {200, R"({"projectConfigSettings":[{"name":"a"}],"editorToolSettings":{"x":1}})"}},
                        {"/ping", {200, R"({"pong":7})"}}});
    HTTPRequester::GetData(server.Url("/starter"), std::make_shared<ProjectStarterData>(), PLAIN);
    HTTPRequester::HTTPRequest(server.Url("/ping"), std::make_shared<PingData>(), PLAIN);
    RunUntilDone();
    EXPECT_TRUE(m_errors.empty());
    ASSERT_EQ(m_responses.size(), 2u);
    const ProjectStarterData* starter = nullptr;
    const PingData* ping = nullptr;
    // The two answers may arrive in either order, so they are told apart by type and not by
    // position.
    for (const auto& r : m_responses) {
        if (auto* s = dynamic_cast<const ProjectStarterData*>(r.get())) starter = s;
        if (auto* p = dynamic_cast<const PingData*>(r.get())) ping = p;
    }
    ASSERT_NE(starter, nullptr);
    ASSERT_NE(ping, nullptr);
    ASSERT_EQ(starter->projectConfigSettings.size(), 1u);
    EXPECT_EQ(starter->projectConfigSettings[0].values["name"], "a");
    EXPECT_EQ(starter->editorToolSettings.values["x"], 1);
    EXPECT_EQ(ping->pong, 7);

    for (const std::string& request : server.Requests()) {
        // Every request must be a POST, including the one made through GetData. With start
        // position 0, rfind matches only at the beginning of the text.
        EXPECT_EQ(request.rfind("POST ", 0), 0u) << request;
        EXPECT_NE(request.find("Content-Type: application/json\r\n"), std::string::npos) << request;
    }
}

TEST_F(HTTPRequesterTest, FailuresAreReportedThroughTheErrorEvent) {
    LocalServer server({{"/broken", {500, "oops"}}, {"/garbage", {200, "not json"}}});
    // An empty error means that any non-empty message will do, because the wording of a failed
    // connection comes from the client library.
    const struct {
        std::string url;
        std::string error;
    } cases[] = {
        {server.Url("/missing"), "HTTP 404"},
        {server.Url("/broken"), "HTTP 500"},
        {server.Url("/garbage"), "the answer is not the expected JSON"},
        {"http://127.0.0.1:1/", ""},  // nothing listens: a transfer error from the client
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.url);
        // All rows share one fixture, so the errors of the previous row are dropped before the
        // next request.
        m_errors.clear();
        Ink::LogCapture capture;
        HTTPRequester::PostRequest(c.url, std::make_shared<PingData>(), PLAIN);
        RunUntilDone();
        EXPECT_TRUE(m_responses.empty());
        ASSERT_EQ(m_errors.size(), 1u);
        if (!c.error.empty()) {
            EXPECT_EQ(m_errors[0], c.error);
        }
        EXPECT_FALSE(m_errors[0].empty());
        // The message given to the event must also appear in the log, exactly once.
        EXPECT_EQ(capture.Count(Ink::LogLevel::Error, "Error While Sending: " + m_errors[0]), 1);
    }
}

// With MSG_NOSIGNAL, sending to a client that has already hung up returns an error instead of
// raising SIGPIPE, which would end the test process. The limits make clients hang up early, so
// this does occur.
void SendAll(int client, const std::string& bytes) { ::send(client, bytes.data(), bytes.size(), MSG_NOSIGNAL); }

// Each server misbehaves in one way; the limits end the request with an error in bounded time.
TEST_F(HTTPRequesterTest, StalledSlowAndEndlessServersAreCutOffByTheLimits) {
    const auto waitForStop = [](const std::atomic<bool>& stop) {
        while (!stop) std::this_thread::sleep_for(std::chrono::milliseconds(5));
    };
    // Each row tightens the limit it is about and leaves the others loose, so the expected error
    // can come only from that one. The last number is the largest body in bytes: 64 * 1024 is the
    // 65536 in the message.
    const struct {
        const char* name;
        LocalServer::Reply reply;
        HTTPRequester::Limits limits;
        const char* error;
    } cases[] = {
        {"never answers", [&](int, const std::atomic<bool>& stop) { waitForStop(stop); },
         {10000, 300, 1, 60, 1 << 20}, "timed out"},
        {"trickles one byte a second",
         [](int client, const std::atomic<bool>& stop) {
             SendAll(client, "HTTP/1.1 200 OK\r\nContent-Length: 1000\r\n\r\n");
             // The connection never falls silent, so a check for missing data alone would not end
             // it; the rate has to be measured.
             for (int i = 0; i < 100 && !stop; ++i) {
                 SendAll(client, "{");
                 std::this_thread::sleep_for(std::chrono::milliseconds(1000));
             }
         },
         {10000, 60000, 100, 1, 1 << 20}, "too slow"},
        {"sends an endless body",
         [](int client, const std::atomic<bool>& stop) {
             // No length is announced, so the client must count the bytes as they arrive. The next
             // row is the reverse: it announces a huge length but sends a single byte, so the
             // refusal has to come from the header.
             SendAll(client, "HTTP/1.1 200 OK\r\nConnection: close\r\n\r\n");
             const std::string chunk(16384, ' ');
             while (!stop && ::send(client, chunk.data(), chunk.size(), MSG_NOSIGNAL) > 0) {}
         },
         {10000, 60000, 1, 60, 64 * 1024}, "larger than 65536 bytes"},
        {"announces a huge body",
         [](int client, const std::atomic<bool>&) { SendAll(client, "HTTP/1.1 200 OK\r\nContent-Length: 99999999999\r\n\r\n{"); },
         {10000, 60000, 1, 60, 64 * 1024}, "larger than 65536 bytes"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        m_errors.clear();
        // Created anew for each row. At the end of the row its destructor raises the stop flag,
        // which ends reply functions that are still looping.
        LocalServer server(c.reply);
        // Set before the request is made so that it runs under this row's limits.
        HTTPRequester::SetLimits(c.limits);
        Ink::LogCapture capture;
        const auto start = std::chrono::steady_clock::now();
        HTTPRequester::PostRequest(server.Url("/"), std::make_shared<PingData>(), PLAIN);
        RunUntilDone();
        // Half of the time RunUntilDone allows, so a request that is cut off late fails here even
        // though it did complete.
        EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(5));
        EXPECT_TRUE(m_responses.empty());
        ASSERT_EQ(m_errors.size(), 1u);
        EXPECT_NE(m_errors[0].find(c.error), std::string::npos) << m_errors[0];
    }
}

TEST_F(HTTPRequesterTest, PlainHttpIsRefusedUnlessTheRequestAllowsIt) {
    // The server would answer this path properly, so the error below can come only from the
    // client's own refusal.
    LocalServer server({{"/ping", {200, R"({"pong":1})"}}});
    Ink::LogCapture capture;
    HTTPRequester::PostRequest(server.Url("/ping"), std::make_shared<PingData>());
    RunUntilDone();
    ASSERT_EQ(m_errors.size(), 1u);
    EXPECT_TRUE(m_responses.empty());
    EXPECT_TRUE(server.Requests().empty()) << "nothing may be sent in the clear";

    // The same address works once the option is given, so the option alone makes the difference.
    HTTPRequester::PostRequest(server.Url("/ping"), std::make_shared<PingData>(), PLAIN);
    RunUntilDone();
    EXPECT_EQ(m_responses.size(), 1u);
}

}  // namespace
