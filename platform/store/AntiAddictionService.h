#pragma once
// Our own stand-in for a store's anti-addiction service, shaped like such a service: parameters
// made by a builder chain, a start with a listener, a debug switch, a release, and a launch screen
// whose exit ends the store session. Its notices come from the service's own thread, as a real
// one's do, so a listener must hand them to the main thread before touching the game.
//
// Local meaning of the codes: 1000 the service started, 1001 the parameters were refused,
// 2005 the player's time is up and the game must end. The setting "antiaddiction.local.code"
// names a code to report right after the start (to script a session that ends at once).
#include <memory>
#include <string>

namespace minicade {

struct AntiAddictionParams {
    std::string gameId;
    std::string defaultPassword;
    std::string contact;
    int orientation = 0;

    class Builder;
};

// Each setter returns the builder, so the parameters are made in one chain ending in build().
class AntiAddictionParams::Builder {
public:
    Builder& setGameId(std::string id) { params_.gameId = std::move(id); return *this; }
    Builder& setDefaultPassword(std::string password) { params_.defaultPassword = std::move(password); return *this; }
    Builder& setContact(std::string contact) { params_.contact = std::move(contact); return *this; }
    Builder& setOrientation(int orientation) { params_.orientation = orientation; return *this; }
    AntiAddictionParams build() const { return params_; }

private:
    AntiAddictionParams params_;
};

class AntiAddictionListener {
public:
    virtual ~AntiAddictionListener() = default;
    // Called on the service's thread.
    virtual void onNotice(int code, const std::string& message) = 0;
};

class AntiAddictionService {
public:
    static constexpr int kStarted = 1000;
    static constexpr int kRefused = 1001;
    static constexpr int kTimeUp = 2005;

    static void initSdk(const AntiAddictionParams& params, std::shared_ptr<AntiAddictionListener> listener);
    static void setDebug(bool on);
    static void releaseSdk();
    static bool running();

    // Reports a notice to the listener from the service's thread (tests, and the scripted code).
    static void injectNotice(int code, const std::string& message);
};

// The store's launch screen, which opened the game.
class StoreLaunchScreen {
public:
    // False once the launch screen has been closed.
    static bool present();
    // Ends the store session: closes the launch screen.
    static void exit();
    // A new session, for tests.
    static void reset();
};

}  // namespace minicade
