#pragma once

#include "core/formats/scenefile.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace core {

// A scene in a link's fragment, as a lesson shares it:
//
//   lens=diverging&objx=300&objy=155&fx=400&show=p1,p2,p3,obraz,info&aids=2f,scale&zoom=150&lang=en
//
// The keys and values of a scene file, joined by "&"; each key at most once, any left out takes
// the lens's start-up value (lens: converging, show and aids: none). Values may be percent-encoded.
// `zoom` (percent, one of linkZoomSteps) is the page's alone: how large it shows the window;
// it is no part of the scene, and vireska-render and the desktop program ignore it. `lang` (one
// of languageCodes()) is the page's too: the language it speaks; no part of the scene either.
// `predict=1` is the scene file's predict: the scene is a prediction, its image hidden.
// `challenge` (a seed, 0 to 4294967295) starts a practice series drawn from that seed, so that
// every pupil opening the link gets the same tasks. A series under way adds `task` (the task on,
// 1 to challengeLength) and `answers` (one 0 or 1 per task checked, in order, 1 for right: one
// fewer than `task`, or as many once the task on has been checked), so that the link takes a
// pupil back to where they were:
//
//   challenge=2027&task=3&answers=10
//
// `task` goes only with `challenge`, and `answers` only with `task`.

// A practice series as a link carries it. The class's link has task 1 and no answers.
struct LinkSeries {
    std::uint32_t seed = 0;
    int task = 1;        // the task on, 1 to challengeLength
    std::string answers; // '1' right, '0' wrong, one per task checked, in order
    friend bool operator==(const LinkSeries&, const LinkSeries&) = default;
};

struct SceneLinkParse {
    // Nothing and no error for an empty fragment.
    std::optional<SceneFile> file;
    // One Czech line saying what is wrong, when the fragment is not a good scene.
    std::string error;
    // The link's zoom in percent, 0 when it has none.
    int zoom = 0;
    // The link's language code, empty when it has none.
    std::string lang;
    // Whether the scene is a prediction (`predict=1`); the file's predict says the same.
    bool predict = false;
    // A practice series to start (`challenge`, its seed), when the link asks for one.
    std::optional<std::uint32_t> challenge;
    // The same series with where it stands: task 1 and no answers when the link says only
    // `challenge`.
    std::optional<LinkSeries> series;
};

// What a lesson link holds: a scene, the page's zoom (0 for none) and language (empty for
// none), whether the scene is a prediction and a practice series under way.
struct LessonLink {
    SceneFile file;
    int zoom = 0;
    std::string lang;
    bool predict = false; // also written when the file's predict is on
    std::optional<LinkSeries> series;
    friend bool operator==(const LessonLink&, const LessonLink&) = default;
};

// The zooms a link may ask for: the desktop window's steps.
inline constexpr int linkZoomSteps[] = {100, 125, 150, 200, 250, 300};

// A longer fragment (after its "#") is refused before it is read.
inline constexpr std::size_t sceneLinkMaxBytes = 1024;

SceneLinkParse parseSceneLink(std::string_view fragment);
// The scene's keys, then a zoom other than 0, a language code other than empty, predict=1 and
// the series, in that order; a series at task 1 with no answers is its seed alone.
std::string writeLessonLink(const LessonLink& link);
// A lesson link of the scene, with a zoom and a language when given.
std::string writeSceneLink(const SceneFile& file, int zoom = 0, std::string_view lang = {});

} // namespace core
