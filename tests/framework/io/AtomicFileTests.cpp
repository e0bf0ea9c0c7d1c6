/*
 * Checks how files are written and read when the path or the folder is hostile. The parameterized
 * tests run over a shared list of paths that must be refused, and compare the folder before and
 * after the attempt. The plain tests cover reading special or oversized files and saving beside
 * planted links. Failures come back as a result with a message, whose wording is checked too.
 */
#include "framework/io/AtomicFile.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <string>

#include "framework/io/FileIo.h"
#include "framework/io/HostilePaths.h"
#include "support/ScratchFolder.h"

namespace Framework {
namespace {

namespace fs = std::filesystem;
using Testing::HostilePath;

// Each run gets a fixture of its own, so every hostile path is built in a fresh scratch folder.
class AtomicWriteOfAHostilePath : public ::testing::TestWithParam<HostilePath> {
 protected:
  ::Testing::ScratchFolder m_Folder{"zavrin-atomic"};
};

TEST_P(AtomicWriteOfAHostilePath, IsRefusedAndTouchesNothing) {
  const std::optional<std::string> path = GetParam().make(m_Folder.Path());
  if (!path) GTEST_SKIP() << "this machine can not make a " << GetParam().name;
  // Taken after the hostile path is made, so the comparison shows only what the write itself
  // changed.
  const std::string before = Testing::TreePrint(m_Folder.Path());

  const AtomicFile::Result result = AtomicFile::Write(FileIo::System(), *path, "{}\n");
  EXPECT_FALSE(result.Ok());
  EXPECT_NE(result.message.find("writing '" + *path + "' was refused: "), std::string::npos)
      << result.message;
  EXPECT_NE(result.message.find(GetParam().reason), std::string::npos) << result.message;
  EXPECT_EQ(Testing::TreePrint(m_Folder.Path()), before);
}

TEST_P(AtomicWriteOfAHostilePath, IsToldApartByTheOneCheckOfEveryWriter) {
  const std::optional<std::string> path = GetParam().make(m_Folder.Path());
  if (!path) GTEST_SKIP() << "this machine can not make a " << GetParam().name;
  // Starts at zero so that a nonzero value afterwards proves the check filled it in beside the
  // reason it returns.
  int error = 0;
  EXPECT_NE(AtomicFile::NotAFile(FileIo::System(), *path, error).find(GetParam().reason), std::string::npos);
  EXPECT_NE(error, 0);
}

// The generator names each run after its path; GoogleTest needs these names to be unique and
// limited to letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(Paths, AtomicWriteOfAHostilePath, ::testing::ValuesIn(Testing::HostilePaths()),
                         [](const auto& info) { return std::string(info.param.name); });

// Reading never blocks on a FIFO nor runs away with a device, and a file over the bound is
// refused before it is read into memory.
TEST(AtomicRead, OnlyRegularFilesWithinTheBoundAreRead) {
  ::Testing::ScratchFolder folder{"zavrin-atomic"};
  const std::string fifo = (folder / "fifo").string();
  // Nobody writes to this FIFO, so an ordinary blocking open for reading would hang the test here.
  ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
  folder.Write("large.json", std::string(2048, ' '));
  const std::string large = (folder / "large.json").string();
  struct Case {
    std::string path;
    std::size_t bound;
    int error;
    const char* reason;
  };
  const Case cases[] = {
      {fifo, AtomicFile::DefaultMaxBytes, EINVAL, "it is a device, FIFO or socket, not a regular file"},
      {"/dev/zero", AtomicFile::DefaultMaxBytes, EINVAL,
       "it is a device, FIFO or socket, not a regular file"},
      {folder.Path().string(), AtomicFile::DefaultMaxBytes, EISDIR, "it is a folder, not a file"},
      {large, 1024, EFBIG, "it holds more than 1024 bytes"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.path);
    // Filled beforehand to show that a failed read empties the output instead of leaving old
    // content for the caller to use.
    std::string text = "stale";
    const AtomicFile::Result result = AtomicFile::Read(FileIo::System(), c.path, text, c.bound);
    EXPECT_EQ(result.error, c.error);
    EXPECT_EQ(result.message, "reading '" + c.path + "' failed: " + c.reason);
    EXPECT_TRUE(text.empty());
  }
  std::string text;
  // The bound is inclusive: the same 2048 bytes that were refused at 1024 are read in full at
  // exactly 2048.
  EXPECT_TRUE(AtomicFile::Read(FileIo::System(), large, text, 2048).Ok());
  EXPECT_EQ(text.size(), 2048u);
}

// Anyone who may write into the folder could plant links under the names a save stages its
// file in; none of them is followed, and the new file is the owner's alone.
TEST(AtomicWrite, PlantedLinksAtTemporaryNamesAreNeverFollowed) {
  ::Testing::ScratchFolder folder{"zavrin-atomic"};
  const fs::path victim = Testing::Victim(folder.Path());
  const std::string path = (folder / "settings.json").string();
  fs::create_symlink(victim, path + ".tmp");  // the single name older versions used
  // Takes eight names of the form prefix, process id, dash, counter; process 4321 would find
  // 4321-0 to 4321-7 occupied. The write must still succeed, without changing the victim's text.
  for (int n = 0; n < 8; ++n)
    fs::create_symlink(victim,
                       AtomicFile::TempPrefix(path) + std::to_string(::getpid()) + "-" + std::to_string(n));

  ASSERT_TRUE(AtomicFile::Write(FileIo::System(), path, "{\"a\": 1}\n").Ok());
  EXPECT_EQ(Testing::ReadAll(victim), Testing::VictimText);
  EXPECT_EQ(folder.Read("settings.json"), "{\"a\": 1}\n");
  struct stat info;
  // lstat does not follow a link, so this shows that the saved path is itself a regular file; stat
  // would describe a link's target.
  ASSERT_EQ(::lstat(path.c_str(), &info), 0);
  EXPECT_TRUE(S_ISREG(info.st_mode));
  EXPECT_EQ(info.st_mode & 0777, 0600u);
}

}  // namespace
}  // namespace Framework
