#pragma once
// A text. Under a canvas it is laid out in its RectTransform's rectangle (wrapped at its width
// when `wrap` is on, aligned by `alignment`), `fontSize` in canvas units. Outside any canvas it is
// a world text, anchored at its object's position by `alignment`, with kWorldPointsPerUnit font
// points to a world unit (floating damage numbers, labels over items).
//
// `font` names a font asset; empty is the default font, which covers Chinese.
// With `richText` on, colour tags in the text (RichText.h) are drawn as colours, not as text.
// TextMeshLabel is the text-mesh kind of label, with an outline.
#include <string>

#include "platform/Math.h"
#include "platform/ui/Graphic.h"

namespace minicade {

enum class TextAlignment {
    UpperLeft, UpperCenter, UpperRight,
    MiddleLeft, MiddleCenter, MiddleRight,
    LowerLeft, LowerCenter, LowerRight,
};

class TextLabel : public Graphic {
public:
    static constexpr float kWorldPointsPerUnit = 32;

    TextLabel() = default;
    explicit TextLabel(std::string text) : text_(std::move(text)) {}

    const std::string& text() const { return text_; }
    void text(std::string t) { text_ = std::move(t); }
    int fontSize() const { return fontSize_; }
    // At least 1; larger than 512 is capped.
    void fontSize(int size) { fontSize_ = size < 1 ? 1 : (size > 512 ? 512 : size); }
    TextAlignment alignment() const { return alignment_; }
    void alignment(TextAlignment a) { alignment_ = a; }
    bool wrap() const { return wrap_; }
    void wrap(bool on) { wrap_ = on; }
    const std::string& font() const { return font_; }
    void font(std::string name) { font_ = std::move(name); }
    bool richText() const { return richText_; }
    void richText(bool on) { richText_ = on; }

    // A world text: one not under any canvas.
    bool inWorld() const;
    // 0, 0.5 or 1 across and up, from the alignment.
    Vec2 alignmentPivot() const;

private:
    std::string text_;
    int fontSize_ = 24;
    TextAlignment alignment_ = TextAlignment::MiddleCenter;
    bool wrap_ = true;
    bool richText_ = false;
    std::string font_;
};

class TextMeshLabel : public TextLabel {
public:
    using TextLabel::TextLabel;
    float outlineWidth() const { return outlineWidth_; }
    void outlineWidth(float w) { outlineWidth_ = w > 0 ? w : 0.f; }
    Color outlineColor() const { return outlineColor_; }
    void outlineColor(Color c) { outlineColor_ = c; }

private:
    float outlineWidth_ = 0;  // in font points
    Color outlineColor_ = Color::black();
};

}  // namespace minicade
