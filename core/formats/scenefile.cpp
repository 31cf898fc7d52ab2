/*
 * Reads and writes the text form of a scene. parseScene checks that the source is text, then its
 * first line, then its key lines, and last turns the values into a SceneFile, giving up at the
 * first problem through failure(). writeScene goes the other way and picks the version from what
 * the scene uses. Names and flags are matched by position in both directions, so their lists must
 * keep the same order. Bad values pass through escapedValue on their way into a message.
 */
#include "core/formats/scenefile.h"

#include "core/ui/texts.h"

#include <array>
#include <charconv>
#include <span>
#include <vector>

namespace core {

namespace {

constexpr std::string_view header = "vireska-scene";

// The order carries meaning: the required keys come first, then one key for each later version, so
// a version's keys are the first keysRead of them. keyNames follows the same order.
enum Key { kLens, kObjx, kObjy, kFx, kShow, kAids, kPredict, keyCount };
constexpr std::array<std::string_view, keyCount> keyNames = {"lens", "objx", "objy",   "fx",
                                                             "show", "aids", "predict"};
// The keys every version has; version 2 adds aids and version 3 predict, each optional.
constexpr int requiredKeys = kAids;
// The flag arrays in parseScene and writeScene list their members in this order.
constexpr std::array<std::string_view, 5> showNames = {"p1", "p2", "p3", "obraz", "info"};

// Returns a view into the same bytes, not a copy. Dropping a CR at the end lets files with CRLF
// line ends read like those with LF.
std::string_view trim(std::string_view s) {
    while (!s.empty() && (s.front() == ' ' || s.front() == '\t'))
        s.remove_prefix(1);
    while (!s.empty() && (s.back() == ' ' || s.back() == '\t' || s.back() == '\r'))
        s.remove_suffix(1);
    return s;
}

// What keeps the line from being text, or nothing: bytes that are not UTF-8, or a control
// character other than tab and CR (or a line or paragraph separator), which would break the
// one-line message that shows a value. The first of them, from the left.
std::optional<std::string> notText(std::string_view s) {
    for (std::size_t i = 0; i < s.size();) {
        const auto c = static_cast<unsigned char>(s[i]);
        // The lead byte gives the character's length; a continuation byte or 0xF8 and above gives
        // 0. For C4 8D, n is 2, the lead leaves 4, and 4 << 6 | 0x0D makes U+010D.
        const int n = c < 0x80             ? 1
                      : (c & 0xe0) == 0xc0 ? 2
                      : (c & 0xf0) == 0xe0 ? 3
                      : (c & 0xf8) == 0xf0 ? 4
                                           : 0;
        // C0 and C1 could only begin overlong forms. The length test has to come before the loop
        // below, which reads the n - 1 bytes after this one.
        if (n == 0 || c == 0xc0 || c == 0xc1 || i + std::size_t(n) > s.size())
            return std::string(text("scene.notText"));
        char32_t cp = n == 1 ? c : c & (0x7f >> n);
        for (int k = 1; k < n; ++k) {
            const auto b = static_cast<unsigned char>(s[i + std::size_t(k)]);
            if ((b & 0xc0) != 0x80) return std::string(text("scene.notText"));
            cp = cp << 6 | (b & 0x3f);
        }
        // The least code point that needs n bytes. E0 80 8A decodes to 0x0A, below 0x800, so it is
        // refused rather than taken for a line break.
        const char32_t min = n == 1 ? 0 : n == 2 ? 0x80 : n == 3 ? 0x800 : 0x10000;
        if (cp < min || cp > 0x10ffff || (cp >= 0xd800 && cp <= 0xdfff))
            return std::string(text("scene.notText"));
        // Tab and CR pass because trim removes them at the ends of a line and escapedValue shows
        // them elsewhere. The limit of 4 bytes holds the longest character, so the escape is not
        // cut.
        if ((cp < 0x20 && cp != '\t' && cp != '\r') || (cp >= 0x7f && cp <= 0x9f) || cp == 0x2028 ||
            cp == 0x2029)
            return formatText("scene.control", escapedValue(s.substr(i, std::size_t(n)), 4));
        i += std::size_t(n);
    }
    return std::nullopt;
}

std::string quoted(std::string_view s) {
    return quotedValue(s, shownValueBytes);
}

// A whole number in decimal with an optional minus, or nothing. A plus sign, spaces, a fraction or
// an empty text give nothing.
std::optional<int> wholeNumber(std::string_view s) {
    int v = 0;
    if (s.empty() || s.front() == '+') return std::nullopt;
    const auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), v);
    // This comes before the overflow test because from_chars moves past the digits even when they
    // do not fit: 99999999999 reaches the end and becomes 1000000000, while 99999999999x is not a
    // number.
    if (end != s.data() + s.size()) return std::nullopt;
    // Digits beyond int are out of range like any other number.
    if (ec == std::errc::result_out_of_range)
        return s.front() == '-' ? -1'000'000'000 : 1'000'000'000;
    if (ec != std::errc()) return std::nullopt;
    return v;
}

// What a list's messages say: an unknown item, an item twice, a comma at the end.
struct ListTexts {
    // The first two take the item as their one argument; the last takes none.
    FormatKey<1> unknown, repeated;
    TextKey trailingComma;
};

// Sets on[k] for each name names[k] in a comma-separated list (empty for none); on a bad item
// the one line saying what is wrong.
std::optional<std::string> readList(std::string_view list, std::span<const std::string_view> names,
                                    std::span<bool> on, const ListTexts& says) {
    // The caller passes `on` all false and at least as long as `names`, since a flag already set
    // counts as a repeat. Flags set before a bad item stay set, so the caller must drop them on an
    // error.
    for (std::string_view rest = list; !rest.empty();) {
        const std::size_t comma = rest.find(',');
        const std::string_view item = trim(rest.substr(0, comma));
        rest = comma == std::string_view::npos ? std::string_view() : rest.substr(comma + 1);
        std::size_t k = 0;
        while (k < names.size() && names[k] != item)
            ++k;
        // An empty item between two commas ends here too, as it matches none of the names.
        if (k == names.size()) return formatText(says.unknown, quoted(item));
        // The item needs no quoting or escaping here, as it equals one of the known names.
        if (on[k]) return formatText(says.repeated, item);
        on[k] = true;
        // After "p1," the rest is empty and the loop would end as if the list were "p1", so the
        // comma is caught here.
        if (comma != std::string_view::npos && rest.empty())
            return std::string(text(says.trailingComma));
    }
    return std::nullopt;
}

const ListTexts aidsTexts{"scene.unknownAid", "scene.repeatedAid", "scene.aidsComma"};

// `error` carries the line number and `problem` does not; parseSceneLink shows the latter. `file`
// stays empty, which is how callers tell a failure.
SceneParse failure(int line, std::string_view what) {
    SceneParse r;
    r.line = line;
    r.error = formatText("scene.atLine", line, what);
    r.problem = what;
    return r;
}

} // namespace

std::string escapedValue(std::string_view value, std::size_t maxBytes) {
    static constexpr char hex[] = "0123456789ABCDEF";
    std::string out;
    std::size_t i = 0;
    // maxBytes counts bytes of the value, not of the output: 40 escape characters come out as 160
    // characters of \x1B.
    while (i < value.size() && i < maxBytes) {
        const auto c = static_cast<unsigned char>(value[i]);
        const int n = c < 0x80             ? 1
                      : (c & 0xe0) == 0xc0 ? 2
                      : (c & 0xf0) == 0xe0 ? 3
                      : (c & 0xf8) == 0xf0 ? 4
                                           : 0;
        // Decided before the loop so that a character cut off by the end of the value is not read
        // past it.
        bool whole = n > 0 && i + std::size_t(n) <= value.size();
        char32_t cp = n == 1 ? c : c & (0x7f >> n);
        for (int k = 1; whole && k < n; ++k) {
            const auto b = static_cast<unsigned char>(value[i + std::size_t(k)]);
            whole = (b & 0xc0) == 0x80;
            cp = cp << 6 | (b & 0x3f);
        }
        // An overlong form, a surrogate or a number beyond Unicode is no character either: a
        // lenient reader would make a control character of the first (C0 8A a line break).
        const char32_t least = n == 2 ? 0x80 : n == 3 ? 0x800 : 0x10000;
        if (n > 1 && (cp < least || cp > 0x10ffff || (cp >= 0xd800 && cp <= 0xdfff))) whole = false;
        // Stops before a character that would cross the limit: with 40 bytes allowed, a 3-byte
        // character at offset 39 is left out, and i stays below the size so that the "…" is added.
        if (whole && i + std::size_t(n) > maxBytes) break;
        // A bad byte is escaped alone and the next one is judged afresh, so C0 8A comes out as
        // \xC0\x8A.
        if (!whole || c < 0x20 || c == 0x7f) {
            // A control character or a byte that is no character of its own.
            if (c == '\t')
                out += "\\t";
            else if (c == '\r')
                out += "\\r";
            else if (c == '\n')
                out += "\\n";
            else
                out += {'\\', 'x', hex[c >> 4], hex[c & 15]};
            ++i;
            continue;
        }
        // The C1 controls, the line and paragraph separators and the marks that steer text
        // direction. They all lie below 0x10000, so four hex digits are enough.
        const bool hidden = (cp >= 0x80 && cp <= 0x9f) || cp == 0x61c || cp == 0x200e ||
                            cp == 0x200f || (cp >= 0x2028 && cp <= 0x202e) ||
                            (cp >= 0x2066 && cp <= 0x2069);
        if (hidden)
            out +=
                {'\\', 'u', hex[cp >> 12 & 15], hex[cp >> 8 & 15], hex[cp >> 4 & 15], hex[cp & 15]};
        else if (c == '\\')
            out += "\\\\";
        else
            out += value.substr(i, std::size_t(n));
        i += std::size_t(n);
    }
    if (i < value.size()) out += "…";
    return out;
}

std::string quotedValue(std::string_view value, std::size_t maxBytes) {
    return formatText("quoted", escapedValue(value, maxBytes));
}

// parseScene compares against the same two words, so a change here needs one there.
const char* lensName(LensKind lens) {
    return lens == LensKind::Converging ? "converging" : "diverging";
}

SceneParse parseScene(std::string_view source) {
    if (source.size() > sceneFileMaxBytes)
        return failure(1, formatText("scene.tooBig", sceneFileMaxBytes / 1024));
    // trim does not remove these bytes, so with them left in place the first line would not match
    // the header.
    if (source.substr(0, 3) == "\xEF\xBB\xBF") source.remove_prefix(3); // a BOM some editors write

    std::vector<std::string_view> lines;
    for (std::size_t start = 0; start <= source.size();) {
        const std::size_t end = source.find('\n', start);
        lines.push_back(source.substr(start, end == std::string_view::npos ? end : end - start));
        if (end == std::string_view::npos) break;
        start = end + 1;
    }
    // The split gives an empty piece after a final line break: "a\n" becomes "a" and "". Dropping
    // it keeps lines.size() the number of lines, which the missing-key message shows.
    if (!source.empty() && source.back() == '\n') lines.pop_back();
    for (std::size_t i = 0; i < lines.size(); ++i)
        if (const auto problem = notText(lines[i])) return failure(int(i) + 1, *problem);

    const std::string_view first = lines.empty() ? std::string_view() : trim(lines[0]);
    // The name must end there or be followed by a blank, so "vireska-scene1" is no scene. The bare
    // name passes this test and fails the next one with an empty version.
    if (first.substr(0, header.size()) != header ||
        (first.size() > header.size() && first[header.size()] != ' ' &&
         first[header.size()] != '\t'))
        return failure(1, formatText("scene.notScene", quoted(std::string(header) + " 1")));
    const std::string_view version = trim(first.substr(header.size()));
    // One digit from 1 to sceneFormatVersion; "01" and "1.0" are refused. Comparing a single
    // character works only while the newest version is at most 9.
    if (version.size() != 1 || version[0] < '1' || version[0] > '0' + sceneFormatVersion)
        return failure(1, formatText("scene.version", quoted(version), sceneFormatVersion));
    // Each version after the first adds one key.
    const int keysRead = requiredKeys + (version[0] - '1');

    std::array<int, keyCount> lineOf{};
    std::array<std::string_view, keyCount> value{};
    SceneFile out;
    out.scene = {};
    std::string_view comment;
    for (std::size_t i = 1; i < lines.size(); ++i) {
        const int n = int(i) + 1;
        const std::string_view line = trim(lines[i]);
        // A bare "#" leaves `comment` empty, so the next comment line gets its turn.
        if (!line.empty() && line.front() == '#' && comment.empty()) comment = trim(line.substr(1));
        if (line.empty() || line.front() == '#') continue;
        // Splits at the first equals sign; a later one belongs to the value.
        const std::size_t eq = line.find('=');
        if (eq == std::string_view::npos) return failure(n, text("scene.noEquals"));
        const std::string_view key = trim(line.substr(0, eq));
        int k = 0;
        while (k < keyCount && keyNames[std::size_t(k)] != key)
            ++k;
        // In version 1 this key gets a message of its own, ahead of the general one for unknown
        // keys.
        if (k == kAids && keysRead == requiredKeys)
            return failure(n, text("scene.aidsNeedVersion2"));
        // Covers a name not found, where k is keyCount, and a key of a later version: predict is
        // 6, and version 2 reads keys 0 to 5.
        if (k >= keysRead) {
            std::string allowed;
            for (int j = 0; j < keysRead; ++j)
                allowed += (j ? ", " : "") + std::string(keyNames[std::size_t(j)]);
            return failure(n, formatText("scene.unknownKey", quoted(key), allowed));
        }
        if (lineOf[std::size_t(k)])
            return failure(n, formatText("scene.repeatedKey", key, lineOf[std::size_t(k)]));
        lineOf[std::size_t(k)] = n;
        value[std::size_t(k)] = trim(line.substr(eq + 1));
    }
    for (int k = 0; k < requiredKeys; ++k)
        if (!lineOf[std::size_t(k)])
            return failure(int(lines.size()) + 1,
                           formatText("scene.missingKey", keyNames[std::size_t(k)], lines.size()));

    if (value[kLens] == "converging")
        out.lens = LensKind::Converging;
    else if (value[kLens] == "diverging")
        out.lens = LensKind::Diverging;
    else
        return failure(lineOf[kLens], formatText("scene.unknownLens", quoted(value[kLens])));

    // The ranges depend on the lens, so the lens has to be settled before the numbers are checked.
    const ScrollBars bars = scrollBars(out.lens);
    struct Number {
        Key key;
        Range range;
        int& target;
    };
    // The targets are references into out.scene, so the loop writes each accepted number straight
    // into the result.
    const Number numbers[] = {{kObjx, bars.poloha, out.scene.objx},
                              {kObjy, bars.velikost, out.scene.objy},
                              {kFx, bars.ohnisko, out.scene.fx}};
    for (const Number& num : numbers) {
        const std::string_view name = keyNames[num.key];
        const std::string_view v = value[num.key];
        const auto parsed = wholeNumber(v);
        if (!parsed) return failure(lineOf[num.key], formatText("scene.notWhole", name, quoted(v)));
        if (!num.range.contains(*parsed))
            return failure(lineOf[num.key],
                           formatText("scene.outOfRange", name, escapedValue(v, shownValueBytes),
                                      num.range.min, num.range.max, lensName(out.lens)));
        num.target = *parsed;
    }

    // An empty value ticks no box, as readList then has nothing to go through.
    std::array<bool, showNames.size()> shown{};
    if (auto wrong = readList(value[kShow], showNames, shown,
                              {"scene.unknownShow", "scene.repeatedShow", "scene.showComma"}))
        return failure(lineOf[kShow], *wrong);
    int* const flags[] = {&out.scene.p1on, &out.scene.p2on, &out.scene.p3on, &out.scene.obrazon,
                          &out.scene.infoon};
    for (std::size_t k = 0; k < shown.size(); ++k)
        *flags[k] = shown[k];

    // parseAids knows no line numbers, so its error gets the key's line here.
    if (lineOf[kAids]) {
        AidsParse aids = parseAids(value[kAids]);
        if (!aids.aids) return failure(lineOf[kAids], aids.error);
        out.aids = *aids.aids;
    }
    if (lineOf[kPredict]) {
        if (value[kPredict] != "1")
            return failure(lineOf[kPredict],
                           formatText("scene.badPredict", quoted(value[kPredict])));
        out.predict = true;
    }
    SceneParse r;
    r.file = out;
    r.comment = comment;
    return r;
}

// Ranges are not checked here: a scene with numbers outside its lens's bars is written as it is,
// and parseScene will refuse it. The comment of a parsed file is not part of SceneFile and so is
// not written back.
std::string writeScene(const SceneFile& f) {
    std::string show;
    const int flags[] = {f.scene.p1on, f.scene.p2on, f.scene.p3on, f.scene.obrazon, f.scene.infoon};
    for (std::size_t k = 0; k < showNames.size(); ++k)
        if (flags[k]) {
            if (!show.empty()) show += ',';
            show += showNames[k];
        }
    // The lowest version that holds the scene: what an older reader still opens.
    const bool aids = f.aids.any();
    // writeLessonLink takes this text apart, so each line after the header must keep the form "key
    // = value" and end with a line break. A prediction without aids is version 3 with no aids
    // line.
    return std::string(header) +
           (f.predict ? " 3"
            : aids    ? " 2"
                      : " 1") +
           "\nlens = " + lensName(f.lens) + "\nobjx = " + std::to_string(f.scene.objx) +
           "\nobjy = " + std::to_string(f.scene.objy) + "\nfx = " + std::to_string(f.scene.fx) +
           "\nshow = " + show + (aids ? "\naids = " + aidsList(f.aids) : std::string()) +
           (f.predict ? "\npredict = 1" : "") + '\n';
}

// aidNames[k] names the member that aidFlags[k] points to. The names are joined without spaces,
// and no aid gives an empty text.
std::string aidsList(const Aids& aids) {
    std::string list;
    for (std::size_t k = 0; k < aidNames.size(); ++k)
        if (aids.*aidFlags[k]) {
            if (!list.empty()) list += ',';
            list += aidNames[k];
        }
    return list;
}

// The reverse of aidsList. An empty list is valid and gives aids that are all off; on a bad item
// there are no aids, only the message.
AidsParse parseAids(std::string_view list) {
    std::array<bool, aidNames.size()> on{};
    if (auto wrong = readList(list, aidNames, on, aidsTexts)) return {std::nullopt, *wrong};
    Aids aids;
    for (std::size_t k = 0; k < on.size(); ++k)
        aids.*aidFlags[k] = on[k];
    return {aids, {}};
}

// The size bar runs against the y axis: objy 157 gives 153. The scene keeps its boxes as ints, the
// controls as bools.
Controls controlsFor(const Scene& s) {
    return {310 - s.objy, s.objx,      s.fx,           s.p1on != 0,
            s.p2on != 0,  s.p3on != 0, s.obrazon != 0, s.infoon != 0};
}

// Only the three positions are set, with the size bar's start turned into the y of the tip; the
// box flags are left to Scene's defaults.
SceneFile startupScene(LensKind lens) {
    const ScrollBars bars = scrollBars(lens);
    SceneFile f;
    f.lens = lens;
    f.scene = {bars.startPoloha, objyFromVelikost(bars.startVelikost), bars.startOhnisko};
    return f;
}

} // namespace core
