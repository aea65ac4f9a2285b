#include "platform/services/SvgPicture.h"

#include <cstdio>

#include "platform/services/HtmlEscape.h"

namespace minicade {

namespace {

// One decimal: a tenth of a pixel is finer than any screen shows.
std::string num(double value) {
    char text[32];
    std::snprintf(text, sizeof text, "%.1f", value);
    return text;
}

std::string pointList(const std::vector<SvgPoint>& points) {
    std::string out;
    for (const SvgPoint& p : points) out += (out.empty() ? "" : " ") + num(p.x) + "," + num(p.y);
    return out;
}

std::string opacityAttribute(double opacity) { return opacity < 1 ? " fill-opacity=\"" + num(opacity) + "\"" : ""; }

}  // namespace

SvgPicture::SvgPicture(int width, int height, std::string_view title) {
    svg_ = "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"" + std::to_string(width) + "\" height=\"" +
           std::to_string(height) + "\" viewBox=\"0 0 " + std::to_string(width) + " " + std::to_string(height) +
           "\" role=\"img\" font-family=\"sans-serif\" font-size=\"12\"><title>" + htmlEscape(title) + "</title>\n";
}

void SvgPicture::rect(double x, double y, double width, double height, std::string_view colour, double opacity) {
    svg_ += "<rect x=\"" + num(x) + "\" y=\"" + num(y) + "\" width=\"" + num(width) + "\" height=\"" + num(height) +
            "\" fill=\"" + htmlEscape(colour) + "\"" + opacityAttribute(opacity) + "/>";
}

void SvgPicture::text(double x, double y, std::string_view content, std::string_view anchor, std::string_view colour) {
    std::string fill = colour.empty() ? "" : " fill=\"" + htmlEscape(colour) + "\"";
    svg_ += "<text x=\"" + num(x) + "\" y=\"" + num(y) + "\" text-anchor=\"" + htmlEscape(anchor) + "\"" + fill + ">" +
            htmlEscape(content) + "</text>";
}

void SvgPicture::line(SvgPoint from, SvgPoint to, std::string_view colour, double width, bool dashed) {
    svg_ += "<line x1=\"" + num(from.x) + "\" y1=\"" + num(from.y) + "\" x2=\"" + num(to.x) + "\" y2=\"" + num(to.y) +
            "\" stroke=\"" + htmlEscape(colour) + "\" stroke-width=\"" + num(width) + "\"" +
            (dashed ? " stroke-dasharray=\"4 3\"" : "") + "/>";
}

void SvgPicture::polyline(const std::vector<SvgPoint>& points, std::string_view colour, double width) {
    svg_ += "<polyline points=\"" + pointList(points) + "\" fill=\"none\" stroke=\"" + htmlEscape(colour) +
            "\" stroke-width=\"" + num(width) + "\"/>";
}

void SvgPicture::polygon(const std::vector<SvgPoint>& points, std::string_view colour, double opacity) {
    svg_ += "<polygon points=\"" + pointList(points) + "\" fill=\"" + htmlEscape(colour) + "\"" +
            opacityAttribute(opacity) + "/>";
}

}  // namespace minicade
