#pragma once
#include <cstddef>
#include <memory>
#include <string>

#include "engine/core/Callback.h"
#include "services/ServerData.h"

namespace TamGameplay {

/// Bounds every transfer so a slow, stalled or endless server cannot hold a request for ever
/// or fill memory. Read when a request starts.
struct HTTPLimits {
    long connectTimeoutMs = 10000;
    long totalTimeoutMs = 30000;
    /// A transfer slower than lowSpeedBytesPerSecond for lowSpeedSeconds fails.
    long lowSpeedBytesPerSecond = 16;
    long lowSpeedSeconds = 15;
    size_t maxAnswerBytes = 4 * 1024 * 1024;
};

struct HTTPRequestOptions {
    /// Plain http:// only when the caller allows it for this request (a local test server).
    bool allowPlainHttp = false;
};

/// JSON requests to the studio server over HTTPS with certificate checks. A request is a POST
/// with "Content-Type: application/json" and no body; transfers run without blocking the frame
/// and complete on the main thread, each parsed by its own prototype. Nothing in this game calls it.
class HTTPRequester {
public:
    using Limits = HTTPLimits;
    using Options = HTTPRequestOptions;
    static const Limits& GetLimits();
    static void SetLimits(const Limits& limits);

    using ResponseCallbacks = Ink::CallbackList<void(std::shared_ptr<const ServerData>)>;
    using ErrorCallbacks = Ink::CallbackList<void(std::string)>;

    HTTPRequester() = delete;

    /// Raised with the answer parsed by the request's prototype.
    static ResponseCallbacks& HTTPResponseReceived();
    /// Raised with the error text when the transfer fails, the server answers with an HTTP error
    /// status ("HTTP 404") or the answer does not parse.
    static ErrorCallbacks& HTTPErrorReceived();

    /// PostRequest.
    static void GetData(const std::string& url, std::shared_ptr<const ServerData> prototype, const Options& options = {});
    /// PostRequest.
    static void HTTPRequest(const std::string& url, std::shared_ptr<const ServerData> prototype,
                            const Options& options = {});
    /// Starts the POST; the answer is parsed with prototype (required; null logs an error and sends nothing).
    static void PostRequest(const std::string& url, std::shared_ptr<const ServerData> prototype,
                            const Options& options = {});
    /// prototype.CreateFromJSON(json).
    static std::unique_ptr<ServerData> ParseData(const std::string& json, const ServerData& prototype);

    /// Requests started and not yet completed.
    static int PendingCount();
    /// Drops every pending request without raising anything (shutdown, tests).
    static void CancelAll();
};

}  // namespace TamGameplay
