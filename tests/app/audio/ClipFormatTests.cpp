/*
 * Checks that an audio clip's kind is told from its leading bytes, first on short handmade
 * signatures and then on the audio files under the Assets folder. The first test pins the edge
 * cases, such as cut-short or foreign data; the second takes each file's extension as the expected
 * answer.
 */
#include "app/audio/ClipFormat.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

namespace Zavrin::App {
namespace {

using namespace std::string_literals;

TEST(ClipFormat, SignaturesTellTheKindsApart) {
  struct Case {
    std::string bytes;
    ClipFormat format;
  };
  // The s suffix makes std::string literals that keep their full length. Built from plain
  // literals, the strings would end at the first NUL, and the WAV case would shrink to five bytes.
  const Case cases[] = {
      {"RIFF\x24\0\0\0WAVEfmt "s, ClipFormat::Wav},
      {"RIFF\x24\0\0\0AVI LIST"s, ClipFormat::Unknown},  // RIFF, but a video
      {"RIFF"s, ClipFormat::Unknown},                    // cut short
      {"OggS\0\x02"s, ClipFormat::Ogg},
      {"ID3\x04\0\0"s, ClipFormat::Mp3},
      {"\xff\xfb\x90\x64"s, ClipFormat::Mp3},      // MPEG-1 layer III frame
      {"\xff\xe0\x00\x00"s, ClipFormat::Unknown},  // frame sync, but layer 0 is reserved
      {"\xff"s, ClipFormat::Unknown},
      {""s, ClipFormat::Unknown},
      {"GIF89a"s, ClipFormat::Unknown},
  };
  for (const Case& c : cases) EXPECT_EQ(SniffClipFormat(c.bytes), c.format) << c.bytes.size() << " bytes";
}

TEST(ClipFormat, EveryShippedClipIsRecognised) {
  int clips = 0;
  for (const auto& entry :
       std::filesystem::recursive_directory_iterator(std::filesystem::path(ZAVRIN_SOURCE_DIR) / "Assets")) {
    const std::string extension = entry.path().extension().string();
    // The comparison is case-sensitive, so a file ending in ".WAV" is passed over and not counted.
    if (extension != ".wav" && extension != ".ogg" && extension != ".mp3") continue;
    // A file that can't be opened yields no bytes, which sniff as Unknown, so it fails the check
    // below.
    std::ifstream in(entry.path(), std::ios::binary);
    std::ostringstream bytes;
    bytes << in.rdbuf();
    const ClipFormat expected = extension == ".wav"   ? ClipFormat::Wav
                                : extension == ".ogg" ? ClipFormat::Ogg
                                                      : ClipFormat::Mp3;
    EXPECT_EQ(SniffClipFormat(bytes.str()), expected) << entry.path();
    ++clips;
  }
  // Without this, a folder holding no clips would pass with nothing checked.
  EXPECT_GT(clips, 0);
}

}  // namespace
}  // namespace Zavrin::App
