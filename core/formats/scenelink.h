#pragma once

#include "core/formats/scenefile.h"

#include <optional>
#include <string>
#include <string_view>

namespace core {

// A scene in a link's fragment, as a lesson shares it:
//
//   lens=diverging&objx=300&objy=155&fx=400&show=p1,p2,p3,obraz,info
//
// The keys and values of a scene file, joined by "&"; each key at most once, any left out takes
// the lens's start-up value (lens: converging, show: none). Values may be percent-encoded.
struct SceneLinkParse {
    // Nothing and no error for an empty fragment.
    std::optional<SceneFile> file;
    // One Czech line saying what is wrong, when the fragment is not a good scene.
    std::string error;
};

// A longer fragment (after its "#") is refused before it is read.
inline constexpr std::size_t sceneLinkMaxBytes = 1024;

SceneLinkParse parseSceneLink(std::string_view fragment);
std::string writeSceneLink(const SceneFile& file);

} // namespace core
