// The user-interface part of a frame: images (plain, sliced, filled) and texts, canvas by canvas.
#include <algorithm>
#include <cmath>
#include <vector>

#include "platform/Engine.h"
#include "platform/sdl/RichTextDraw.h"
#include "platform/sdl/SceneRenderer.h"
#include "platform/ui/Image.h"
#include "platform/ui/RichText.h"
#include "platform/ui/TextLabel.h"
#include "platform/ui/UiLayout.h"

namespace minicade::window {

namespace {

// A screen rectangle (origin bottom left) as SDL's (origin top left) in a target `height` tall.
SDL_FRect toSdl(const Rect& r, int height) { return {r.x, static_cast<float>(height) - r.yMax(), r.width, r.height}; }

// The same with its edges on whole pixels, so pieces that share an edge meet exactly.
SDL_Rect toSdlSnapped(const Rect& r, int height) {
    // Each edge is rounded by itself and the size taken from the rounded edges. A piece from 10.4
    // to 15.6 becomes 10 to 16, and a neighbour starting at 15.6 starts at 16 too; rounding widths
    // instead could leave gaps or overlaps.
    int left = static_cast<int>(std::lround(r.x)), right = static_cast<int>(std::lround(r.xMax()));
    int top = static_cast<int>(std::lround(static_cast<float>(height) - r.yMax()));
    int bottom = static_cast<int>(std::lround(static_cast<float>(height) - r.y));
    return {left, top, right - left, bottom - top};
}

// Texture coordinates (SDL's, v down) of a point of a sprite's rectangle, u and v 0..1 from its
// bottom-left corner.
SDL_FPoint spriteUv(const Sprite& s, Vec2 uv) {
    float tw = static_cast<float>(s.texture->width()), th = static_cast<float>(s.texture->height());
    // Places the point in the texture's texels, still counted from the bottom. In a 64 texel tall
    // texture, the top (v 1) of a sprite at y 0 and 16 high is texel 16, which the flip below
    // turns into 0.75.
    float x = s.rect.x + uv.x * s.rect.width, y = s.rect.y + uv.y * s.rect.height;
    return {x / tw, 1 - y / th};
}

}  // namespace

void SceneRenderer::drawUi(Engine& engine, int height) {
    // The list's order is the painting order: a later element covers an earlier one. A graphic
    // that is neither an image nor a label is passed over.
    for (const UiElement& e : collectUiElements(engine)) {
        if (auto* image = dynamic_cast<const Image*>(e.graphic)) drawImage(*image, e, height);
        else if (auto* label = dynamic_cast<const TextLabel*>(e.graphic)) drawLabel(*label, e, height);
    }
}

void SceneRenderer::drawImage(const Image& image, const UiElement& e, int height) {
    const Color color = image.drawColor();
    if (color.a <= 0) return;
    const SDL_Color c = toSdlColor(color);
    const Sprite* sprite = image.sprite().get();
    // Stays null both without a sprite and when the cache has no texture for it; either way the
    // image is drawn in its plain colour.
    SDL_Texture* tex = sprite ? textures_.get(sprite->texture) : nullptr;
    if (tex) {
        // SDL keeps these settings on the texture from one draw to the next, so each draw sets all
        // three anew.
        SDL_SetTextureColorMod(tex, c.r, c.g, c.b);
        SDL_SetTextureAlphaMod(tex, c.a);
        SDL_SetTextureBlendMode(tex, SDL_BLENDMODE_BLEND);
    }
    // Tested before the missing texture is, so that a fill without a picture is still cut to its
    // visible shape.
    if (image.type() == Image::Type::Filled) {
        std::vector<Vec2> shape = image.visibleShape();
        if (shape.size() < 3) return;
        const Rect r = e.screenRect;
        std::vector<SDL_Vertex> vertices;
        for (Vec2 uv : shape) {
            SDL_Vertex v;
            v.position = {r.x + uv.x * r.width, static_cast<float>(height) - (r.y + uv.y * r.height)};
            v.color = c;
            v.tex_coord = tex ? spriteUv(*sprite, uv) : SDL_FPoint{0, 0};
            vertices.push_back(v);
        }
        std::vector<int> fan;
        // Triangles fanned out from point 0: four points give 0,1,2 and 0,2,3. This covers the
        // shape exactly only while every point can be reached from point 0 in a straight line
        // inside it.
        for (size_t i = 1; i + 1 < vertices.size(); ++i) fan.insert(fan.end(), {0, int(i), int(i + 1)});
        SDL_RenderGeometry(renderer_, tex, vertices.data(), static_cast<int>(vertices.size()), fan.data(),
                           static_cast<int>(fan.size()));
        return;
    }
    if (!tex) {
        SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
        SDL_SetRenderDrawColor(renderer_, c.r, c.g, c.b, c.a);
        SDL_FRect box = toSdl(e.screenRect, height);
        SDL_RenderFillRectF(renderer_, &box);
        return;
    }
    const float th = static_cast<float>(sprite->texture->height());
    // Sprite rectangles count up from the texture's bottom, SDL's source rows down from its top:
    // in a 64 texel tall texture, a sprite at y 16 and 16 high starts at row 32.
    auto sourceRect = [th](const Rect& r) {
        return SDL_Rect{static_cast<int>(r.x), static_cast<int>(th - r.yMax()), static_cast<int>(r.width),
                        static_cast<int>(r.height)};
    };
    // A sliced image whose sprite has no border has nothing to slice and falls through to the
    // single stretched copy.
    if (image.type() == Image::Type::Sliced && !sprite->border.empty()) {
        for (const Image::Slice& s : image.slices(e.frame)) {
            SDL_Rect src = sourceRect(s.source);
            SDL_Rect dst = toSdlSnapped(s.screen, height);
            SDL_RenderCopy(renderer_, tex, &src, &dst);
        }
        return;
    }
    SDL_Rect src = sourceRect(sprite->rect);
    SDL_FRect dst = toSdl(image.preserveAspect() ? image.drawRect() : e.screenRect, height);
    SDL_RenderCopyF(renderer_, tex, &src, &dst);
}

void SceneRenderer::drawLabel(const TextLabel& label, const UiElement& e, int height) {
    if (label.text().empty()) return;
    // A mirrored element has a negative scale, which must not give a negative text size. A size 24
    // font at scale -1.5 is drawn at 36 pixels.
    const float scale = std::abs(e.frame.scale.y);
    int pixels = static_cast<int>(std::lround(static_cast<float>(label.fontSize()) * scale));
    if (pixels < 1) return;
    float outline = 0;
    // Only a TextMeshLabel gets an outline above 0; drawText's static_cast to that type relies on
    // it.
    if (auto* mesh = dynamic_cast<const TextMeshLabel*>(&label)) outline = mesh->outlineWidth() * scale;
    drawText(label, toSdl(e.screenRect, height), pixels, label.wrap(), outline);
}

void SceneRenderer::drawText(const TextLabel& label, SDL_FRect box, int pixelSize, bool wrap, float outlinePixels) {
    const Color color = label.drawColor();
    if (color.a <= 0) return;
    const int alignment = static_cast<int>(label.alignment());
    // Alignments are numbered row by row, three columns to a row: 5 is column 2 (right), row 1
    // (middle).
    const int column = alignment % 3, row = alignment / 3;
    // 0 stands for no wrapping, so a box narrower than a pixel still passes 1.
    const int wrapWidth = wrap ? std::max(1, static_cast<int>(box.w)) : 0;
    auto place = [&](const TextRenderer::Rendered& r) {
        // Column 0, 1 or 2 takes none, half or all of the free width, and rows do the same with
        // the height. In a box of no size, a text 40 wide in column 1 starts 20 left of the point.
        return SDL_FRect{box.x + (box.w - static_cast<float>(r.width)) * static_cast<float>(column) / 2,
                         box.y + (box.h - static_cast<float>(r.height)) * static_cast<float>(row) / 2,
                         static_cast<float>(r.width), static_cast<float>(r.height)};
    };
    SDL_Color c = toSdlColor(color);
    // A label with colour tags: one colour is drawn as plain text of that colour, several by runs.
    const std::string* shown = &label.text();
    // Declared out here because shown may point into it until the text has been rendered.
    std::vector<TextRun> runs;
    if (label.richText()) {
        runs = parseColorTags(label.text(), color);
        if (runs.size() > 1) {
            drawRichText(renderer_, text_, runs, label.font(), pixelSize, {box, wrapWidth, column, row});
            return;
        }
        if (runs.empty()) return;
        shown = &runs[0].text;
        c = toSdlColor(runs[0].color);
    }
    if (outlinePixels > 0.5f) {
        auto* mesh = static_cast<const TextMeshLabel*>(&label);
        SDL_Color oc = toSdlColor(mesh->outlineColor());
        TextRenderer::Rendered o = text_.render(*shown, label.font(), pixelSize, oc, wrapWidth, column);
        if (o.texture) {
            // The outline fades with its label: an opaque outline on a text of alpha 128 gets 255
            // * 128 / 255 = 128.
            SDL_SetTextureAlphaMod(o.texture, static_cast<Uint8>(oc.a * c.a / 255));
            SDL_FRect at = place(o);
            for (int dy = -1; dy <= 1; ++dy)
                for (int dx = -1; dx <= 1; ++dx) {
                    // The eight shifted copies make the outline; the unshifted one is left out,
                    // since the text itself lands there afterwards.
                    if (!dx && !dy) continue;
                    SDL_FRect shifted{at.x + dx * outlinePixels, at.y + dy * outlinePixels, at.w, at.h};
                    SDL_RenderCopyF(renderer_, o.texture, nullptr, &shifted);
                }
        }
    }
    TextRenderer::Rendered r = text_.render(*shown, label.font(), pixelSize, c, wrapWidth, column);
    if (!r.texture) return;
    SDL_SetTextureAlphaMod(r.texture, c.a);
    SDL_FRect at = place(r);
    SDL_RenderCopyF(renderer_, r.texture, nullptr, &at);
}

}  // namespace minicade::window
