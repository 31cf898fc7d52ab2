// What the page's exports share: the one lesson, its benches as the page renders them, and the
// way replies travel. Each glue_*.cpp adds the exports of one part of the page.
#pragma once

#include "core/lesson/lesson.h"

#include <nlohmann/json.hpp>

#include <cstddef>
#include <string>

namespace glue {

using Json = nlohmann::json;

// The page's lesson: its benches, the aids, the predictions, the series, the language.
core::Lesson& lesson();

// The page's number of a bench (0 the main one, as core::benchKinds() orders them); any other
// number is taken as the last bench.
std::size_t benchAt(int bench);

// Device pixels per picture pixel the benches are rendered at.
int scale();
// Those of the picture as fitted, without the view's zoom: the scale of the files made of it.
int outScale();

// What a command changed, the pictures it touched to be rendered when the page next asks for
// their pixels: every command an export sends ends here. As JSON: {"picture", "controls", "open",
// "aids", "language", "prediction", "series", "enabled": whether each changed, "benches": the
// benches touched}.
Json applied(const core::Notice& notice);

// A string handed to the page: kept until the next one.
const char* reply(std::string s);
const char* reply(const Json& json);

} // namespace glue
