#pragma once
// Non-blocking HTTP GET on top of libcurl's multi interface. The frame loop calls
// HttpClient::instance().poll() once per frame; a routine that started a request waits until
// its handle reports done(). Nothing here ever waits on the network inside a frame.
//
// Main thread only: neither class is safe to touch from another thread.
#include <cstddef>
#include <memory>
#include <string>
#include <unordered_map>

typedef void CURL;
typedef void CURLM;

namespace minicade {

class HttpClient;

// One GET request. The caller holds it through a shared_ptr; releasing the last one before
// the request is done cancels the transfer, so a request lives exactly as long as its owner.
class HttpRequest {
public:
    ~HttpRequest();
    HttpRequest(const HttpRequest&) = delete;
    HttpRequest& operator=(const HttpRequest&) = delete;

    bool done() const { return done_; }
    // Finished with a 2xx status.
    bool ok() const { return done_ && error_.empty() && status_ >= 200 && status_ < 300; }
    // The HTTP status of the answer, 0 when none arrived.
    long status() const { return status_; }
    const std::string& body() const { return body_; }
    // Empty on success; curl's own message for a failed transfer, "HTTP <status>" for an
    // answer outside 2xx.
    const std::string& error() const { return error_; }
    const std::string& url() const { return url_; }

    static constexpr std::size_t maxBodyBytes = 1024 * 1024;

private:
    friend class HttpClient;
    explicit HttpRequest(std::string url);

    void fail(std::string error);
    static std::size_t receive(char* data, std::size_t size, std::size_t count, void* self);

    std::string url_;
    std::string body_;
    std::string error_;
    long status_ = 0;
    bool done_ = false;
    bool bodyTooLarge_ = false;
    CURL* easy_ = nullptr;           // set while the transfer is in flight
    std::unique_ptr<char[]> curlError_;  // CURLOPT_ERRORBUFFER
};

class HttpClient {
public:
    static HttpClient& instance();

    // Starts a GET. Only http:// and https:// addresses are accepted; any other address
    // yields a request that is already done and failed.
    std::shared_ptr<HttpRequest> get(std::string url);

    // Advances every transfer as far as it can go without waiting and completes those that
    // have finished. Call once per frame.
    void poll();

    std::size_t inFlight() const { return active_.size(); }

    // Polls with short sleeps until `request` is done or `seconds` have passed; returns done().
    // For tests and command-line tools only: the game never calls this, it would stall a frame.
    bool waitFor(const HttpRequest& request, double seconds);

    HttpClient(const HttpClient&) = delete;
    HttpClient& operator=(const HttpClient&) = delete;

private:
    HttpClient();
    ~HttpClient();
    friend class HttpRequest;

    bool configure(HttpRequest& request);
    void complete(CURL* easy, int result);
    void detach(HttpRequest& request);

    CURLM* multi_ = nullptr;
    // Requests in flight by their easy handle. A request removes itself in its destructor, so
    // every entry points at a live request.
    std::unordered_map<CURL*, HttpRequest*> active_;
};

}  // namespace minicade
