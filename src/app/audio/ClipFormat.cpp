#include "app/audio/ClipFormat.h"

namespace Zavrin::App {

ClipFormat SniffClipFormat(std::string_view bytes) {
  if (bytes.size() >= 12 && bytes.substr(0, 4) == "RIFF" && bytes.substr(8, 4) == "WAVE")
    return ClipFormat::Wav;
  if (bytes.starts_with("OggS")) return ClipFormat::Ogg;
  if (bytes.starts_with("ID3")) return ClipFormat::Mp3;
  // An MPEG audio frame starts with eleven set bits (the frame sync) and a layer other than 0.
  if (bytes.size() >= 2) {
    const auto first = static_cast<unsigned char>(bytes[0]);
    const auto second = static_cast<unsigned char>(bytes[1]);
    if (first == 0xff && (second & 0xe0) == 0xe0 && (second & 0x06) != 0) return ClipFormat::Mp3;
  }
  return ClipFormat::Unknown;
}

}  // namespace Zavrin::App
