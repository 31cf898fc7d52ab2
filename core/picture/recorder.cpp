/*
 * Writes each drawing call as a line of text, then hands the call on if there is a target canvas.
 * A line carries its own coordinates and colours, taken from the state at the time of the call.
 * With no target to do it, lineTo and textOut set the current point themselves.
 */
#include "core/picture/recorder.h"

#include <cstdio>

namespace core {

namespace {

std::string hex(Color c) {
    char buf[8];
    // The mask drops the top byte, so 0xff102030 gives "#102030": seven characters and the closing
    // null fill buf exactly.
    std::snprintf(buf, sizeof buf, "#%06x", unsigned(c & 0xffffffu));
    return buf;
}

const char* styleName(PenStyle s) {
    switch (s) {
    case PenStyle::Dash:
        return "dash";
    case PenStyle::DashDot:
        return "dashdot";
    default:
        return "solid";
    }
}

template <class... Ints> std::string numbers(Ints... values) {
    std::string out;
    ((out += ' ', out += std::to_string(values)), ...);
    return out;
}

} // namespace

void Recorder::fillRect(int left, int top, int right, int bottom) {
    ops_.push_back("fill" + numbers(left, top, right, bottom) + ' ' + hex(brush.color));
    if (target_) target_->fillRect(left, top, right, bottom);
}

void Recorder::lineTo(int x, int y) {
    // Written before the target draws, as its lineTo may move the shared current point, which is
    // still the line's start here.
    ops_.push_back("line" + numbers(penPos().x, penPos().y, x, y) + ' ' + hex(pen.color) +
                   numbers(pen.width) + ' ' + styleName(pen.style));
    if (target_)
        target_->lineTo(x, y);
    else
        current() = {x, y};
}

void Recorder::ellipse(int x1, int y1, int x2, int y2) {
    ops_.push_back("ellipse" + numbers(x1, y1, x2, y2) + ' ' + hex(pen.color) + numbers(pen.width) +
                   ' ' + hex(brush.color));
    if (target_) target_->ellipse(x1, y1, x2, y2);
}

void Recorder::textOut(int x, int y, std::string_view text) {
    ops_.push_back("text" + numbers(x, y) + ' ' + hex(font.color) + numbers(font.height) + ' ' +
                   std::string(text));
    if (target_)
        target_->textOut(x, y, text);
    else
        current() = {x, y}; // no face to measure the text with
}

} // namespace core
