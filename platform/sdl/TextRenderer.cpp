/*
 * Turns strings into SDL textures and keeps both the textures and the opened fonts for reuse. A
 * font name becomes an index into a list of files, a file and size become an open font, and a text
 * with its look becomes a cached texture. The texture cache is a fixed array of entries, found
 * through an open-addressing hash table and chained by index from oldest to newest use. When the
 * array is full, the entry unused for longest gives up its place. Table, chain and entry must
 * change together, in the order the end of render() shows.
 */
#include "platform/sdl/TextRenderer.h"

#include <fontconfig/fontconfig.h>

#include <algorithm>

#include "platform/Log.h"
#include "platform/Utf8.h"
#include "platform/services/Settings.h"

namespace minicade::window {

namespace {
constexpr const char* kKnownFontPath = "/usr/share/fonts/truetype/wqy/wqy-microhei.ttc";
// More than any label of the screen holds: the font library's wrapping of megabytes of text
// runs out of stack, and the surface it makes would be too tall for any texture.
constexpr size_t kMaxRenderedBytes = 16 * 1024;
// The widest and tallest surface turned into a texture; a larger one keeps its top left.
constexpr int kMaxTextSide = 8192;
// What a log line quotes of a text.
constexpr size_t kQuotedBytes = 60;

std::string quoteOf(std::string_view text) { return std::string(text.substr(0, utf8CutAt(text, kQuotedBytes))); }

// `text`, or its start and an ellipsis when it is longer than the renderer takes.
std::string drawable(const std::string& text) {
    if (text.size() <= kMaxRenderedBytes) return text;
    // The ellipsis comes on top of the limit, so the result can be a few bytes longer than
    // kMaxRenderedBytes.
    return text.substr(0, utf8CutAt(text, kMaxRenderedBytes)) + "…";
}

// The top left kMaxTextSide square of a surface that is larger; the surface itself otherwise.
// The surface handed in is freed when a new one replaces it.
SDL_Surface* withinTextureSize(SDL_Surface* surface) {
    if (surface->w <= kMaxTextSide && surface->h <= kMaxTextSide) return surface;
    const int w = std::min(surface->w, kMaxTextSide), h = std::min(surface->h, kMaxTextSide);
    SDL_Surface* kept = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, surface->format->format);
    if (kept) {
        // With blending on, the copy onto the new, clear surface would multiply the colours by
        // their alpha and darken the glyph edges; without it the pixels go over unchanged.
        SDL_SetSurfaceBlendMode(surface, SDL_BLENDMODE_NONE);
        SDL_Rect part{0, 0, w, h};
        SDL_BlitSurface(surface, &part, kept, nullptr);
    }
    // Freed even when no new surface could be made, so the caller must go on with the returned
    // pointer alone, which may then be null.
    SDL_FreeSurface(surface);
    return kept;
}

std::string fontconfigMatch(const char* family) {
    std::string file;
    FcConfig* config = FcInitLoadConfigAndFonts();
    if (!config) return file;
    FcPattern* pattern = FcNameParse(reinterpret_cast<const FcChar8*>(family));
    // Both substitutions have to come before FcFontMatch, which expects a pattern completed by the
    // configuration and the defaults.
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
        // The path string belongs to the match, so it has been copied into `file` before this.
        FcPatternDestroy(match);
    }
    FcPatternDestroy(pattern);
    FcConfigDestroy(config);
    return file;
}
}  // namespace

// Tries the setting, then fontconfig, then the known path, and returns an empty path when all
// three fail. The error_code overload of exists() keeps an unreadable path from throwing.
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

namespace {

// Room each cached text keeps for its text: a line or two of Chinese.
constexpr size_t kTextRoom = 64;

// The shifted copies of h make the result depend on the order of the values, so two equal or
// swapped numbers don't cancel out as under a plain xor.
void mix(size_t& h, size_t v) { h ^= v + 0x9e3779b97f4a7c15ull + (h << 6) + (h >> 2); }

}  // namespace

TextRenderer::TextRenderer(SDL_Renderer* renderer, std::filesystem::path assetFolder)
    : renderer_(renderer), assets_(std::move(assetFolder)), defaultFont_(findDefaultFont().string()),
      texts_(kMaxTexts), slots_(kSlots, -1) {
    // The default font takes index 0 of files_, which fontFile() counts on; with no default font
    // that method answers -1 instead.
    if (defaultFont_.empty()) Log::warning("no font with Chinese characters found; texts are not drawn (setting 'font')");
    else files_.push_back(defaultFont_);
    for (TextEntry& e : texts_) e.text.reserve(kTextRoom);
    fonts_.reserve(kMaxFonts);
}

// Textures belong to their renderer, so the renderer must still exist here, and SDL_ttf must not
// have been shut down yet.
TextRenderer::~TextRenderer() {
    for (size_t i = 0; i < textsUsed_; ++i)
        if (texts_[i].rendered.texture) SDL_DestroyTexture(texts_[i].rendered.texture);
    for (const OpenFont& f : fonts_) TTF_CloseFont(f.font);
}

int TextRenderer::fontFile(const std::string& name) {
    const int defaultFile = defaultFont_.empty() ? -1 : 0;
    if (name.empty()) return defaultFile;
    // Names that were not found are remembered too, so each is looked up on disk and logged once,
    // and a font file added later is not noticed.
    if (auto it = fontFiles_.find(name); it != fontFiles_.end()) return it->second;
    int file = defaultFile;
    std::error_code ec;
    bool found = false;
    for (const char* ext : {".ttf", ".ttc", ".otf"}) {
        auto candidate = assets_ / "fonts" / (name + ext);
        if (std::filesystem::exists(candidate, ec)) {
            const std::string path = candidate.string();
            auto known = std::find(files_.begin(), files_.end(), path);
            // For a path not yet listed, `known` is the end, so the difference is the index
            // push_back is about to fill: with one file listed, the new one gets 1. A listed path
            // keeps its index and shares its open fonts.
            file = static_cast<int>(known - files_.begin());
            if (known == files_.end()) files_.push_back(path);
            found = true;
            break;
        }
    }
    if (!found) Log::info("font asset '{0}' not in {1}/fonts; using the default font", name, assets_.string());
    fontFiles_.emplace(name, file);
    return file;
}

// `file` must be a valid index, so callers rule out -1 first. The returned font stays open until a
// later call needs its place for another one; don't hold on to it.
TTF_Font* TextRenderer::font(int file, int size) {
    ++fontUses_;
    for (OpenFont& f : fonts_)
        if (f.file == file && f.size == size) {
            f.lastUse = fontUses_;
            return f.font;
        }
    const std::string& path = files_[static_cast<size_t>(file)];
    TTF_Font* opened = TTF_OpenFontIndex(path.c_str(), size, 0);
    if (!opened) {
        Log::error("font '{0}' could not be opened: {1}", path, TTF_GetError());
        return nullptr;
    }
    OpenFont* slot = nullptr;
    if (fonts_.size() < kMaxFonts) {
        slot = &fonts_.emplace_back();
    } else {
        // The new font is already open at this point, so a failed opening closes none of the kept
        // ones.
        slot = &*std::min_element(fonts_.begin(), fonts_.end(),
                                  [](const OpenFont& a, const OpenFont& b) { return a.lastUse < b.lastUse; });
        TTF_CloseFont(slot->font);
    }
    *slot = {file, size, opened, fontUses_};
    return opened;
}

Vec2i TextRenderer::measure(const std::string& whole, const std::string& fontName, int pixelSize) {
    const std::string text = drawable(whole);
    const int file = fontFile(fontName);
    // Uses the same cut and the same limit of 512 as render(), so both work with the same font.
    // The text is measured as a single line, without wrapping.
    TTF_Font* f = text.empty() || file < 0 || pixelSize < 1 ? nullptr : font(file, std::min(pixelSize, 512));
    int w = 0, h = 0;
    if (f && TTF_SizeUTF8(f, text.c_str(), &w, &h) != 0) w = h = 0;
    return {w, h};
}

int TextRenderer::lineHeight(const std::string& fontName, int pixelSize) {
    const int file = fontFile(fontName);
    TTF_Font* f = file < 0 || pixelSize < 1 ? nullptr : font(file, std::min(pixelSize, 512));
    return f ? TTF_FontLineSkip(f) : 0;
}

int TextRenderer::findText(const TextProbe& probe) const {
    // The mask works as a modulo only if kSlots is a power of two, and the loop ends only if a
    // slot is free, so kSlots must exceed kMaxTexts.
    for (size_t i = probe.hash & (kSlots - 1);; i = (i + 1) & (kSlots - 1)) {
        const int e = slots_[i];
        if (e < 0) return -1;
        if (probe.matches(texts_[static_cast<size_t>(e)])) return e;
    }
}

void TextRenderer::unlinkText(int entry) {
    // Each neighbour is pointed past the entry; where there is none, oldest_ or newest_ moves
    // instead.
    TextEntry& e = texts_[static_cast<size_t>(entry)];
    (e.older >= 0 ? texts_[static_cast<size_t>(e.older)].newer : oldest_) = e.newer;
    (e.newer >= 0 ? texts_[static_cast<size_t>(e.newer)].older : newest_) = e.older;
    e.older = e.newer = -1;
}

// The entry must not be in the chain already. In an empty chain it becomes the oldest as well.
void TextRenderer::linkNewest(int entry) {
    TextEntry& e = texts_[static_cast<size_t>(entry)];
    e.older = newest_;
    e.newer = -1;
    (newest_ >= 0 ? texts_[static_cast<size_t>(newest_)].newer : oldest_) = entry;
    newest_ = entry;
}

// Takes an entry out of the table, moving back the entries after it that its slot kept from
// their own, so that every entry stays reachable from where its hash puts it.
void TextRenderer::forgetSlot(int entry) {
    constexpr size_t kMask = kSlots - 1;
    // Starts from the stored hash, so this must run before the entry is overwritten.
    size_t hole = texts_[static_cast<size_t>(entry)].hash & kMask;
    while (slots_[hole] != entry) hole = (hole + 1) & kMask;
    for (size_t j = (hole + 1) & kMask; slots_[j] >= 0; j = (j + 1) & kMask) {
        const size_t home = texts_[static_cast<size_t>(slots_[j])].hash & kMask;
        // An entry at j may stay if its home lies after the hole and no later than j, going round
        // the table's end. With the hole at 3 and j at 5, home 4 stays, while home 3 moves into
        // the hole and slot 5 becomes the new hole.
        const bool reachable = hole <= j ? (hole < home && home <= j) : (hole < home || home <= j);
        if (!reachable) {
            slots_[hole] = slots_[j];
            hole = j;
        }
    }
    slots_[hole] = -1;
}

// The texture returned remains the cache's: callers must not destroy it, and a later call may,
// once the entry is the oldest in a full cache. Every failure gives an empty result.
TextRenderer::Rendered TextRenderer::render(const std::string& whole, const std::string& fontName, int pixelSize,
                                            SDL_Color color, int wrapWidth, int align) {
    if (whole.empty() || pixelSize < 1) return {};
    const int file = fontFile(fontName);
    if (file < 0) {
        if (!reportedNoFont_) Log::warning("text '{0}' not drawn: no font", quoteOf(whole));
        reportedNoFont_ = true;
        return {};
    }
    // Limited before the key is built, so sizes 600 and 512 share one entry.
    pixelSize = std::min(pixelSize, 512);
    const std::string text = drawable(whole);
    // Alpha is left out, so colours differing only in opacity share one opaque texture. Red 255,
    // green 128, blue 0 gives 0xFF8000.
    const uint32_t rgb = (uint32_t(color.r) << 16) | (uint32_t(color.g) << 8) | color.b;
    size_t hash = std::hash<std::string_view>{}(text);
    for (size_t v : {static_cast<size_t>(file), static_cast<size_t>(pixelSize), size_t{rgb}, static_cast<size_t>(wrapWidth),
                     static_cast<size_t>(align)})
        mix(hash, v);
    const TextProbe probe{hash, file, pixelSize, rgb, wrapWidth, align, text};
    if (const int found = findText(probe); found >= 0) {
        unlinkText(found);
        linkNewest(found);
        return texts_[static_cast<size_t>(found)].rendered;
    }
    TTF_Font* f = font(file, pixelSize);
    if (!f) return {};
    if (text.size() < whole.size())
        Log::warning("text '{0}…' of {1} bytes is drawn cut to {2}", quoteOf(whole), whole.size(), kMaxRenderedBytes);
    // The alignment is a state of the font, which texts of other alignments share, so it is set
    // before each rendering.
    TTF_SetFontWrappedAlign(f, align == 1 ? TTF_WRAPPED_ALIGN_CENTER
                               : align == 2 ? TTF_WRAPPED_ALIGN_RIGHT
                                            : TTF_WRAPPED_ALIGN_LEFT);
    SDL_Color opaque{color.r, color.g, color.b, 255};
    // A width of 0 breaks lines at newlines only. A negative one is raised to 0, as the unsigned
    // cast would make it huge.
    SDL_Surface* surface = TTF_RenderUTF8_Blended_Wrapped(f, text.c_str(), opaque, static_cast<Uint32>(std::max(wrapWidth, 0)));
    if (!surface) {
        Log::warning("text '{0}' could not be rendered: {1}", quoteOf(text), TTF_GetError());
        return {};
    }
    surface = withinTextureSize(surface);
    if (!surface) return {};
    Rendered r{SDL_CreateTextureFromSurface(renderer_, surface), surface->w, surface->h};
    SDL_FreeSurface(surface);
    // Up to here the cache is untouched, so a failed rendering pushes out no other text.
    if (!r.texture) return {};
    SDL_SetTextureBlendMode(r.texture, SDL_BLENDMODE_BLEND);
    SDL_SetTextureScaleMode(r.texture, SDL_ScaleModeLinear);
    ++textsRendered_;
    int entry = 0;
    if (textsUsed_ < kMaxTexts) {
        entry = static_cast<int>(textsUsed_++);
    } else {
        entry = oldest_;
        // Forgetting the slot needs the old hash, so it comes before the entry takes its new
        // values.
        forgetSlot(entry);
        unlinkText(entry);
        SDL_DestroyTexture(texts_[static_cast<size_t>(entry)].rendered.texture);
    }
    TextEntry& e = texts_[static_cast<size_t>(entry)];
    e.hash = hash, e.file = file, e.size = pixelSize, e.rgb = rgb, e.wrap = wrapWidth, e.align = align;
    e.text.assign(text);
    e.rendered = r;
    // The search starts at the home slot only now, because forgetSlot() may have moved entries and
    // freed a nearer slot.
    size_t slot = hash & (kSlots - 1);
    while (slots_[slot] >= 0) slot = (slot + 1) & (kSlots - 1);
    slots_[slot] = entry;
    linkNewest(entry);
    return r;
}

}  // namespace minicade::window
