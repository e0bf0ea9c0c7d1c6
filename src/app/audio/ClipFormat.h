#pragma once

#include <string_view>

namespace Zavrin::App {

/// The audio file kinds the game ships, told apart by their first bytes.
enum class ClipFormat { Unknown, Wav, Ogg, Mp3 };

/// What a clip file holds, from its signature: a RIFF/WAVE header, an Ogg page, an ID3 tag or
/// an MPEG audio frame. A browser decodes clips later and out of line, so this is what lets a
/// load fail at once for bytes that are no clip at all, as the desktop's decoder does.
ClipFormat SniffClipFormat(std::string_view bytes);

}  // namespace Zavrin::App
