/*
 * Draws coloured runs in three steps: cut splits them into pieces, drawRichText measures each
 * piece, and layOut places them greedily in lines and joins neighbours of one colour. Measuring
 * must come before layOut, which breaks lines by the stored widths. The lines are then aligned in
 * the box and drawn from left to right.
 */
#include "platform/sdl/RichTextDraw.h"

#include <algorithm>
#include <cmath>

#include "platform/sdl/SceneRenderer.h"

namespace minicade::window {

namespace {

struct Piece {
    std::string text;
    Color color;
    bool newline = false;
    int width = 0;
};

struct Line {
    std::vector<Piece> pieces;
    int width = 0;
};

// Length of the UTF-8 sequence that starts with byte `c`.
size_t sequenceLength(unsigned char c) {
    if (c < 0x80) return 1;
    if ((c >> 5) == 0x6) return 2;
    if ((c >> 4) == 0xe) return 3;
    if ((c >> 3) == 0x1e) return 4;
    // A stray continuation byte counts as one, so cut still moves forward on malformed text.
    return 1;
}

// Words with their following blanks, single characters outside ASCII, and newlines.
std::vector<Piece> cut(const std::vector<TextRun>& runs) {
    std::vector<Piece> pieces;
    for (const TextRun& run : runs) {
        const std::string& s = run.text;
        size_t i = 0;
        while (i < s.size()) {
            if (s[i] == '\n') {
                pieces.push_back({"", run.color, true});
                ++i;
                continue;
            }
            size_t start = i;
            if (static_cast<unsigned char>(s[i]) >= 0x80) {
                i += sequenceLength(static_cast<unsigned char>(s[i]));
            } else {
                while (i < s.size() && s[i] != ' ' && s[i] != '\n' && static_cast<unsigned char>(s[i]) < 0x80) ++i;
                while (i < s.size() && s[i] == ' ') ++i;
                if (i == start) ++i;
            }
            // A sequence broken off at the end of a run would carry i past the text, so the end is
            // capped at its size.
            pieces.push_back({s.substr(start, std::min(i, s.size()) - start), run.color});
        }
    }
    return pieces;
}

// With a wrap width of 100, pieces of 60, 30 and 20 give a line of 90 and one of 20. A piece wider
// than the wrap width is not split but gets a line to itself. There is at least one line, and a
// final newline adds an empty one that counts in the height.
std::vector<Line> layOut(std::vector<Piece> pieces, int wrapWidth) {
    std::vector<Line> lines(1);
    for (Piece& p : pieces) {
        if (p.newline) {
            lines.emplace_back();
            continue;
        }
        Line* line = &lines.back();
        if (wrapWidth > 0 && !line->pieces.empty() && line->width + p.width > wrapWidth) line = &lines.emplace_back();
        line->width += p.width;
        // Neighbours of one colour are drawn as one piece.
        if (!line->pieces.empty() && line->pieces.back().color == p.color) {
            line->pieces.back().text += p.text;
            line->pieces.back().width += p.width;
        } else {
            line->pieces.push_back(std::move(p));
        }
    }
    return lines;
}

}  // namespace

void drawRichText(SDL_Renderer* renderer, TextRenderer& text, const std::vector<TextRun>& runs, const std::string& font,
                  int pixelSize, const RichTextBox& where) {
    std::vector<Piece> pieces = cut(runs);
    for (Piece& p : pieces)
        if (!p.newline) p.width = text.measure(p.text, font, pixelSize).x;
    const std::vector<Line> lines = layOut(std::move(pieces), where.wrapWidth);
    const int lineHeight = text.lineHeight(font, pixelSize);
    if (lineHeight <= 0) return;
    const float total = static_cast<float>(lineHeight) * static_cast<float>(lines.size());
    // Two lines of 20 in a box 100 high leave 60 over: the middle row starts 30 down, the bottom
    // row 60. Text taller than the box makes this negative, so it sticks out above unless set to
    // the top.
    float y = where.box.y + (where.box.h - total) * static_cast<float>(where.row) / 2;
    for (const Line& line : lines) {
        float x = where.box.x + (where.box.w - static_cast<float>(line.width)) * static_cast<float>(where.column) / 2;
        for (const Piece& p : line.pieces) {
            const SDL_Color c = toSdlColor(p.color);
            // Fully transparent text is not rendered but still takes up its width, so what follows
            // keeps its place.
            if (c.a == 0) {
                x += static_cast<float>(p.width);
                continue;
            }
            TextRenderer::Rendered r = text.render(p.text, font, pixelSize, c, 0, 0);
            // Without a texture the piece is skipped, yet x still moves on by its measured width.
            if (r.texture) {
                SDL_SetTextureAlphaMod(r.texture, c.a);
                SDL_FRect at{x, y, static_cast<float>(r.width), static_cast<float>(r.height)};
                SDL_RenderCopyF(renderer, r.texture, nullptr, &at);
            }
            x += static_cast<float>(p.width);
        }
        y += static_cast<float>(lineHeight);
    }
}

}  // namespace minicade::window
