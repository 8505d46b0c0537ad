#pragma once
#include <memory>
#include <string>

#include "engine/core/Callback.h"
#include "services/ServerData.h"

namespace TamGameplay {

/// JSON requests to the studio server over HTTP(S) with certificate checks. A request is a POST
/// with "Content-Type: application/json" and no body; transfers run without blocking the frame
/// and complete on the main thread, each parsed by its own prototype. Nothing in this game calls it.
class HTTPRequester {
public:
    using ResponseCallbacks = Ink::CallbackList<void(std::shared_ptr<const ServerData>)>;
    using ErrorCallbacks = Ink::CallbackList<void(std::string)>;

    HTTPRequester() = delete;

    /// Raised with the answer parsed by the request's prototype.
    static ResponseCallbacks& HTTPResponseReceived();
    /// Raised with the error text when the transfer fails, the server answers with an HTTP error
    /// status ("HTTP 404") or the answer does not parse.
    static ErrorCallbacks& HTTPErrorReceived();

    /// PostRequest.
    static void GetData(const std::string& url, std::shared_ptr<const ServerData> prototype);
    /// PostRequest.
    static void HTTPRequest(const std::string& url, std::shared_ptr<const ServerData> prototype);
    /// Starts the POST; the answer is parsed with prototype (required; null logs an error and sends nothing).
    static void PostRequest(const std::string& url, std::shared_ptr<const ServerData> prototype);
    /// prototype.CreateFromJSON(json).
    static std::unique_ptr<ServerData> ParseData(const std::string& json, const ServerData& prototype);

    /// Requests started and not yet completed.
    static int PendingCount();
    /// Drops every pending request without raising anything (shutdown, tests).
    static void CancelAll();
};

}  // namespace TamGameplay
