#pragma once
// Drawing text of several colours (a label's colour tags): the runs are cut into words (and
// single characters where there are no spaces, as in Chinese), laid out in lines within the
// wrap width, and each line drawn as one piece per colour.
#include <SDL.h>

#include <string>
#include <vector>

#include "platform/ui/RichText.h"
#include "platform/sdl/TextRenderer.h"

namespace minicade::window {

struct RichTextBox {
    SDL_FRect box;
    int wrapWidth = 0;  // 0: lines break only at newlines
    int column = 0;     // 0 left, 1 centre, 2 right
    int row = 0;        // 0 top, 1 middle, 2 bottom
};

void drawRichText(SDL_Renderer* renderer, TextRenderer& text, const std::vector<TextRun>& runs, const std::string& font,
                  int pixelSize, const RichTextBox& where);

}  // namespace minicade::window
