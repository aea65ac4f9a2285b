#pragma once
// Text drawn with SDL_ttf: fonts opened per pixel size, rendered lines kept as textures in a
// bounded cache keyed by (font, size, colour, wrap width, alignment, text), so a label that does
// not change is rendered once. Alpha is applied when drawing, so a fading text reuses its entry.
// The cache's entries are made once, with room for a text of a line or two, and reused, least
// recently used first, once all are taken: looking a text up, or replacing the oldest text by a
// new one, allocates nothing; nor does finding an open font or replacing the least recently used.
//
// The default font covers Chinese: the setting "font" (a file), else fontconfig's match for
// "WenQuanYi Micro Hei", else its usual path. A label's font asset name is looked up as
// <assets>/fonts/<name>.ttf, .ttc or .otf, falling back to the default font.
#include <SDL.h>
#include <SDL_ttf.h>

#include <cstdint>
#include <filesystem>
#include <map>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/Math.h"

namespace minicade::window {

class TextRenderer {
public:
    static constexpr size_t kMaxTexts = 256;
    static constexpr size_t kMaxFonts = 24;

    struct Rendered {
        SDL_Texture* texture = nullptr;
        int width = 0, height = 0;
    };

    TextRenderer(SDL_Renderer* renderer, std::filesystem::path assetFolder);
    ~TextRenderer();
    TextRenderer(const TextRenderer&) = delete;
    TextRenderer& operator=(const TextRenderer&) = delete;

    // `align` 0 left, 1 centre, 2 right for wrapped lines; wrapWidth 0 breaks only at newlines.
    // An empty texture for empty text or when no font is available. Any text is safe: one longer
    // than a screen could hold is drawn cut, with an ellipsis, and a very large one keeps its top left.
    Rendered render(const std::string& text, const std::string& fontName, int pixelSize, SDL_Color color,
                    int wrapWidth, int align);
    // The size of the text on one line, and the distance between lines, at a pixel size.
    // Zero when no font is available.
    Vec2i measure(const std::string& text, const std::string& fontName, int pixelSize);
    int lineHeight(const std::string& fontName, int pixelSize);
    bool hasFont() const { return !defaultFont_.empty(); }
    size_t cachedTexts() const { return textsUsed_; }
    // Texts rendered anew (not found in the cache) since the start.
    uint64_t textsRendered() const { return textsRendered_; }

    static std::filesystem::path findDefaultFont();

private:
    // An open font: a font file (by its place in files_) at a pixel size.
    struct OpenFont {
        int file = 0, size = 0;
        TTF_Font* font = nullptr;
        uint64_t lastUse = 0;
    };

    // One rendered text, in a list from the least to the most recently used.
    struct TextEntry {
        size_t hash = 0;
        int file = 0, size = 0;
        uint32_t rgb = 0;
        int wrap = 0, align = 0;
        std::string text;
        Rendered rendered;
        int older = -1, newer = -1;
    };
    struct TextProbe {
        size_t hash;
        int file, size;
        uint32_t rgb;
        int wrap, align;
        std::string_view text;
        bool matches(const TextEntry& e) const {
            return e.hash == hash && e.file == file && e.size == size && e.rgb == rgb && e.wrap == wrap && e.align == align &&
                   e.text == text;
        }
    };
    // Where each entry sits in the table (open addressing, linear probing), or -1.
    static constexpr size_t kSlots = 2 * kMaxTexts;
    static_assert((kSlots & (kSlots - 1)) == 0);

    TTF_Font* font(int file, int size);
    // The file index of a font asset name; -1 when no font is available.
    int fontFile(const std::string& name);
    int findText(const TextProbe& probe) const;
    void unlinkText(int entry);
    void linkNewest(int entry);
    void forgetSlot(int entry);

    SDL_Renderer* renderer_;
    std::filesystem::path assets_;
    std::string defaultFont_;
    std::vector<std::string> files_;                     // font files, the default first
    std::map<std::string, int, std::less<>> fontFiles_;  // asset name -> file
    std::vector<OpenFont> fonts_;  // up to kMaxFonts, room made once
    uint64_t fontUses_ = 0;
    std::vector<TextEntry> texts_;  // kMaxTexts of them, made once
    std::vector<int> slots_;        // kSlots
    size_t textsUsed_ = 0;
    uint64_t textsRendered_ = 0;
    int oldest_ = -1, newest_ = -1;
    bool reportedNoFont_ = false;
};

}  // namespace minicade::window
