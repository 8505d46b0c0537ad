#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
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
/// records the requests it read.
class LocalServer {
public:
    struct Answer {
        int status;
        std::string body;
    };
    explicit LocalServer(std::map<std::string, Answer> answers) : m_answers(std::move(answers)) {
        m_socket = ::socket(AF_INET, SOCK_STREAM, 0);
        int yes = 1;
        ::setsockopt(m_socket, SOL_SOCKET, SO_REUSEADDR, &yes, sizeof yes);
        sockaddr_in addr{};
        addr.sin_family = AF_INET;
        addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        addr.sin_port = 0;
        ::bind(m_socket, reinterpret_cast<sockaddr*>(&addr), sizeof addr);
        ::listen(m_socket, 8);
        socklen_t len = sizeof addr;
        ::getsockname(m_socket, reinterpret_cast<sockaddr*>(&addr), &len);
        m_port = ntohs(addr.sin_port);
        m_thread = std::thread([this] { Serve(); });
    }
    ~LocalServer() {
        m_stop = true;
        ::shutdown(m_socket, SHUT_RDWR);
        ::close(m_socket);
        m_thread.join();
    }
    std::string Url(const std::string& path) const { return "http://127.0.0.1:" + std::to_string(m_port) + path; }
    std::vector<std::string> Requests() {
        std::lock_guard lock(m_mutex);
        return m_requests;
    }

private:
    void Serve() {
        while (!m_stop) {
            int client = ::accept(m_socket, nullptr, nullptr);
            if (client < 0) return;
            std::string request;
            char buffer[1024];
            while (request.find("\r\n\r\n") == std::string::npos) {
                ssize_t n = ::recv(client, buffer, sizeof buffer, 0);
                if (n <= 0) break;
                request.append(buffer, static_cast<size_t>(n));
            }
            const size_t pathStart = request.find(' ') + 1;
            const std::string path = request.substr(pathStart, request.find(' ', pathStart) - pathStart);
            {
                std::lock_guard lock(m_mutex);
                m_requests.push_back(request);
            }
            auto it = m_answers.find(path);
            Answer answer = it == m_answers.end() ? Answer{404, "{}"} : it->second;
            std::string reply = "HTTP/1.1 " + std::to_string(answer.status) + " X\r\nContent-Type: application/json\r\n" +
                                "Content-Length: " + std::to_string(answer.body.size()) +
                                "\r\nConnection: close\r\n\r\n" + answer.body;
            ::send(client, reply.data(), reply.size(), MSG_NOSIGNAL);
            ::close(client);
        }
    }

    std::map<std::string, Answer> m_answers;
    int m_socket = -1;
    int m_port = 0;
    std::atomic<bool> m_stop{false};
    std::thread m_thread;
    std::mutex m_mutex;
    std::vector<std::string> m_requests;
};

/// A second answer type, to tell which prototype parsed an answer.
class PingData : public ServerData {
public:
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
        HTTPRequester::HTTPResponseReceived() += Ink::Callback<void(std::shared_ptr<const ServerData>)>::Lambda(
            [this](std::shared_ptr<const ServerData> data) { m_responses.push_back(std::move(data)); });
        HTTPRequester::HTTPErrorReceived() +=
            Ink::Callback<void(std::string)>::Lambda([this](std::string error) { m_errors.push_back(std::move(error)); });
    }
    void TearDown() override {
        HTTPRequester::CancelAll();
        HTTPRequester::HTTPResponseReceived().Clear();
        HTTPRequester::HTTPErrorReceived().Clear();
        Ink::Engine::Reset();
    }
    // Steps frames until every request completed (the transfers run between frames).
    void RunUntilDone() {
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        while (HTTPRequester::PendingCount() > 0 && std::chrono::steady_clock::now() < deadline) {
            Ink::Engine::Tick(1.f / 60.f);
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        ASSERT_EQ(HTTPRequester::PendingCount(), 0) << "requests did not complete in 10 s";
    }

    std::vector<std::shared_ptr<const ServerData>> m_responses;
    std::vector<std::string> m_errors;
};

TEST_F(HTTPRequesterTest, EachCompletionIsParsedByItsOwnRequestsPrototype) {
    LocalServer server({{"/starter", {200, R"({"projectConfigSettings":[{"name":"a"}],"editorToolSettings":{"x":1}})"}},
                        {"/ping", {200, R"({"pong":7})"}}});
    HTTPRequester::GetData(server.Url("/starter"), std::make_shared<ProjectStarterData>());
    HTTPRequester::HTTPRequest(server.Url("/ping"), std::make_shared<PingData>());
    RunUntilDone();
    EXPECT_TRUE(m_errors.empty());
    ASSERT_EQ(m_responses.size(), 2u);
    const ProjectStarterData* starter = nullptr;
    const PingData* ping = nullptr;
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
        EXPECT_EQ(request.rfind("POST ", 0), 0u) << request;
        EXPECT_NE(request.find("Content-Type: application/json\r\n"), std::string::npos) << request;
    }
}

TEST_F(HTTPRequesterTest, FailuresAreReportedThroughTheErrorEvent) {
    LocalServer server({{"/broken", {500, "oops"}}, {"/garbage", {200, "not json"}}});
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
        m_errors.clear();
        Ink::LogCapture capture;
        HTTPRequester::PostRequest(c.url, std::make_shared<PingData>());
        RunUntilDone();
        EXPECT_TRUE(m_responses.empty());
        ASSERT_EQ(m_errors.size(), 1u);
        if (!c.error.empty()) {
            EXPECT_EQ(m_errors[0], c.error);
        }
        EXPECT_FALSE(m_errors[0].empty());
        EXPECT_EQ(capture.Count(Ink::LogLevel::Error, "Error While Sending: " + m_errors[0]), 1);
    }
}

}  // namespace
