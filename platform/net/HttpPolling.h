#pragma once
// Advances the HTTP transfers once per frame, at the frame's start, so routines waiting on a
// request see it done on the frame after its answer arrived.
#include "platform/Engine.h"
#include "platform/EngineSystem.h"
#include "platform/net/HttpClient.h"
#include "platform/Routine.h"

namespace minicade {

class HttpPolling : public EngineSystem {
public:
    explicit HttpPolling(Engine&) {}
    void frameStart() override { HttpClient::instance().poll(); }
};

// Starts a GET whose transfers the engine polls; the request is cancelled when the returned
// handle (and so the routine holding it) goes away.
inline std::shared_ptr<HttpRequest> httpGet(Engine& engine, std::string url) {
    engine.system<HttpPolling>();
    return HttpClient::instance().get(std::move(url));
}

// `co_await untilDone(request)` inside a routine.
inline auto untilDone(const std::shared_ptr<HttpRequest>& request) {
    return waitUntil([r = request.get()] { return r->done(); });
}

}  // namespace minicade
