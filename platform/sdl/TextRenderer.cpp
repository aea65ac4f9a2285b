#include "platform/sdl/TextRenderer.h"

#include <fontconfig/fontconfig.h>

#include <algorithm>

#include "platform/Log.h"
#include "platform/services/Settings.h"

namespace minicade::window {

namespace {
constexpr const char* kKnownFontPath = "/usr/share/fonts/truetype/wqy/wqy-microhei.ttc";

std::string fontconfigMatch(const char* family) {
    std::string file;
    FcConfig* config = FcInitLoadConfigAndFonts();
    if (!config) return file;
    FcPattern* pattern = FcNameParse(reinterpret_cast<const FcChar8*>(family));
    FcConfigSubstitute(config, pattern, FcMatchPattern);
    FcDefaultSubstitute(pattern);
    FcResult result = FcResultNoMatch;
    FcPattern* match = FcFontMatch(config, pattern, &result);
    if (match) {
        FcChar8* path = nullptr;
        FcChar8* matchedFamily = nullptr;
        // fontconfig always matches something; only take the font actually asked for.
        if (FcPatternGetString(match, FC_FAMILY, 0, &matchedFamily) == FcResultMatch &&
            std::string(reinterpret_cast<char*>(matchedFamily)) == family &&
            FcPatternGetString(match, FC_FILE, 0, &path) == FcResultMatch)
            file = reinterpret_cast<char*>(path);
        FcPatternDestroy(match);
    }
    FcPatternDestroy(pattern);
    FcConfigDestroy(config);
    return file;
}
}  // namespace

std::filesystem::path TextRenderer::findDefaultFont() {
    std::error_code ec;
    if (std::string setting = Settings::get("font"); !setting.empty()) {
        if (std::filesystem::exists(setting, ec)) return setting;
        Log::warning("font '{0}' from the settings does not exist; using the default font", setting);
    }
    if (std::string matched = fontconfigMatch("WenQuanYi Micro Hei"); !matched.empty()) return matched;
    if (std::filesystem::exists(kKnownFontPath, ec)) return kKnownFontPath;
    return {};
}

TextRenderer::TextRenderer(SDL_Renderer* renderer, std::filesystem::path assetFolder)
    : renderer_(renderer), assets_(std::move(assetFolder)), defaultFont_(findDefaultFont().string()) {
    if (defaultFont_.empty()) Log::warning("no font with Chinese characters found; texts are not drawn (setting 'font')");
}

TextRenderer::~TextRenderer() {
    for (auto& [key, entry] : texts_)
        if (entry.first.texture) SDL_DestroyTexture(entry.first.texture);
    for (auto& [key, entry] : fonts_) TTF_CloseFont(entry.first);
}

const std::string& TextRenderer::fontFile(const std::string& name) {
    if (name.empty()) return defaultFont_;
    auto it = fontFiles_.find(name);
    if (it != fontFiles_.end()) return it->second;
    std::string file = defaultFont_;
    std::error_code ec;
    bool found = false;
    for (const char* ext : {".ttf", ".ttc", ".otf"}) {
        auto candidate = assets_ / "fonts" / (name + ext);
        if (std::filesystem::exists(candidate, ec)) {
            file = candidate.string();
            found = true;
            break;
        }
    }
    if (!found) Log::info("font asset '{0}' not in {1}/fonts; using the default font", name, assets_.string());
    return fontFiles_.emplace(name, file).first->second;
}

TTF_Font* TextRenderer::font(const std::string& file, int size) {
    FontKey key{file, size};
    if (auto it = fonts_.find(key); it != fonts_.end()) {
        fontOrder_.splice(fontOrder_.end(), fontOrder_, it->second.second);
        return it->second.first;
    }
    TTF_Font* f = TTF_OpenFontIndex(file.c_str(), size, 0);
    if (!f) {
        Log::error("font '{0}' could not be opened: {1}", file, TTF_GetError());
        return nullptr;
    }
    if (fonts_.size() >= kMaxFonts) {
        auto oldest = fonts_.find(fontOrder_.front());
        TTF_CloseFont(oldest->second.first);
        fonts_.erase(oldest);
        fontOrder_.pop_front();
    }
    fontOrder_.push_back(key);
    fonts_.emplace(key, std::make_pair(f, std::prev(fontOrder_.end())));
    return f;
}

Vec2i TextRenderer::measure(const std::string& text, const std::string& fontName, int pixelSize) {
    const std::string& file = fontFile(fontName);
    TTF_Font* f = text.empty() || file.empty() || pixelSize < 1 ? nullptr : font(file, std::min(pixelSize, 512));
    int w = 0, h = 0;
    if (f && TTF_SizeUTF8(f, text.c_str(), &w, &h) != 0) w = h = 0;
    return {w, h};
}

int TextRenderer::lineHeight(const std::string& fontName, int pixelSize) {
    const std::string& file = fontFile(fontName);
    TTF_Font* f = file.empty() || pixelSize < 1 ? nullptr : font(file, std::min(pixelSize, 512));
    return f ? TTF_FontLineSkip(f) : 0;
}

TextRenderer::Rendered TextRenderer::render(const std::string& text, const std::string& fontName, int pixelSize,
                                            SDL_Color color, int wrapWidth, int align) {
    if (text.empty() || pixelSize < 1) return {};
    const std::string& file = fontFile(fontName);
    if (file.empty()) {
        if (!reportedNoFont_) Log::warning("text '{0}' not drawn: no font", text);
        reportedNoFont_ = true;
        return {};
    }
    pixelSize = std::min(pixelSize, 512);
    uint32_t rgb = (uint32_t(color.r) << 16) | (uint32_t(color.g) << 8) | color.b;
    TextKey key{file, pixelSize, rgb, wrapWidth, align, text};
    if (auto it = texts_.find(key); it != texts_.end()) {
        textOrder_.splice(textOrder_.end(), textOrder_, it->second.second);
        return it->second.first;
    }
    TTF_Font* f = font(file, pixelSize);
    if (!f) return {};
    TTF_SetFontWrappedAlign(f, align == 1 ? TTF_WRAPPED_ALIGN_CENTER
                               : align == 2 ? TTF_WRAPPED_ALIGN_RIGHT
                                            : TTF_WRAPPED_ALIGN_LEFT);
    SDL_Color opaque{color.r, color.g, color.b, 255};
    SDL_Surface* surface = TTF_RenderUTF8_Blended_Wrapped(f, text.c_str(), opaque, static_cast<Uint32>(std::max(wrapWidth, 0)));
    if (!surface) {
        Log::warning("text '{0}' could not be rendered: {1}", text, TTF_GetError());
        return {};
    }
    Rendered r{SDL_CreateTextureFromSurface(renderer_, surface), surface->w, surface->h};
    SDL_FreeSurface(surface);
    if (!r.texture) return {};
    SDL_SetTextureBlendMode(r.texture, SDL_BLENDMODE_BLEND);
    SDL_SetTextureScaleMode(r.texture, SDL_ScaleModeLinear);
    if (texts_.size() >= kMaxTexts) {
        auto oldest = texts_.find(textOrder_.front());
        SDL_DestroyTexture(oldest->second.first.texture);
        texts_.erase(oldest);
        textOrder_.pop_front();
    }
    textOrder_.push_back(key);
    texts_.emplace(key, std::make_pair(r, std::prev(textOrder_.end())));
    return r;
}

}  // namespace minicade::window
