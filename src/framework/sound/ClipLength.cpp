#include "framework/sound/ClipLength.h"

#include <cstdint>
#include <cstring>

namespace Framework {
namespace {

std::uint64_t ReadLittleEndian(std::string_view bytes, std::size_t at, int size) {
  std::uint64_t value = 0;
  for (int i = size - 1; i >= 0; --i)
    value = value << 8 | static_cast<unsigned char>(bytes[at + static_cast<std::size_t>(i)]);
  return value;
}

std::optional<float> WaveLength(std::string_view bytes) {
  std::uint64_t byteRate = 0;
  // Chunks after "RIFF" <size> "WAVE": an id, a little-endian size and the body (padded to even).
  for (std::size_t at = 12; at + 8 <= bytes.size();) {
    const std::string_view id = bytes.substr(at, 4);
    const std::uint64_t size = ReadLittleEndian(bytes, at + 4, 4);
    const std::size_t body = at + 8;
    if (id == "fmt " && size >= 12 && body + 12 <= bytes.size())
      byteRate = ReadLittleEndian(bytes, body + 8, 4);
    if (id == "data") {
      if (byteRate == 0) return std::nullopt;
      const std::uint64_t present = bytes.size() - body;
      return static_cast<float>(static_cast<double>(size < present ? size : present) /
                                static_cast<double>(byteRate));
    }
    at = body + static_cast<std::size_t>(size) + (size & 1u);
    if (at < body) break;  // a size that wraps around
  }
  return std::nullopt;
}

std::optional<float> VorbisLength(std::string_view bytes) {
  // The identification header: packet type 1, "vorbis", version (4), channels (1), rate (4).
  const std::size_t header = bytes.find("\x01vorbis");
  if (header == std::string_view::npos || header + 16 > bytes.size()) return std::nullopt;
  const std::uint64_t rate = ReadLittleEndian(bytes, header + 12, 4);
  if (rate == 0) return std::nullopt;
  // The last page's granule position counts the samples of the whole stream.
  const std::size_t last = bytes.rfind("OggS");
  if (last == std::string_view::npos || last + 14 > bytes.size()) return std::nullopt;
  const std::uint64_t samples = ReadLittleEndian(bytes, last + 6, 8);
  if (samples == ~std::uint64_t{0}) return std::nullopt;  // a page where no packet ends
  return static_cast<float>(static_cast<double>(samples) / static_cast<double>(rate));
}

}  // namespace

std::optional<float> ReadClipLength(std::string_view bytes) {
  if (bytes.size() >= 12 && bytes.substr(0, 4) == "RIFF" && bytes.substr(8, 4) == "WAVE")
    return WaveLength(bytes);
  if (bytes.size() >= 4 && bytes.substr(0, 4) == "OggS") return VorbisLength(bytes);
  return std::nullopt;
}

}  // namespace Framework
