/*
 * Sends POST requests with an empty body through libcurl's multi interface and turns the JSON
 * answers into ServerData objects. PostRequest adds a Request to the shared Transfers and starts
 * one driver task, which pumps all pending transfers once per frame until none are left. A
 * finished transfer leaves the list first and is then checked, parsed and announced through
 * HTTPResponseReceived or HTTPErrorReceived. A request that cannot start raises the error callback
 * before PostRequest returns. The browser build has no transport and reports an error instead.
 */
#include "services/HTTPRequester.h"

#include <algorithm>
#include <vector>

#if !defined(__EMSCRIPTEN__)
#include "services/CurlLibrary.h"
#endif

#include "engine/base/Log.h"
#include "engine/core/Task.h"
#include "engine/core/TaskRunner.h"

namespace TamGameplay {

namespace {

void ReportError(const std::string& error) {
    Ink::Log::Error("Error While Sending: " + error);
    HTTPRequester::HTTPErrorReceived().Invoke(error);
}

HTTPRequester::Limits& CurrentLimits() {
    static HTTPRequester::Limits limits;
    return limits;
}

#if !defined(__EMSCRIPTEN__)
// Set by the first request; everything below runs only once a request has been made.
const CurlLibrary* s_curl = nullptr;

const CurlLibrary& Curl() { return *s_curl; }

// One transfer and all it needs. It must stay at one address while it runs, since libcurl holds
// pointers to the object and its error buffer; the list therefore stores unique_ptrs.
struct Request {
    CURL* easy = nullptr;
    curl_slist* headers = nullptr;
    std::string answer;
    size_t maxAnswerBytes = 0;
    bool answerTooLarge = false;
    std::shared_ptr<const ServerData> prototype;
    char error[CURL_ERROR_SIZE] = {};

    ~Request() {
        // The handle goes first because it still refers to the header list.
        if (easy) Curl().easy_cleanup(easy);
        if (headers) Curl().slist_free_all(headers);
    }
};

struct Transfers {
    CURLM* multi = nullptr;
    std::vector<std::unique_ptr<Request>> pending;
    Ink::TaskHandle driver;

    ~Transfers() { Clear(); }
    // Handles must leave the multi handle before they are cleaned up, and the multi handle goes
    // last. With no request ever made, multi is null and the list empty, so Curl() is not touched
    // while s_curl is still null.
    void Clear() {
        for (auto& r : pending)
            if (multi) Curl().multi_remove_handle(multi, r->easy);
        pending.clear();
        if (multi) Curl().multi_cleanup(multi);
        multi = nullptr;
    }
};

Transfers& State() {
    static Transfers transfers;
    return transfers;
}

size_t AppendAnswer(char* data, size_t size, size_t count, void* user) {
    auto* request = static_cast<Request*>(user);
    const size_t bytes = size * count;
    // The answer never grows past the limit, so the subtraction cannot wrap. With a limit of 100
    // and 90 bytes held, a block of 10 is taken and one of 11 refused.
    if (bytes > request->maxAnswerBytes - request->answer.size()) {
        // Returning less than given makes the client end the transfer with a write error.
        request->answerTooLarge = true;
        return 0;
    }
    request->answer.append(data, bytes);
    return bytes;
}

// Each completion reads the prototype of its own request, so overlapping requests never mix.
void Request_Completed(std::unique_ptr<Request> request, CURLcode result) {
    if (!request->prototype) return;
    // Tested before the general result, because a block refused by AppendAnswer would otherwise be
    // reported as a plain write error.
    if (request->answerTooLarge || result == CURLE_FILESIZE_EXCEEDED) {
        ReportError("the answer is larger than " + std::to_string(request->maxAnswerBytes) + " bytes");
        return;
    }
    if (result != CURLE_OK) {
        // The request's own buffer holds the more detailed message, but libcurl may leave it
        // empty.
        ReportError(request->error[0] ? std::string(request->error) : std::string(Curl().easy_strerror(result)));
        return;
    }
    long status = 0;
    Curl().easy_getinfo(request->easy, CURLINFO_RESPONSE_CODE, &status);
    // libcurl counts a transfer that ends in an HTTP error page as successful, so the status needs
    // its own check.
    if (status >= 400) {
        ReportError("HTTP " + std::to_string(status));
        return;
    }
    std::shared_ptr<const ServerData> parsed = HTTPRequester::ParseData(request->answer, *request->prototype);
    if (!parsed) {
        ReportError("the answer is not the expected JSON");
        return;
    }
    HTTPRequester::HTTPResponseReceived().Invoke(parsed);
}

// Advances all transfers without blocking, then settles the finished ones.
void Pump() {
    Transfers& t = State();
    int running = 0;
    Curl().multi_perform(t.multi, &running);
    int left = 0;
    while (CURLMsg* msg = Curl().multi_info_read(t.multi, &left)) {
        if (msg->msg != CURLMSG_DONE) continue;
        auto it = std::find_if(t.pending.begin(), t.pending.end(),
                               [&](const auto& r) { return r->easy == msg->easy_handle; });
        if (it == t.pending.end()) continue;
        // The result is copied now because removing the handle invalidates msg.
        CURLcode result = msg->data.result;
        std::unique_ptr<Request> done = std::move(*it);
        t.pending.erase(it);
        Curl().multi_remove_handle(t.multi, done->easy);
        // Listeners may start new requests; the list is consistent before they run.
        Request_Completed(std::move(done), result);
    }
}

// Ends once the list is empty; the next PostRequest starts a new driver. A request added by a
// listener during Pump is picked up by the loop condition.
Ink::Task Drive() {
    while (!State().pending.empty()) {
        Pump();
        co_await Ink::NextFrame{};
    }
}

// Builds a configured request, or null when libcurl gives no handle. The limits are read here, so
// SetLimits affects only requests made afterwards.
std::unique_ptr<Request> MakeRequest(const std::string& url, std::shared_ptr<const ServerData> prototype,
                                     const HTTPRequester::Options& options) {
    const HTTPRequester::Limits& limits = CurrentLimits();
    auto r = std::make_unique<Request>();
    r->prototype = std::move(prototype);
    r->maxAnswerBytes = limits.maxAnswerBytes;
    r->easy = Curl().easy_init();
    if (!r->easy) return nullptr;
    r->headers = Curl().slist_append(nullptr, "Content-Type: application/json");
    Curl().easy_setopt(r->easy, CURLOPT_URL, url.c_str());
    Curl().easy_setopt(r->easy, CURLOPT_HTTPHEADER, r->headers);
    Curl().easy_setopt(r->easy, CURLOPT_POST, 1L);
    // libcurl keeps this pointer without copying the data, which suits a literal; the URL, by
    // contrast, is copied.
    Curl().easy_setopt(r->easy, CURLOPT_POSTFIELDS, "");
    Curl().easy_setopt(r->easy, CURLOPT_POSTFIELDSIZE, 0L);
    Curl().easy_setopt(r->easy, CURLOPT_WRITEFUNCTION, &AppendAnswer);
    Curl().easy_setopt(r->easy, CURLOPT_WRITEDATA, r.get());
    Curl().easy_setopt(r->easy, CURLOPT_ERRORBUFFER, r->error);
    // Keeps libcurl from using signals for its timeouts, which could disturb other threads.
    Curl().easy_setopt(r->easy, CURLOPT_NOSIGNAL, 1L);
    Curl().easy_setopt(r->easy, CURLOPT_SSL_VERIFYPEER, 1L);
    Curl().easy_setopt(r->easy, CURLOPT_SSL_VERIFYHOST, 2L);
    // The same list governs redirects, so an https request cannot be redirected to plain http
    // unless the options allow it.
    const char* protocols = options.allowPlainHttp ? "http,https" : "https";
    Curl().easy_setopt(r->easy, CURLOPT_PROTOCOLS_STR, protocols);
    Curl().easy_setopt(r->easy, CURLOPT_REDIR_PROTOCOLS_STR, protocols);
    Curl().easy_setopt(r->easy, CURLOPT_CONNECTTIMEOUT_MS, limits.connectTimeoutMs);
    Curl().easy_setopt(r->easy, CURLOPT_TIMEOUT_MS, limits.totalTimeoutMs);
    // Works with the next option: a transfer slower than this rate for that many seconds is
    // aborted.
    Curl().easy_setopt(r->easy, CURLOPT_LOW_SPEED_LIMIT, limits.lowSpeedBytesPerSecond);
    Curl().easy_setopt(r->easy, CURLOPT_LOW_SPEED_TIME, limits.lowSpeedSeconds);
    // Stops an answer whose announced length is too large before its body arrives; AppendAnswer
    // covers answers that announce none.
    Curl().easy_setopt(r->easy, CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(limits.maxAnswerBytes));
    return r;
}
#endif

}  // namespace

const HTTPRequester::Limits& HTTPRequester::GetLimits() { return CurrentLimits(); }
void HTTPRequester::SetLimits(const Limits& limits) { CurrentLimits() = limits; }

HTTPRequester::ResponseCallbacks& HTTPRequester::HTTPResponseReceived() {
    static ResponseCallbacks callbacks;
    return callbacks;
}

HTTPRequester::ErrorCallbacks& HTTPRequester::HTTPErrorReceived() {
    static ErrorCallbacks callbacks;
    return callbacks;
}

void HTTPRequester::GetData(const std::string& url, std::shared_ptr<const ServerData> prototype,
                            const Options& options) {
    PostRequest(url, std::move(prototype), options);
}

void HTTPRequester::HTTPRequest(const std::string& url, std::shared_ptr<const ServerData> prototype,
                                const Options& options) {
    PostRequest(url, std::move(prototype), options);
}

void HTTPRequester::PostRequest(const std::string& url, std::shared_ptr<const ServerData> prototype,
                                const Options& options) {
    // This case is only logged; the error callback is not raised.
    if (!prototype) {
        Ink::Log::Error("HTTPRequester.PostRequest: no prototype for the answer; pass the ServerData type expected");
        return;
    }
#if defined(__EMSCRIPTEN__)
    // The game sends nothing; a browser form would need the server to allow cross-origin requests.
    static_cast<void>(url);
    static_cast<void>(options);
    ReportError("the HTTP client is not available in the browser build");
#else
    std::string unavailable;
    s_curl = CurlLibrary::Get(unavailable);
    if (!s_curl) {
        ReportError("the HTTP client is not available: " + unavailable);
        return;
    }
    Transfers& t = State();
    if (!t.multi) t.multi = Curl().multi_init();
    std::unique_ptr<Request> request = t.multi ? MakeRequest(url, std::move(prototype), options) : nullptr;
    // On failure the request is not yet in the list and is freed on return.
    if (!request || Curl().multi_add_handle(t.multi, request->easy) != CURLM_OK) {
        ReportError("the HTTP client could not start a request");
        return;
    }
    t.pending.push_back(std::move(request));
    // One driver serves all requests, so a second one is not started while it runs.
    if (!Ink::TaskScheduler::IsRunning(t.driver)) t.driver = Ink::TaskRunner::Run(Drive());
#endif
}

std::unique_ptr<ServerData> HTTPRequester::ParseData(const std::string& json, const ServerData& prototype) {
    return prototype.CreateFromJSON(json);
}

#if defined(__EMSCRIPTEN__)
int HTTPRequester::PendingCount() { return 0; }

void HTTPRequester::CancelAll() {}
#else
int HTTPRequester::PendingCount() { return static_cast<int>(State().pending.size()); }

void HTTPRequester::CancelAll() {
    // The driver stops first so that it cannot pump a multi handle that Clear has freed. Dropped
    // requests raise neither callback, and the next PostRequest creates a new multi handle.
    Ink::TaskScheduler::Stop(State().driver);
    State().Clear();
}
#endif

}  // namespace TamGameplay
