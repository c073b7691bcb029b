#include "engine/net/HttpHead.h"

#include "engine/core/Log.h"

#include <curl/curl.h>

#include <mutex>

namespace Engine {
namespace {

/// The range of statuses that count as an answer: a redirect still shows the network is there.
constexpr long FirstSuccessStatus = 200;
constexpr long LastSuccessStatus = 399;

void InitializeCurlOnce() {
    static std::once_flag once;
    std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

} // namespace

struct HttpHead::Handles {
    CURLM* multi = nullptr;
    CURL* easy = nullptr;

    ~Handles() {
        if (multi && easy)
            curl_multi_remove_handle(multi, easy);
        if (easy)
            curl_easy_cleanup(easy);
        if (multi)
            curl_multi_cleanup(multi);
    }
};

HttpHead::HttpHead(const std::string& url, int timeoutSeconds) : _handles(std::make_unique<Handles>()) {
    InitializeCurlOnce();
    _handles->multi = curl_multi_init();
    _handles->easy = curl_easy_init();
    if (!_handles->multi || !_handles->easy) {
        Log::Warning("HTTP request to {} could not be set up", url);
        _state = State::Failed;
        return;
    }
    CURL* easy = _handles->easy;
    curl_easy_setopt(easy, CURLOPT_URL, url.c_str());
    curl_easy_setopt(easy, CURLOPT_NOBODY, 1L);
    curl_easy_setopt(easy, CURLOPT_TIMEOUT, long(timeoutSeconds));
    // Signals would reach whatever thread happens to run; the time-out is kept by the multi loop instead.
    curl_easy_setopt(easy, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(easy, CURLOPT_FOLLOWLOCATION, 0L);
    curl_multi_add_handle(_handles->multi, easy);
}

HttpHead::~HttpHead() = default;

HttpHead::State HttpHead::Poll() {
    if (_state != State::Pending)
        return _state;
    int running = 0;
    if (curl_multi_perform(_handles->multi, &running) != CURLM_OK) {
        _state = State::Failed;
        return _state;
    }
    int queued = 0;
    while (CURLMsg* message = curl_multi_info_read(_handles->multi, &queued))
        if (message->msg == CURLMSG_DONE && message->easy_handle == _handles->easy)
            Finish(message->data.result);
    return _state;
}

void HttpHead::Finish(int result) {
    long status = 0;
    curl_easy_getinfo(_handles->easy, CURLINFO_RESPONSE_CODE, &status);
    // An error status is still CURLE_OK, so the code decides.
    const bool answered = result == CURLE_OK && status >= FirstSuccessStatus && status <= LastSuccessStatus;
    _state = answered ? State::Succeeded : State::Failed;
}

} // namespace Engine
