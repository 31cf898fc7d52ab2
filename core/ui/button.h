#pragma once

namespace core {

// The kinds of bitmap button: a custom one, and Cancel/Abort with a red cross and a result.
enum class ButtonKind { Custom, Cancel, Abort };

} // namespace core
