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
// `challenge` (a seed, 0 to 4294967295) starts a practice series drawn from that seed, so that
// every pupil opening the link gets the same tasks.
struct SceneLinkParse {
    // Nothing and no error for an empty fragment.
    std::optional<SceneFile> file;
    // One Czech line saying what is wrong, when the fragment is not a good scene.
    std::string error;
    // The link's zoom in percent, 0 when it has none.
    int zoom = 0;
    // The link's language code, empty when it has none.
    std::string lang;
    // A practice series to start (`challenge`, its seed), when the link asks for one.
    std::optional<std::uint32_t> challenge;
};

// The zooms a link may ask for: the desktop window's steps.
inline constexpr int linkZoomSteps[] = {100, 125, 150, 200, 250, 300};

// A longer fragment (after its "#") is refused before it is read.
inline constexpr std::size_t sceneLinkMaxBytes = 1024;

SceneLinkParse parseSceneLink(std::string_view fragment);
// A zoom other than 0 and a language code other than empty follow the scene, in that order.
std::string writeSceneLink(const SceneFile& file, int zoom = 0, std::string_view lang = {});

} // namespace core
