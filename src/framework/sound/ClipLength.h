#pragma once

#include <optional>
#include <string_view>

namespace Framework {

/// Seconds of sound in an encoded clip, read from its headers without decoding: RIFF/WAVE
/// (PCM data size over the byte rate) and Ogg Vorbis (the last page's sample position over
/// the sample rate). nullopt for other formats and for bytes that do not hold together. The
/// headless backend uses it so that its voices end, and come free, as a device's would.
std::optional<float> ReadClipLength(std::string_view bytes);

}  // namespace Framework
