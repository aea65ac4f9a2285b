/*
 * Runs HTTP GETs through one curl multi handle. Starting a request gives it an easy handle and
 * enters it in a map by that handle; polling then drives the transfers, during which curl hands
 * body data to the request through a callback. A finished transfer has its status and error
 * recorded before its handle is released. Destroying a request in flight releases the handle the
 * same way, so the map's raw pointers do not outlive their requests.
 */
#include "platform/net/HttpClient.h"

#include <curl/curl.h>

#include <cctype>
#include <chrono>
#include <string_view>
#include <thread>

#include "platform/Log.h"

namespace minicade {

namespace {

// These are long because curl_easy_setopt is variadic and reads numeric options as long; an int
// would be passed with the wrong size on some platforms.
constexpr long connectTimeoutMs = 10'000;
constexpr long totalTimeoutMs = 30'000;
constexpr long maxRedirects = 3;

bool hasWebScheme(const std::string& url) {
    auto startsWith = [&](std::string_view prefix) {
        if (url.size() < prefix.size()) return false;
        for (std::size_t i = 0; i < prefix.size(); ++i)
            if (std::tolower(static_cast<unsigned char>(url[i])) != prefix[i]) return false;
        return true;
    };
    return startsWith("http://") || startsWith("https://");
}

}  // namespace

// ---- HttpRequest ----

HttpRequest::HttpRequest(std::string url)
    : url_(std::move(url)), curlError_(std::make_unique<char[]>(CURL_ERROR_SIZE)) {
    // An empty buffer tells complete() that curl left no message of its own.
    curlError_[0] = '\0';
}

// easy_ is null once a request has finished or if it never started, so only a transfer in flight
// is cancelled here.
HttpRequest::~HttpRequest() {
    if (easy_) HttpClient::instance().detach(*this);
}

// Ends a request that never got a transfer: status_ stays 0 and easy_ stays null.
void HttpRequest::fail(std::string error) {
    error_ = std::move(error);
    done_ = true;
}

// curl calls this repeatedly as data arrives, with `self` being the CURLOPT_WRITEDATA pointer. The
// total is checked before appending: with 1048000 bytes held, a chunk of 1000 would exceed the
// limit of 1048576, so none of it is stored.
std::size_t HttpRequest::receive(char* data, std::size_t size, std::size_t count, void* self) {
    auto& request = *static_cast<HttpRequest*>(self);
    std::size_t bytes = size * count;
    if (request.body_.size() + bytes > maxBodyBytes) {
        request.bodyTooLarge_ = true;
        return 0;  // anything short of `bytes` makes curl abort the transfer
    }
    request.body_.append(data, bytes);
    return bytes;
}

// ---- HttpClient ----

HttpClient& HttpClient::instance() {
    // Never destroyed: requests held by other statics may be released after main() returns,
    // and their destructors still need a client to detach from.
    static HttpClient* client = new HttpClient();
    return *client;
}

HttpClient::HttpClient() {
    curl_global_init(CURL_GLOBAL_DEFAULT);
    multi_ = curl_multi_init();
    if (!multi_) Log::error("http: curl_multi_init failed; every request will fail");
}

// detach erases the entry it is given, which is what ends the loop. The easy handles have to leave
// the multi handle before that is cleaned up.
HttpClient::~HttpClient() {
    while (!active_.empty()) detach(*active_.begin()->second);
    if (multi_) curl_multi_cleanup(multi_);
}

std::shared_ptr<HttpRequest> HttpClient::get(std::string url) {
    // The constructor is private, so std::make_shared could not call it.
    std::shared_ptr<HttpRequest> request(new HttpRequest(std::move(url)));
    if (!hasWebScheme(request->url_)) {
        request->fail("refused URL (only http and https are allowed): " + request->url_);
        return request;
    }
    if (!multi_) {
        request->fail("HTTP client unavailable");
        return request;
    }
    if (!configure(*request)) return request;
    // A raw pointer, so the client does not keep the request alive; the caller dropping its last
    // reference is what cancels it.
    active_.emplace(request->easy_, request.get());
    return request;
}

bool HttpClient::configure(HttpRequest& request) {
    CURL* easy = curl_easy_init();
    if (!easy) {
        request.fail("curl_easy_init failed");
        return false;
    }
    curl_easy_setopt(easy, CURLOPT_URL, request.url_.c_str());
    curl_easy_setopt(easy, CURLOPT_HTTPGET, 1L);
    // The scheme check in get() sees only the first address; these options hold curl to the same
    // schemes, redirects included.
    curl_easy_setopt(easy, CURLOPT_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(easy, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(easy, CURLOPT_FOLLOWLOCATION, 1L);
    curl_easy_setopt(easy, CURLOPT_MAXREDIRS, maxRedirects);
    curl_easy_setopt(easy, CURLOPT_SSL_VERIFYPEER, 1L);
    curl_easy_setopt(easy, CURLOPT_SSL_VERIFYHOST, 2L);
    curl_easy_setopt(easy, CURLOPT_CONNECTTIMEOUT_MS, connectTimeoutMs);
    curl_easy_setopt(easy, CURLOPT_TIMEOUT_MS, totalTimeoutMs);
    // Rejects an oversized answer from its Content-Length before any of it is read; the write
    // callback catches answers that do not announce their size.
    curl_easy_setopt(easy, CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(HttpRequest::maxBodyBytes));
    // Timeouts by signal would interrupt the whole program.
    curl_easy_setopt(easy, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(easy, CURLOPT_USERAGENT, "minicade");
    // From here on curl holds raw pointers to the error buffer and the request, so the request
    // must stay at its address until detach.
    curl_easy_setopt(easy, CURLOPT_ERRORBUFFER, request.curlError_.get());
    curl_easy_setopt(easy, CURLOPT_WRITEFUNCTION, &HttpRequest::receive);
    curl_easy_setopt(easy, CURLOPT_WRITEDATA, &request);
    curl_easy_setopt(easy, CURLOPT_PRIVATE, &request);

    CURLMcode added = curl_multi_add_handle(multi_, easy);
    if (added != CURLM_OK) {
        curl_easy_cleanup(easy);
        request.fail(std::string("could not start the request: ") + curl_multi_strerror(added));
        return false;
    }
    // Set only after the multi handle has accepted the transfer. On the failure path above, the
    // handle is already freed and the destructor finds nothing to detach.
    request.easy_ = easy;
    return true;
}

void HttpClient::poll() {
    if (!multi_ || active_.empty()) return;
    int running = 0;
    CURLMcode code = curl_multi_perform(multi_, &running);
    if (code != CURLM_OK) Log::error("http: curl_multi_perform failed: {0}", curl_multi_strerror(code));

    int queued = 0;
    while (CURLMsg* message = curl_multi_info_read(multi_, &queued)) {
        // complete() removes the easy handle, after which curl no longer guarantees the message;
        // both fields are read before the call.
        if (message->msg == CURLMSG_DONE) complete(message->easy_handle, message->data.result);
    }
}

void HttpClient::complete(CURL* easy, int result) {
    auto found = active_.find(easy);
    if (found == active_.end()) return;
    HttpRequest& request = *found->second;

    long status = 0;
    // Has to be read before detach, which frees the handle.
    curl_easy_getinfo(easy, CURLINFO_RESPONSE_CODE, &status);
    request.status_ = status;
    auto code = static_cast<CURLcode>(result);
    // Tested first because an abort by receive() reaches curl as a write error, whose text would
    // hide the real reason. The partial body is dropped here, while an answer such as 404 keeps
    // its body next to the error "HTTP 404".
    if (request.bodyTooLarge_ || code == CURLE_FILESIZE_EXCEEDED) {
        request.body_.clear();
        request.error_ = "response body exceeds " + std::to_string(HttpRequest::maxBodyBytes) + " bytes";
    } else if (code != CURLE_OK) {
        request.error_ = request.curlError_[0] ? request.curlError_.get() : curl_easy_strerror(code);
    } else if (status < 200 || status >= 300) {
        request.error_ = "HTTP " + std::to_string(status);
    }
    request.done_ = true;
    detach(request);
}

// Clearing easy_ makes a second call do nothing, so the destructor can run after complete(). The
// handle must leave the multi handle before it is cleaned up.
void HttpClient::detach(HttpRequest& request) {
    CURL* easy = request.easy_;
    if (!easy) return;
    request.easy_ = nullptr;
    active_.erase(easy);
    curl_multi_remove_handle(multi_, easy);
    curl_easy_cleanup(easy);
}

// The steady clock keeps the deadline unaffected by changes to the system time. With `seconds` at
// 0 it returns the current state without polling.
bool HttpClient::waitFor(const HttpRequest& request, double seconds) {
    auto deadline = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
    while (!request.done() && std::chrono::steady_clock::now() < deadline) {
        poll();
        if (!request.done()) std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    return request.done();
}

}  // namespace minicade
