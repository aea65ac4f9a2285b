#pragma once
// Text drawn with SDL_ttf: fonts opened per pixel size, rendered lines kept as textures in a
// bounded cache keyed by (font, size, colour, wrap width, alignment, text), so a label that does
// not change is rendered once. Alpha is applied when drawing, so a fading text reuses its entry.
//
// The default font covers Chinese: the setting "font" (a file), else fontconfig's match for
// "WenQuanYi Micro Hei", else its usual path. A label's font asset name is looked up as
// <assets>/fonts/<name>.ttf, .ttc or .otf, falling back to the default font.
#include <SDL.h>
#include <SDL_ttf.h>

#include <cstdint>
#include <filesystem>
#include <list>
#include <map>
#include <string>
#include <tuple>
#include <unordered_map>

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
    // An empty texture for empty text or when no font is available.
    Rendered render(const std::string& text, const std::string& fontName, int pixelSize, SDL_Color color,
                    int wrapWidth, int align);
    // The size of the text on one line, and the distance between lines, at a pixel size.
    // Zero when no font is available.
    Vec2i measure(const std::string& text, const std::string& fontName, int pixelSize);
    int lineHeight(const std::string& fontName, int pixelSize);
    bool hasFont() const { return !defaultFont_.empty(); }
    size_t cachedTexts() const { return texts_.size(); }

    static std::filesystem::path findDefaultFont();

private:
    using FontKey = std::pair<std::string, int>;
    using TextKey = std::tuple<std::string, int, uint32_t, int, int, std::string>;

    TTF_Font* font(const std::string& file, int size);
    const std::string& fontFile(const std::string& name);

    SDL_Renderer* renderer_;
    std::filesystem::path assets_;
    std::string defaultFont_;
    std::map<std::string, std::string> fontFiles_;  // asset name -> file
    std::list<FontKey> fontOrder_;                  // least recently used first
    std::map<FontKey, std::pair<TTF_Font*, std::list<FontKey>::iterator>> fonts_;
    std::list<TextKey> textOrder_;
    std::map<TextKey, std::pair<Rendered, std::list<TextKey>::iterator>> texts_;
    bool reportedNoFont_ = false;
};

}  // namespace minicade::window
