#include "core/formats/scenelink.h"

#include "core/optics/challenge.h"
#include "core/ui/language.h"
#include "core/ui/texts.h"

#include <array>

namespace core {

namespace {

constexpr std::array<std::string_view, 9> keys = {"lens", "objx", "objy", "fx",       "show",
                                                  "aids", "zoom", "lang", "challenge"};
// The scene file's keys come first; aids, like zoom, lang and challenge, may be left out.
constexpr std::size_t aidsKey = 5, zoomKey = 6, langKey = 7, challengeKey = 8;

SceneLinkParse failure(std::string_view what) {
    SceneLinkParse r;
    r.error = what;
    return r;
}

int hexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// The bytes a percent-encoded text stands for, or nothing for a broken escape.
std::optional<std::string> decoded(std::string_view s) {
    std::string out;
    for (std::size_t i = 0; i < s.size(); ++i) {
        if (s[i] != '%') {
            out += s[i];
            continue;
        }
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

SceneLinkParse parseSceneLink(std::string_view fragment) {
    if (!fragment.empty() && fragment.front() == '#') fragment.remove_prefix(1);
    if (fragment.empty()) return {};
    if (fragment.size() > sceneLinkMaxBytes) return failure(text("link.tooLong"));

    std::array<std::optional<std::string>, keys.size()> value;
    for (std::string_view rest = fragment; !rest.empty();) {
        const std::size_t amp = rest.find('&');
        const std::string_view pair = rest.substr(0, amp);
        rest = amp == std::string_view::npos ? std::string_view() : rest.substr(amp + 1);
        if (pair.empty()) continue;
        const std::size_t eq = pair.find('=');
        if (eq == std::string_view::npos) return failure(formatText("link.noEquals", shown(pair)));
        const std::string_view key = pair.substr(0, eq);
        std::size_t k = 0;
        while (k < keys.size() && keys[k] != key)
            ++k;
        if (k == keys.size()) return failure(formatText("link.unknownKey", shown(key)));
        if (value[k]) return failure(formatText("link.repeatedKey", key));
        const auto v = decoded(pair.substr(eq + 1));
        if (!v) return failure(formatText("link.badEscape", key));
        for (char c : *v)
            if (static_cast<unsigned char>(c) < 0x20 || c == 0x7f)
                return failure(formatText("link.controlChar", key));
        value[k] = *v;
    }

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
    if (value[challengeKey]) {
        challenge = parseSeed(*value[challengeKey]);
        if (!challenge)
            return failure(formatText("link.badChallenge", shown(*value[challengeKey])));
    }

    // Checked as a scene file with the same keys: one set of rules and messages for both.
    const SceneFile start = startupScene(LensKind::Converging);
    const std::string defaults[] = {lensName(start.lens), std::to_string(start.scene.objx),
                                    std::to_string(start.scene.objy),
                                    std::to_string(start.scene.fx), ""};
    std::string text = "vireska-scene 2\n";
    for (std::size_t k = 0; k < aidsKey; ++k)
        text += std::string(keys[k]) + " = " + value[k].value_or(defaults[k]) + "\n";
    if (value[aidsKey]) text += "aids = " + *value[aidsKey] + "\n";
    SceneParse parsed = parseScene(text);
    if (parsed.file) return {parsed.file, {}, zoom, lang, challenge};
    // The line number means nothing in a link.
    return failure(parsed.problem);
}

std::string writeSceneLink(const SceneFile& file, int zoom, std::string_view lang) {
    std::string text = writeScene(file);
    // The scene file's lines after its header, "key = value", joined.
    std::string out;
    std::size_t start = text.find('\n') + 1;
    while (start < text.size()) {
        const std::size_t end = text.find('\n', start);
        std::string line = text.substr(start, end - start);
        const std::size_t eq = line.find(" = ");
        if (!out.empty()) out += '&';
        out += line.substr(0, eq) + '=' + line.substr(eq + 3);
        start = end + 1;
    }
    if (zoom) out += "&zoom=" + std::to_string(zoom);
    if (!lang.empty()) out += "&lang=" + std::string(lang);
    return out;
}

} // namespace core
