#include "content/inventory/ToolTipLayout.h"

#include <algorithm>
#include <cmath>

#include "inventory/ColorManager.h"
#include "platform/GameObject.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/TextLabel.h"
#include "platform/Utf8.h"

namespace minicade::content::inventory_ui {

using namespace InventorySystem;

namespace {

constexpr float kPadding = 14;
constexpr float kGap = 8;
constexpr float kLineSpacing = 1.3f;
const Color kDarkCard = Color::rgba8(44, 40, 56);
const Color kLightCard = Color::rgba8(240, 232, 214);

// The width of one character at a font size.
float advance(char32_t c, int fontSize) {
    const bool wide = c >= 0x2E80;  // CJK and full-width forms
    return static_cast<float>(fontSize) * (wide ? 1.f : 0.55f);
}

// The code point at `i` of well-formed text, and the bytes it takes.
std::pair<char32_t, size_t> decode(std::string_view s, size_t i) {
    const auto c = static_cast<unsigned char>(s[i]);
    const size_t n = c < 0x80 ? 1 : c < 0xE0 ? 2 : c < 0xF0 ? 3 : 4;
    char32_t v = n == 1 ? c : c & (0x7F >> n);
    for (size_t k = 1; k < n && i + k < s.size(); ++k) v = (v << 6) | (static_cast<unsigned char>(s[i + k]) & 0x3F);
    return {v, std::min(n, s.size() - i)};
}

// The light quality colours (white, orange) want a dark card.
bool wantsDarkCard(ItemLevel level) { return level == ItemLevel::White || level == ItemLevel::Orange; }

}  // namespace

float wrappedHeight(std::string_view text, int fontSize, float width) {
    int lines = text.empty() ? 0 : 1;
    float x = 0;
    for (size_t i = 0; i < text.size();) {
        auto [c, n] = decode(text, i);
        i += n;
        if (c == '\n') {
            ++lines, x = 0;
            continue;
        }
        const float w = advance(c, fontSize);
        if (x + w > width && x > 0) ++lines, x = 0;
        x += w;
    }
    return static_cast<float>(lines) * static_cast<float>(fontSize) * kLineSpacing;
}

// The height `text` takes in `label`, or, when that is more than `room`, `room` with the text
// cut at a character to the lines that fit and an ellipsis.
float fitText(TextLabel& label, std::string_view text, ItemLevel level, float width, float room) {
    const float full = wrappedHeight(text, label.fontSize(), width);
    if (full <= room) return full;
    size_t keep = text.size();
    while (keep > 0 && wrappedHeight(std::string(text.substr(0, keep)) + "…", label.fontSize(), width) > room)
        keep = utf8CutAt(text, keep * 3 / 4);
    label.text(keep > 0 ? ColorManager::colored(level, std::string(text.substr(0, keep)) + "…") : "");
    return room;
}

void ToolTipLayout::layOut(const TooltipData& data) {
    if (!panel || !title || !effect || !description) return;
    const float inner = width - 2 * kPadding;
    const float frame = 2 * kGap + 2 * kPadding;
    const float titleHeight = fitText(*title, data.name, data.level, inner, maxHeight - frame);
    // The effect first, then the introduction in what is left: the panel stays on the screen.
    const float effectHeight = fitText(*effect, data.effect, data.level, inner, maxHeight - frame - titleHeight);
    const float fixed = titleHeight + effectHeight + frame;
    const float introHeight = fitText(*description, data.introduction, data.level, inner, std::max(0.f, maxHeight - fixed));
    const float height = fixed + introHeight;
    panel->sizeDelta({width, height});
    float top = height / 2 - kPadding;
    for (auto [label, h] : {std::pair{title.get(), titleHeight}, std::pair{effect.get(), effectHeight},
                            std::pair{description.get(), introHeight}}) {
        auto* rect = label->gameObject().component<RectTransform>();
        rect->sizeDelta({inner, std::max(h, 1.f)});
        rect->anchoredPosition({0, top - h / 2});
        top -= h + kGap;
    }
    if (card) card->color(wantsDarkCard(data.level) ? kDarkCard : kLightCard);
}

}  // namespace minicade::content::inventory_ui
