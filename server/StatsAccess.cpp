/*
 * Picks the token out of what a request presents and compares it with the configured one through
 * SHA-256 digests of equal size.
 */
#include "server/StatsAccess.h"

#include <openssl/crypto.h>
#include <openssl/evp.h>

#include <array>

namespace minicade::server {

namespace {

using Digest = std::array<unsigned char, 32>;

bool sha256(std::string_view text, Digest& digest) {
    unsigned int length = 0;
    return EVP_Digest(text.data(), text.size(), digest.data(), &length, EVP_sha256(), nullptr) == 1 &&
           length == digest.size();
}

}  // namespace

bool statsTokenMatches(std::string_view presented, std::string_view configured) {
    // Without this, an empty presented token would match an unset one.
    if (configured.empty()) return false;
    Digest a{}, b{};
    // A failed hash refuses the caller.
    if (!sha256(presented, a) || !sha256(configured, b)) return false;
    return CRYPTO_memcmp(a.data(), b.data(), a.size()) == 0;
}

// The prefix must match exactly, case included; a bearer header wins over the query token.
std::string presentedToken(std::string_view authorizationHeader, std::string_view queryToken) {
    constexpr std::string_view bearer = "Bearer ";
    if (authorizationHeader.substr(0, bearer.size()) == bearer) return std::string(authorizationHeader.substr(bearer.size()));
    return std::string(queryToken);
}

}  // namespace minicade::server
