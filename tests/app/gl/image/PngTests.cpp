/*
 * Checks that the PNG writer and reader agree with the format, with each other and with the
 * shipped pictures. Most tests encode a small generated picture, then walk its bytes, decode it
 * again or damage it before decoding. The checks on raw bytes rely on the fixed layout at the
 * start of a PNG: an 8-byte signature, then the IHDR chunk with width at byte 16 and height at
 * byte 20. Failing calls must return false or an empty result, and messages are checked for the
 * part that names the cause.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include <zlib.h>

#include "app/gl/image/PngReader.h"
#include "app/gl/image/PngWriter.h"
#include "support/ScratchFolder.h"

namespace Zavrin::Gl {
namespace {

// Builds a picture in which each channel follows its own rule, so swapped axes, swapped channels
// or lost alpha change the bytes. In an 8 x 8 picture the pixel at x = 3, y = 1 is 95, 31, 2, 255;
// pixels on the diagonal get alpha 128.
PixelImage Gradient(int width, int height) {
  PixelImage image;
  image.width = width;
  image.height = height;
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) {
      image.rgba.insert(
          image.rgba.end(),
          {static_cast<std::uint8_t>(x * 255 / width), static_cast<std::uint8_t>(y * 255 / height),
           static_cast<std::uint8_t>((x ^ y) & 0xff), static_cast<std::uint8_t>(x == y ? 128 : 255)});
    }
  }
  return image;
}

// Reads four bytes with the highest first, as PNG stores its numbers. The cast to unsigned char
// comes first because a plain char may be signed, and a byte such as 0x89 would then spread its
// sign over the upper bits. The caller must make sure that at + 3 is inside the string.
std::uint32_t ReadU32(const std::string& bytes, std::size_t at) {
  return (static_cast<std::uint32_t>(static_cast<unsigned char>(bytes[at])) << 24) |
         (static_cast<std::uint32_t>(static_cast<unsigned char>(bytes[at + 1])) << 16) |
         (static_cast<std::uint32_t>(static_cast<unsigned char>(bytes[at + 2])) << 8) |
         static_cast<std::uint32_t>(static_cast<unsigned char>(bytes[at + 3]));
}

TEST(Png, EncodedFileHasTheSignatureAndChunksWithTheirChecksums) {
  const std::string png = PngWriter::Encode(Gradient(33, 7));
  ASSERT_GT(png.size(), 8u);
  EXPECT_EQ(png.substr(0, 8), std::string("\x89PNG\r\n\x1a\n", 8));
  std::vector<std::string> types;
  std::size_t at = 8;
  // Besides its data a chunk takes 12 bytes: 4 for the length, 4 for the type and 4 for the
  // checksum.
  while (at + 12 <= png.size()) {
    const std::uint32_t length = ReadU32(png, at);
    // Must come before the reads below: a wrong length would otherwise send them past the end of
    // the string.
    ASSERT_LE(at + 12 + length, png.size());
    types.push_back(png.substr(at + 4, 4));
    // The checksum covers the type and the data but not the length field, hence the start at + 4
    // and the size length + 4.
    const auto* typeAndData = reinterpret_cast<const Bytef*>(png.data() + at + 4);
    EXPECT_EQ(ReadU32(png, at + 8 + length), crc32(0L, typeAndData, length + 4)) << types.back();
    if (types.back() == "IHDR") {
      EXPECT_EQ(ReadU32(png, at + 8), 33u);
      EXPECT_EQ(ReadU32(png, at + 12), 7u);
    }
    at += 12 + length;
  }
  // Fewer than 12 leftover bytes would end the loop quietly; this catches them.
  EXPECT_EQ(at, png.size());
  EXPECT_EQ(types, (std::vector<std::string>{"IHDR", "IDAT", "IEND"}));
}

TEST(Png, TheReaderReadsBackEveryPixelWritten) {
  // Width and height differ so that a reader that swaps them is caught.
  const PixelImage original = Gradient(64, 48);
  Testing::ScratchFolder folder("zavrin-png");
  std::string error;
  ASSERT_TRUE(PngWriter::WriteFile(original, folder / "shot.png", &error)) << error;
  PixelImage read;
  ASSERT_TRUE(PngReader::Decode(folder.Read("shot.png"), read, &error)) << error;
  EXPECT_EQ(read.width, 64);
  EXPECT_EQ(read.height, 48);
  EXPECT_EQ(read.rgba, original.rgba);
}

TEST(Png, FailuresSayWhat) {
  std::string error;
  PixelImage image;
  EXPECT_FALSE(PngReader::Decode("GIF89a not a png", image, &error));
  EXPECT_NE(error.find("not a readable PNG"), std::string::npos) << error;
  EXPECT_TRUE(image.Empty());

  const std::string png = PngWriter::Encode(Gradient(8, 8));
  // The first half still holds the signature, so the reader has to notice the missing rest rather
  // than a wrong file type.
  EXPECT_FALSE(PngReader::Decode(std::string_view(png).substr(0, png.size() / 2), image, &error));
  EXPECT_FALSE(error.empty());

  EXPECT_TRUE(PngWriter::Encode(PixelImage{}).empty());
  Testing::ScratchFolder folder("zavrin-png");
  // The writer does not create the absent parent folder; it fails and names the path.
  EXPECT_FALSE(PngWriter::WriteFile(Gradient(4, 4), folder / "missing" / "shot.png", &error));
  EXPECT_NE(error.find("missing"), std::string::npos) << error;
  EXPECT_FALSE(PngWriter::WriteFile(PixelImage{}, folder / "empty.png", &error));
  EXPECT_NE(error.find("0 x 0"), std::string::npos) << error;
}

// A screenshot is written as every file of the game: a link planted at the name it used to stage
// the picture under is not followed, and a link at the picture's own path is refused and kept.
TEST(Png, AScreenshotNeverWritesThroughALink) {
  Testing::ScratchFolder folder("zavrin-png");
  folder.Write("outside/victim.txt", "not the game's");
  std::filesystem::create_symlink(folder / "outside" / "victim.txt", folder / "shot.png.part");
  std::string error;
  ASSERT_TRUE(PngWriter::WriteFile(Gradient(4, 4), folder / "shot.png", &error)) << error;
  EXPECT_EQ(folder.Read("outside/victim.txt"), "not the game's");
  // symlink_status looks at the path itself, whereas a plain is_regular_file would follow a link
  // and accept it.
  EXPECT_TRUE(std::filesystem::is_regular_file(std::filesystem::symlink_status(folder / "shot.png")));

  std::filesystem::create_symlink(folder / "outside" / "victim.txt", folder / "linked.png");
  EXPECT_FALSE(PngWriter::WriteFile(Gradient(4, 4), folder / "linked.png", &error));
  EXPECT_NE(error.find("is a link"), std::string::npos) << error;
  EXPECT_TRUE(std::filesystem::is_symlink(folder / "linked.png"));
  EXPECT_EQ(folder.Read("outside/victim.txt"), "not the game's");
}

// The reader is the browser's too: every picture the game ships must come out whole.
TEST(Png, EveryShippedPictureReadsAtTheSizeItsHeaderGives) {
  int pictures = 0;
  const std::filesystem::path assets = std::filesystem::path(ZAVRIN_SOURCE_DIR) / "Assets";
  for (const auto& entry : std::filesystem::recursive_directory_iterator(assets)) {
    if (entry.path().extension() != ".png") continue;
    std::ifstream in(entry.path(), std::ios::binary);
    std::ostringstream bytes;
    bytes << in.rdbuf();
    const std::string png = bytes.str();
    // ReadU32 at byte 20 reads up to byte 23, so the file needs at least 24 bytes.
    ASSERT_GT(png.size(), 24u) << entry.path();
    PixelImage image;
    std::string error;
    ASSERT_TRUE(PngReader::Decode(png, image, &error)) << entry.path() << ": " << error;
    EXPECT_EQ(static_cast<std::uint32_t>(image.width), ReadU32(png, 16)) << entry.path();
    EXPECT_EQ(static_cast<std::uint32_t>(image.height), ReadU32(png, 20)) << entry.path();
    EXPECT_EQ(image.rgba.size(), static_cast<std::size_t>(image.width) * image.height * 4) << entry.path();
    ++pictures;
  }
  // Without this the test would pass when the walk finds no picture at all.
  EXPECT_GT(pictures, 0);
}

// A header may claim any size; one far beyond any texture is refused before its pixels are made.
TEST(Png, AHeaderClaimingAGiantPictureIsRefused) {
  std::string png = PngWriter::Encode(Gradient(4, 4));
  // The signature's 8 bytes and the IHDR chunk's 25 end at byte 33, so the edits below stay inside
  // the string.
  ASSERT_GT(png.size(), 33u);
  for (int i = 0; i < 4; ++i)
    png[16 + i] = png[20 + i] = static_cast<char>(i == 1 ? 0x01 : 0x00);  // 65536 x 65536
  // The checksum is made anew over the 4 type bytes and 13 data bytes from byte 12. With the old
  // one the reader could refuse the file for a bad checksum, and the claimed size would go
  // untested.
  const std::uint32_t crc =
      static_cast<std::uint32_t>(crc32(0L, reinterpret_cast<const Bytef*>(png.data() + 12), 17));
  // The checksum follows at 12 + 17 = 29, highest byte first: the shifts are 24, 16, 8 and 0.
  for (int i = 0; i < 4; ++i) png[29 + i] = static_cast<char>((crc >> (24 - 8 * i)) & 0xff);
  PixelImage image;
  std::string error;
  EXPECT_FALSE(PngReader::Decode(png, image, &error));
  EXPECT_FALSE(error.empty());
  EXPECT_TRUE(image.Empty());
}

}  // namespace
}  // namespace Zavrin::Gl
