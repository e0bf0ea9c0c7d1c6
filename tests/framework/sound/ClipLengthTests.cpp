// Clip lengths read from the headers of the game's own audio files, and bytes that do not
// hold together giving none instead of a wrong length or a read past the end.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "framework/sound/ClipLength.h"
#include "framework/sound/NullAudioBackend.h"

namespace Framework {
namespace {

// A file that can not be opened gives an empty string, not an error, so a caller that needs the
// content has to check for that.
std::string ReadShipped(const char* relative) {
  std::ifstream in(std::filesystem::path(ZAVRIN_SOURCE_DIR) / "Assets/GameMain" / relative, std::ios::binary);
  std::ostringstream bytes;
  bytes << in.rdbuf();
  return bytes.str();
}

TEST(ClipLength, IsReadFromOggVorbisAndWaveHeaders) {
  struct Case {
    const char* file;
    float seconds;
  };
  for (const Case& c : {Case{"Sounds/Strike.ogg", 0.18f}, Case{"Sounds/Death.ogg", 0.9f},
                        Case{"UI/UISounds/LevelUp.ogg", 0.6f}, Case{"Sounds/Skill.wav", 0.4f}}) {
    const std::string bytes = ReadShipped(c.file);
    ASSERT_FALSE(bytes.empty()) << c.file;
    const std::optional<float> length = ReadClipLength(bytes);
    ASSERT_TRUE(length.has_value()) << c.file;
    EXPECT_NEAR(*length, c.seconds, 0.01f) << c.file;
  }
}

TEST(ClipLength, OtherOrBrokenBytesHaveNone) {
  const std::string wave = ReadShipped("Sounds/Skill.wav");
  const std::string ogg = ReadShipped("Sounds/Strike.ogg");
  EXPECT_FALSE(ReadClipLength(ReadShipped("Music/MenuBgm.mp3")).has_value()) << "mp3 is not read";
  EXPECT_FALSE(ReadClipLength("").has_value());
  EXPECT_FALSE(ReadClipLength("RIFF").has_value());
  // Twenty bytes hold the 12-byte RIFF header and one 8-byte chunk header, so the cut comes before
  // the content of the first chunk.
  EXPECT_FALSE(ReadClipLength(wave.substr(0, 20)).has_value()) << "no data chunk";
  // An Ogg page header takes 27 bytes plus its segment table, which leaves at most two bytes of
  // the Vorbis identification packet.
  EXPECT_FALSE(ReadClipLength(ogg.substr(0, 30)).has_value()) << "cut inside the identification header";
  // Every cut of the files is read without going past its end (the sanitizers watch).
  for (std::size_t cut = 0; cut < wave.size(); cut += 7) (void)ReadClipLength(wave.substr(0, cut));
  for (std::size_t cut = 0; cut < ogg.size(); cut += 5) (void)ReadClipLength(ogg.substr(0, cut));
}

TEST(NullAudioBackend, AVoiceOfAClipWithReadableHeadersEndsAfterItsLength) {
  NullAudioBackend audio;
  // No length is set by hand here, so the end of the voice has to come from the clip's own bytes.
  ASSERT_TRUE(audio.LoadClip("Strike.ogg", ReadShipped("Sounds/Strike.ogg"), nullptr));
  const int voice = audio.PlayVoice("Strike.ogg", {});
  // The first 0.1 s leaves the 0.18 s clip playing; the second makes 0.2 s and passes its end.
  audio.Update(0.1f);
  EXPECT_TRUE(audio.IsVoicePlaying(voice));
  audio.Update(0.1f);
  EXPECT_FALSE(audio.IsVoicePlaying(voice));
}

TEST(NullAudioBackend, ALongRunKeepsItsRecordsBounded) {
  NullAudioBackend audio;
  // The length is given by hand because the clip's content, "bytes", has no audio header to read
  // one from.
  audio.SetClipLength("a", 0.01f);
  ASSERT_TRUE(audio.LoadClip("a", "bytes", nullptr));
  int last = 0;
  for (int i = 0; i < 5000; ++i) {
    last = audio.PlayVoice("a", {});
    // Each step of 0.02 s outlasts the 0.01 s clip, so the 5000 voices end one after another
    // instead of piling up as playing.
    audio.Update(0.02f);
  }
  EXPECT_LE(audio.Calls().size(), NullAudioBackend::MaxRecordedCalls);
  EXPECT_EQ(audio.Calls().back().voiceId, last) << "the latest calls are the ones kept";
  EXPECT_LE(audio.PlayingVoiceIds().size() + 0u, NullAudioBackend::MaxKeptVoices);
  EXPECT_NE(audio.FindVoice(last), nullptr);
}

}  // namespace
}  // namespace Framework
