#pragma once
// A picture written as inline SVG text: no scripts, no fonts or files from elsewhere, so a page
// that holds it reads the same offline and in any browser. Every text given is escaped.
#include <string>
#include <string_view>
#include <vector>

namespace minicade {

struct SvgPoint {
    double x = 0, y = 0;
};

class SvgPicture {
public:
    SvgPicture(int width, int height, std::string_view title);

    void rect(double x, double y, double width, double height, std::string_view colour, double opacity = 1);
    // `anchor`: start, middle or end.
    void text(double x, double y, std::string_view content, std::string_view anchor = "start",
              std::string_view colour = {});
    void line(SvgPoint from, SvgPoint to, std::string_view colour, double width = 1, bool dashed = false);
    void polyline(const std::vector<SvgPoint>& points, std::string_view colour, double width = 2);
    void polygon(const std::vector<SvgPoint>& points, std::string_view colour, double opacity);
    // Ends the current line of the text, to keep the page readable as source.
    void breakLine() { svg_ += '\n'; }

    // The whole <svg> element.
    std::string finish() const { return svg_ + "</svg>\n"; }

private:
    std::string svg_;
};

}  // namespace minicade
