/*
 * Wraps OpenSSL's EVP calls for AES-256-CBC and Base64 so that bad input ends in nullopt and a log
 * line. Both AES directions check key, IV and length, then share runCipher, which differs only by
 * a flag. The Base64 pair works through a fixed buffer in pieces, whose sizes are whole groups so
 * that the pieces can simply be joined. Decoding checks the complete text before the first piece
 * is decoded.
 */
#include "platform/services/Crypto.h"

#include <openssl/evp.h>

#include <array>
#include <memory>

#include "platform/Log.h"

namespace minicade {

namespace {

// EVP counts in int; larger inputs are refused rather than truncated.
constexpr size_t kMaxCipherInput = size_t{1} << 30;

// Frees the context on every way out of runCipher, the early failure returns included.
struct CipherContextDeleter {
    void operator()(EVP_CIPHER_CTX* ctx) const { EVP_CIPHER_CTX_free(ctx); }
};
using CipherContext = std::unique_ptr<EVP_CIPHER_CTX, CipherContextDeleter>;

const unsigned char* bytes(std::string_view s) { return reinterpret_cast<const unsigned char*>(s.data()); }
unsigned char* bytes(std::string& s) { return reinterpret_cast<unsigned char*>(s.data()); }

// EVP takes key and IV as bare pointers and reads the lengths the cipher calls for, so shorter
// strings would be read past their end. This must pass before runCipher is called.
bool validKeyAndIv(std::string_view key, std::string_view iv, std::string_view what) {
    if (key.size() != kAes256KeySize) {
        Log::error("{0}: the key must be {1} bytes, got {2}", what, kAes256KeySize, key.size());
        return false;
    }
    if (iv.size() != kAesBlockSize) {
        Log::error("{0}: the IV must be {1} bytes, got {2}", what, kAesBlockSize, iv.size());
        return false;
    }
    return true;
}

std::optional<std::string> runCipher(std::string_view input, std::string_view key, std::string_view iv, bool encrypt) {
    CipherContext ctx(EVP_CIPHER_CTX_new());
    if (!ctx || EVP_CipherInit_ex(ctx.get(), EVP_aes_256_cbc(), nullptr, bytes(key), bytes(iv), encrypt ? 1 : 0) != 1)
        return std::nullopt;
    // One spare block is needed because padding adds 1 to 16 bytes. Encrypting 20 bytes makes room
    // for 36: the update writes 16, the final step 16 more, and the resize leaves 32.
    std::string out(input.size() + kAesBlockSize, '\0');
    int written = 0;
    if (EVP_CipherUpdate(ctx.get(), bytes(out), &written, bytes(input), static_cast<int>(input.size())) != 1)
        return std::nullopt;
    int last = 0;
    // When decrypting, the padding is checked here, so output of the update step must not be used
    // before this call succeeds.
    if (EVP_CipherFinal_ex(ctx.get(), bytes(out) + written, &last) != 1) return std::nullopt;
    out.resize(static_cast<size_t>(written + last));
    return out;
}

}  // namespace

std::optional<std::string> aes256CbcEncrypt(std::string_view plain, std::string_view key, std::string_view iv) {
    if (!validKeyAndIv(key, iv, "AES encrypt")) return std::nullopt;
    // The limit keeps the cast to int in runCipher, and the output length counted in int, from
    // overflowing.
    if (plain.size() > kMaxCipherInput) {
        Log::error("AES encrypt: {0} bytes is more than the cipher accepts", plain.size());
        return std::nullopt;
    }
    auto out = runCipher(plain, key, iv, true);
    if (!out) Log::error("AES encrypt: the cipher failed");
    return out;
}

std::optional<std::string> aes256CbcDecrypt(std::string_view cipher, std::string_view key, std::string_view iv) {
    if (!validKeyAndIv(key, iv, "AES decrypt")) return std::nullopt;
    // Padding makes even an empty plain text one full block, so an empty cipher text cannot be
    // genuine output of the encryption.
    if (cipher.empty() || cipher.size() % kAesBlockSize != 0 || cipher.size() > kMaxCipherInput) {
        Log::warning("AES decrypt: {0} bytes is not a whole number of blocks", cipher.size());
        return std::nullopt;
    }
    auto out = runCipher(cipher, key, iv, false);
    // A wrong key can by chance leave well-formed padding, so a returned value does not prove that
    // the key was right.
    if (!out) Log::warning("AES decrypt: bad padding (wrong key or damaged data)");
    return out;
}

std::string base64Encode(std::string_view input) {
    // Whole groups of three per call keep the pieces free of padding until the very end.
    constexpr size_t chunk = 3 * 16384;
    std::string out;
    // Rounds up to whole groups: 4 bytes give (4 + 2) / 3 * 4 = 8 characters.
    out.reserve((input.size() + 2) / 3 * 4);
    // The extra byte is for the NUL that EVP_EncodeBlock writes after the text; the length it
    // returns leaves that NUL out.
    std::array<unsigned char, chunk / 3 * 4 + 1> buffer;
    for (size_t at = 0; at < input.size(); at += chunk) {
        auto piece = input.substr(at, chunk);
        int n = EVP_EncodeBlock(buffer.data(), bytes(piece), static_cast<int>(piece.size()));
        out.append(reinterpret_cast<const char*>(buffer.data()), static_cast<size_t>(n));
    }
    return out;
}

namespace {

// "=" also gives -1, which is how checkBase64 refuses padding anywhere but at the end.
int base64Value(char c) {
    if (c >= 'A' && c <= 'Z') return c - 'A';
    if (c >= 'a' && c <= 'z') return c - 'a' + 26;
    if (c >= '0' && c <= '9') return c - '0' + 52;
    if (c == '+') return 62;
    if (c == '/') return 63;
    return -1;
}

std::string_view trimBlanks(std::string_view s) {
    const char* blanks = " \t\r\n";
    auto b = s.find_first_not_of(blanks);
    if (b == std::string_view::npos) return {};
    return s.substr(b, s.find_last_not_of(blanks) - b + 1);
}

// Returns the number of padding characters, or -1 with the reason in `why`.
int checkBase64(std::string_view s, const char*& why) {
    if (s.size() % 4 != 0) {
        why = "its length is not a multiple of 4";
        return -1;
    }
    size_t pad = 0;
    // A non-empty text has at least four characters here, so looking at the second-last one stays
    // in range. In "A===" only two signs count as padding, and the third fails the alphabet test
    // below.
    if (!s.empty() && s.back() == '=') pad = s[s.size() - 2] == '=' ? 2 : 1;
    for (size_t i = 0; i < s.size() - pad; ++i) {
        if (base64Value(s[i]) < 0) {
            why = "it holds a character outside the Base64 alphabet";
            return -1;
        }
    }
    if (pad > 0) {
        int last = base64Value(s[s.size() - pad - 1]);
        // Two characters carry 12 bits for one byte, leaving 4 unused; three carry 18 for two
        // bytes, leaving 2. "QQ==" passes since Q is 16 and its low four bits are zero; "QR==" is
        // refused since R is 17.
        int unusedBits = pad == 2 ? 0x0f : 0x03;
        if (last & unusedBits) {
            why = "the bits under its padding are not zero";
            return -1;
        }
    }
    return static_cast<int>(pad);
}

}  // namespace

std::optional<std::string> base64Decode(std::string_view text) {
    std::string_view s = trimBlanks(text);
    const char* why = "";
    int pad = checkBase64(s, why);
    if (pad < 0) {
        Log::warning("Base64: the text is not valid: {0}", why);
        return std::nullopt;
    }
    // Must stay a multiple of four, or a group would be split between two calls.
    constexpr size_t chunk = 4 * 16384;
    std::string out;
    out.reserve(s.size() / 4 * 3);
    std::array<unsigned char, chunk / 4 * 3> buffer;
    for (size_t at = 0; at < s.size(); at += chunk) {
        auto piece = s.substr(at, chunk);
        int n = EVP_DecodeBlock(buffer.data(), bytes(piece), static_cast<int>(piece.size()));
        if (n < 0) {
            Log::warning("Base64: the text is not valid");
            return std::nullopt;
        }
        out.append(reinterpret_cast<const char*>(buffer.data()), static_cast<size_t>(n));
    }
    // EVP_DecodeBlock counts the padding as zero bytes.
    out.resize(out.size() - static_cast<size_t>(pad));
    return out;
}

}  // namespace minicade
