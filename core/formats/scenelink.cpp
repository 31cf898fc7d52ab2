/*
 * Turns the fragment of a link into a scene with its lesson settings, and back. parseSceneLink
 * splits the fragment into decoded values, checks the keys that belong to the link alone, then
 * writes the rest out as a scene file's text and hands it to parseScene. writeLessonLink works the
 * same way in reverse, taking the lines of writeScene and joining them with "&". Both sides
 * therefore depend on the line format in scenefile.cpp.
 */
#include "core/formats/scenelink.h"

#include "core/optics/challenge.h"
#include "core/ui/language.h"
#include "core/ui/texts.h"

#include <array>

namespace core {

namespace {

// The first five are the keys a scene file requires, and parseSceneLink gives them defaults by
// position. The index constants below must follow this order.
constexpr std::array<std::string_view, 12> keys = {"lens",    "objx",      "objy", "fx",
                                                   "show",    "aids",      "zoom", "lang",
                                                   "predict", "challenge", "task", "answers"};
// The scene file's keys come first; aids, like all after it, may be left out.
constexpr std::size_t aidsKey = 5, zoomKey = 6, langKey = 7, predictKey = 8, challengeKey = 9,
                      taskKey = 10, answersKey = 11;

SceneLinkParse failure(std::string_view what) {
    SceneLinkParse r;
    r.error = what;
    return r;
}

// The digit's value from 0 to 15, or -1 for another character.
int hexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// The bytes a percent-encoded text stands for, or nothing for a broken escape.
std::optional<std::string> decoded(std::string_view s) {
    // A plus sign stays a plus; only percent escapes are decoded.
    std::string out;
    for (std::size_t i = 0; i < s.size(); ++i) {
        if (s[i] != '%') {
            out += s[i];
            continue;
        }
        // Both digits must lie inside the text: in "%41" at offset 0, 2 < 3 holds, while "%4" is
        // broken. The second digit is read only when the first is good.
        const int hi = i + 2 < s.size() ? hexDigit(s[i + 1]) : -1;
        const int lo = hi >= 0 ? hexDigit(s[i + 2]) : -1;
        if (lo < 0) return std::nullopt;
        out += char(hi * 16 + lo);
        i += 2;
    }
    return out;
}

// A piece of the link as the message shows it: at most 40 bytes, on one line.
std::string shown(std::string_view s) {
    return quotedValue(s, shownValueBytes);
}

} // namespace

// An empty fragment, or a lone "#", gives a default result and no error message. Otherwise the
// first problem ends the parse.
SceneLinkParse parseSceneLink(std::string_view fragment) {
    if (!fragment.empty() && fragment.front() == '#') fragment.remove_prefix(1);
    if (fragment.empty()) return {};
    if (fragment.size() > sceneLinkMaxBytes) return failure(text("link.tooLong"));

    std::array<std::optional<std::string>, keys.size()> value;
    for (std::string_view rest = fragment; !rest.empty();) {
        const std::size_t amp = rest.find('&');
        const std::string_view pair = rest.substr(0, amp);
        rest = amp == std::string_view::npos ? std::string_view() : rest.substr(amp + 1);
        // Empty pieces, as in "a=1&&b=2" or after a last "&", are skipped.
        if (pair.empty()) continue;
        const std::size_t eq = pair.find('=');
        if (eq == std::string_view::npos) return failure(formatText("link.noEquals", shown(pair)));
        // The key is compared as written; only the value is percent-decoded.
        const std::string_view key = pair.substr(0, eq);
        std::size_t k = 0;
        while (k < keys.size() && keys[k] != key)
            ++k;
        if (k == keys.size()) {
            std::string allowed;
            for (std::string_view name : keys)
                allowed += (allowed.empty() ? "" : ", ") + std::string(name);
            return failure(formatText("scene.unknownKey", shown(key), allowed));
        }
        // A key given with an empty value counts as given, since the optional then holds an empty
        // string.
        if (value[k]) return failure(formatText("link.repeatedKey", key));
        const auto v = decoded(pair.substr(eq + 1));
        if (!v) return failure(formatText("link.badEscape", key));
        // The values become lines of a scene text below, where a decoded %0A would start a new
        // line and could bring in a key of its own.
        for (char c : *v)
            if (static_cast<unsigned char>(c) < 0x20 || c == 0x7f)
                return failure(formatText("link.controlChar", key));
        value[k] = *v;
    }

    // 0 stands for no zoom given. The value must be spelled exactly like one of the steps, so a
    // leading zero is refused.
    int zoom = 0;
    if (value[zoomKey]) {
        for (int step : linkZoomSteps)
            if (*value[zoomKey] == std::to_string(step)) zoom = step;
        if (!zoom) return failure(formatText("link.badZoom", shown(*value[zoomKey])));
    }

    std::string lang;
    if (value[langKey]) {
        if (!hasLanguage(*value[langKey])) return failure(unknownLanguage(*value[langKey]));
        lang = *value[langKey];
    }

    std::optional<std::uint32_t> challenge;
    std::optional<LinkSeries> series;
    if (value[challengeKey]) {
        challenge = parseSeed(*value[challengeKey]);
        if (!challenge)
            return failure(formatText("link.badChallenge", shown(*value[challengeKey])));
        // A challenge without a task starts at task 1 with no answers.
        series = LinkSeries{*challenge, 1, {}};
    }
    if (value[taskKey] && !value[challengeKey])
        return failure(formatText("link.needsKey", keys[taskKey], keys[challengeKey]));
    if (value[answersKey] && !value[taskKey])
        return failure(formatText("link.needsKey", keys[answersKey], keys[taskKey]));
    if (value[taskKey]) {
        // Cleared from its starting 1 so that 0 can mean that no task number matched.
        series->task = 0;
        for (int task = 1; task <= challengeLength; ++task)
            if (*value[taskKey] == std::to_string(task)) series->task = task;
        if (!series->task)
            return failure(formatText("link.badTask", shown(*value[taskKey]), challengeLength));
        series->answers = value[answersKey].value_or("");
        // One answer per task checked: those before the task on, and the task on once checked.
        const int task = series->task, count = int(series->answers.size());
        if (series->answers.find_first_not_of("01") != std::string::npos ||
            (count != task - 1 && count != task))
            return failure(
                formatText("link.badAnswers", shown(series->answers), task, task - 1, task));
    }

    // Checked as a scene file with the same keys: one set of rules and messages for both.
    const SceneFile start = startupScene(LensKind::Converging);
    const std::string defaults[] = {lensName(start.lens), std::to_string(start.scene.objx),
                                    std::to_string(start.scene.objy),
                                    std::to_string(start.scene.fx), ""};
    // Version 3 because it accepts both aids and predict. From here on `text` is this string and
    // hides the function text().
    std::string text = "vireska-scene 3\n";
    for (std::size_t k = 0; k < aidsKey; ++k)
        text += std::string(keys[k]) + " = " + value[k].value_or(defaults[k]) + "\n";
    // Written only when given, as the scene format lets both be left out.
    for (std::size_t k : {aidsKey, predictKey})
        if (value[k]) text += std::string(keys[k]) + " = " + *value[k] + "\n";
    SceneParse parsed = parseScene(text);
    if (parsed.file) return {parsed.file, {}, zoom, lang, parsed.file->predict, challenge, series};
    // The line number means nothing in a link.
    return failure(parsed.problem);
}

std::string writeLessonLink(const LessonLink& link) {
    // The file's predict is written with the link's own keys, after them.
    SceneFile scene = link.file;
    // With the flag left on, writeScene would add a predict line and the link would carry the key
    // twice, which parseSceneLink refuses.
    scene.predict = false;
    const std::string text = writeScene(scene);
    // The scene file's lines after its header, "key = value", joined.
    std::string out;
    // Skips the header line. The text ends with a line break, so each search for one below
    // succeeds.
    std::size_t start = text.find('\n') + 1;
    while (start < text.size()) {
        const std::size_t end = text.find('\n', start);
        std::string line = text.substr(start, end - start);
        // An empty value still has its separator: "show = " becomes "show=".
        const std::size_t eq = line.find(" = ");
        if (!out.empty()) out += '&';
        out += line.substr(0, eq) + '=' + line.substr(eq + 3);
        start = end + 1;
    }
    if (link.zoom) out += "&zoom=" + std::to_string(link.zoom);
    if (!link.lang.empty()) out += "&lang=" + link.lang;
    // Either flag is enough, and the key is written once.
    if (link.predict || link.file.predict) out += "&predict=1";
    if (const auto& series = link.series) {
        out += "&challenge=" + std::to_string(series->seed);
        // Task 1 without answers is what parseSceneLink assumes for a bare challenge, so it is
        // left out.
        if (series->task != 1 || !series->answers.empty())
            out += "&task=" + std::to_string(series->task) + "&answers=" + series->answers;
    }
    return out;
}

std::string writeSceneLink(const SceneFile& file, int zoom, std::string_view lang) {
    // A prediction in the file still writes predict=1, since writeLessonLink looks at the file's
    // own flag too.
    return writeLessonLink({file, zoom, std::string(lang), false, std::nullopt});
}

} // namespace core
