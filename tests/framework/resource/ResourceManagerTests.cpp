/*
 * Exercises ResourceManager against real files in a scratch tree: which paths it reads or refuses,
 * how it picks variants, and how and when it reports results. LoadAsset and InitResources only
 * register a request; a later Update does the work and calls back, so the tests check that nothing
 * has happened before Update and then look at what it delivered. ReadText answers at once and is
 * used where timing does not matter. Outcomes are gathered in an Outcome filled by the callbacks
 * of Record, and failures of the file calls are injected through FaultyFileIo or the read fault
 * hook.
 */
#include <gtest/gtest.h>

#include <cerrno>
#include <filesystem>
#include <string>
#include <vector>

#include "framework/io/FaultyFileIo.h"
#include "framework/log/Log.h"
#include "framework/resource/ResourceInitCompleteEventArgs.h"
#include "framework/resource/ResourceManager.h"
#include "framework/resource/ScratchAssets.h"
#include "support/ScratchFolder.h"

namespace Framework {
namespace {

namespace fs = std::filesystem;

// A scratch tree: <tmp>/Assets is the root, <tmp>/outside.txt lies beside it.
class ResourceFixture : public ::testing::Test {
 protected:
  // The two links differ in their targets alone: escape.txt sits inside the root but leads out of
  // it, which the spelling of the path does not show, while inside.txt leads to another file under
  // the root.
  void SetUp() override {
    m_Scratch.Write("Assets/GameMain/DataTables/Entity.txt", "base");
    m_Scratch.Write("Assets/GameMain/DataTables/Entity.zh-cn.txt", "chinese");
    m_Scratch.Write("Assets/GameMain/Readme", "plain");
    m_Scratch.Write("outside.txt", "secret");
    fs::create_symlink(m_Temp / "outside.txt", m_Root / "GameMain/escape.txt");
    fs::create_symlink(m_Root / "GameMain/DataTables/Entity.txt", m_Root / "GameMain/inside.txt");
  }

  // What the callbacks of one load reported. The counters tell a callback that ran twice from one
  // that ran once. The status starts as NotExist, so a test expecting that value must also check
  // failures; the negative duration marks a load that has not succeeded.
  struct Outcome {
    int successes = 0;
    int failures = 0;
    std::string path;
    std::string data;
    LoadResourceStatus status = LoadResourceStatus::NotExist;
    std::string message;
    void* userData = nullptr;
    float duration = -1.0f;
  };
  // The callbacks hold a reference to `o`, so the Outcome has to outlive the Update that completes
  // the load.
  static LoadAssetCallbacks Record(Outcome& o) {
    return LoadAssetCallbacks{
        [&o](const std::string& path, const std::string& data, float duration, void* userData) {
          ++o.successes, o.path = path, o.data = data, o.duration = duration, o.userData = userData;
        },
        [&o](const std::string& path, LoadResourceStatus status, const std::string& message, void* userData) {
          ++o.failures, o.path = path, o.status = status, o.message = message, o.userData = userData;
        }};
  }

  ::Testing::ScratchFolder m_Scratch{"zavrin-res"};
  // Both paths derive from m_Scratch and are initialised in declaration order, so they must stay
  // below it, and m_Root below m_Temp.
  const fs::path& m_Temp = m_Scratch.Path();
  const fs::path m_Root = m_Temp / "Assets";
};

TEST_F(ResourceFixture, LoadCompletesOnALaterFrameWithItsUserData) {
  ResourceManager resources(m_Root);
  Outcome o;
  int marker = 0;
  resources.LoadAsset("Assets/GameMain/DataTables/Entity.txt", Record(o), &marker);
  EXPECT_EQ(o.successes + o.failures, 0) << "never inside the request";
  // The two arguments differ on purpose: the duration checked below is 0.25, the second one, so
  // the reported load time follows that and not the 0.016 of the first.
  resources.Update(0.016f, 0.25f);
  EXPECT_EQ(o.successes, 1);
  EXPECT_EQ(o.path, "Assets/GameMain/DataTables/Entity.txt");
  EXPECT_EQ(o.data, "base");
  EXPECT_EQ(o.userData, &marker);
  EXPECT_FLOAT_EQ(o.duration, 0.25f);
  // A second Update with nothing pending shows that a finished load has left the queue and is not
  // reported again.
  resources.Update(0.016f, 0.25f);
  EXPECT_EQ(o.successes, 1) << "exactly once";
  EXPECT_EQ(resources.PendingCount(), 0u);
}

TEST_F(ResourceFixture, LoadStartedByACallbackWaitsForTheNextFrame) {
  ResourceManager resources(m_Root);
  Outcome first, second;
  // The success callback calls back into the manager while Update is still delivering. The new
  // request must neither disturb that pass nor be completed by it, or a callback that always
  // starts another load could keep one Update running forever.
  resources.LoadAsset("GameMain/Readme", LoadAssetCallbacks{[&](auto&&...) {
                                                              ++first.successes;
                                                              resources.LoadAsset("GameMain/Readme",
                                                                                  Record(second));
                                                            },
                                                            {}});
  resources.Update(0.0f, 0.1f);
  EXPECT_EQ(first.successes, 1);
  EXPECT_EQ(second.successes, 0);
  resources.Update(0.0f, 0.1f);
  EXPECT_EQ(second.successes, 1);
  EXPECT_EQ(second.data, "plain");
}

// With a frame clock set, counting Updates is not enough: the request remembers its frame, here 5,
// and the Update of frame 5 passes it over. It completes in the Update that runs once frameCount
// is 6.
TEST_F(ResourceFixture, WithAFrameClockARequestNeverCompletesInItsOwnFrame) {
  ResourceManager resources(m_Root);
  Engine::Time time;
  resources.SetFrameClock(&time);
  time.frameCount = 5;
  Outcome o;
  resources.LoadAsset("GameMain/Readme", Record(o));  // e.g. from a physics callback, before the update
  resources.Update(0.0f, 0.0f);
  EXPECT_EQ(o.successes, 0);
  time.frameCount = 6;
  resources.Update(0.0f, 0.0f);
  EXPECT_EQ(o.successes, 1);
}

TEST_F(ResourceFixture, MissingFileFailsLaterWithUserData) {
  ResourceManager resources(m_Root);
  Outcome o;
  int marker = 0;
  resources.LoadAsset("GameMain/DataTables/Nope.txt", Record(o), &marker);
  EXPECT_EQ(o.failures, 0);
  resources.Update(0.0f, 0.0f);
  // The count is asserted before the status is looked at, since NotExist is also the value an
  // untouched Outcome holds.
  ASSERT_EQ(o.failures, 1);
  EXPECT_EQ(o.successes, 0);
  EXPECT_EQ(o.status, LoadResourceStatus::NotExist);
  EXPECT_EQ(o.userData, &marker);
  EXPECT_NE(o.message.find("'GameMain/DataTables/Nope.txt' does not exist"), std::string::npos) << o.message;
  EXPECT_EQ(LoadResourceStatusName(o.status), "NotExist");
}

// One path the manager must refuse, with a fragment of the expected error; the default reason fits
// the paths that leave the root, so only the empty path names its own.
struct RefusalCase {
  const char* name;
  std::string path;  // "{tmp}" is replaced by the scratch folder
  std::string reason = "is refused: it leaves the asset root";
};

class AssetRootRefusal : public ResourceFixture, public ::testing::WithParamInterface<RefusalCase> {};

TEST_P(AssetRootRefusal, PathLeavingTheRootIsRefused) {
  std::string path = GetParam().path;
  // The scratch folder is not known when the cases are listed, so the five characters of the
  // placeholder are replaced here. Relative cases have no placeholder and pass through unchanged.
  if (auto at = path.find("{tmp}"); at != std::string::npos) path.replace(at, 5, m_Temp.string());
  ResourceManager resources(m_Root);
  std::string error;
  EXPECT_FALSE(resources.ReadText(path, &error).has_value());
  EXPECT_NE(error.find(GetParam().reason), std::string::npos) << error;
  // The same path is tried through ReadText, HasAsset and LoadAsset, so that no entry point is
  // more lenient than the others. The load still reports its refusal by callback, in the next
  // Update.
  EXPECT_FALSE(resources.HasAsset(path));
  Outcome o;
  resources.LoadAsset(path, Record(o));
  resources.Update(0.0f, 0.0f);
  EXPECT_EQ(o.failures, 1);
  EXPECT_EQ(o.status, LoadResourceStatus::Refused);
}

// AbsoluteInsideRoot names a file that exists under the root and is refused all the same: an
// absolute path does not count as an asset path. DotDotInTheMiddle goes down one folder and up
// two, so it ends beside the root although it starts inside it.
INSTANTIATE_TEST_SUITE_P(Cases, AssetRootRefusal,
                         ::testing::Values(RefusalCase{"Absolute", "{tmp}/outside.txt"},
                                           RefusalCase{"AbsoluteInsideRoot", "{tmp}/Assets/GameMain/Readme"},
                                           RefusalCase{"DotDot", "../outside.txt"},
                                           RefusalCase{"DotDotAfterPrefix", "Assets/../outside.txt"},
                                           RefusalCase{"DotDotInTheMiddle", "GameMain/../../outside.txt"},
                                           RefusalCase{"SymlinkEscape", "GameMain/escape.txt"},
                                           RefusalCase{"Empty", "", "Asset path is empty."}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(ResourceFixture, SymlinkStayingInsideTheRootIsRead) {
  ResourceManager resources(m_Root);
  std::string error;
  // Falling back to the error text makes a failed read show its reason in the mismatch, instead of
  // just a missing value.
  EXPECT_EQ(resources.ReadText("GameMain/inside.txt", &error).value_or(error), "base");
}

TEST_F(ResourceFixture, VariantFileIsPreferredWhenPresent) {
  ResourceManager resources(m_Root);
  std::string error;
  resources.SetCurrentVariant("zh-cn");
  EXPECT_EQ(resources.ReadText("Assets/GameMain/DataTables/Entity.txt", &error).value_or(error), "chinese");
  EXPECT_EQ(resources.ReadText("GameMain/Readme", &error).value_or(error), "plain") << "no variant: the base";
  // No en-us file exists, so a variant without a file of its own falls back to the base file and
  // is not an error.
  resources.SetCurrentVariant("en-us");
  EXPECT_EQ(resources.ReadText("GameMain/DataTables/Entity.txt", &error).value_or(error), "base");
  {
    TestLogSink log;
    // A variant becomes part of a file name, so one with path parts in it is rejected with a
    // warning, and the earlier en-us stays in force.
    resources.SetCurrentVariant("../x");
    EXPECT_EQ(log.Count(LogLevel::Warning), 1u);
  }
  EXPECT_EQ(resources.CurrentVariant(), "en-us");
  // The variant goes before the last extension of the file name: T.tar.gz becomes T.tar.ko-kr.gz.
  // The dot in the folder a.b is no extension, so there the variant is appended to Name.
  EXPECT_EQ(AssetRoot::VariantPath("a.b/Name", "ko-kr"), "a.b/Name.ko-kr");
  EXPECT_EQ(AssetRoot::VariantPath("Dir/T.tar.gz", "ko-kr"), "Dir/T.tar.ko-kr.gz");
}

TEST_F(ResourceFixture, TextMustBeUtf8AndLosesItsByteOrderMarkWhileBinaryIsVerbatim) {
  const std::string bytes("\xEF\xBB\xBFok\0\xFF", 6);
  m_Scratch.Write("Assets/GameMain/blob.bin", bytes);
  m_Scratch.Write("Assets/GameMain/bom.txt", "\xEF\xBB\xBF\xE4\xB8\xAD\xE6\x96\x87");  // "中文"
  ResourceManager resources(m_Root);
  Outcome text, binary, bom;
  resources.LoadAsset("GameMain/blob.bin", Record(text));
  // The same file is requested as text and as binary, so the differing results come from the
  // requested kind and not from the file.
  resources.LoadAsset("GameMain/blob.bin", Record(binary), nullptr, AssetKind::Binary);
  resources.LoadAsset("GameMain/bom.txt", Record(bom));
  resources.Update(0.0f, 0.0f);
  EXPECT_EQ(text.status, LoadResourceStatus::AssetError);
  EXPECT_EQ(binary.data, bytes);
  // Of the nine bytes written, the three of the byte order mark are gone and the six of the two
  // characters remain.
  EXPECT_EQ(bom.data, "\xE4\xB8\xAD\xE6\x96\x87");
}

TEST_F(ResourceFixture, InjectedReadErrorIsReportedWithItsReason) {
  ResourceManager resources(m_Root);
  // The hook returns an errno value in place of a real read error; the test then looks for the
  // system's wording of EIO in the message.
  resources.SetReadFaultHook([](const fs::path&) { return EIO; });
  Outcome o;
  resources.LoadAsset("GameMain/Readme", Record(o));
  resources.Update(0.0f, 0.0f);
  EXPECT_EQ(o.status, LoadResourceStatus::ReadError);
  EXPECT_NE(o.message.find("Input/output error"), std::string::npos) << o.message;
}

// Faults of the file calls under a load: each fails the load with the reason, naming the
// asset and the file; reads that only come in small pieces still give the whole file.
struct ReadFaultCase {
  const char* name;
  void (*inject)(FaultyFileIo&);
  const char* reason;  // nullptr: the load succeeds
};

TEST_F(ResourceFixture, FileCallFaultsFailTheLoadWithTheirReason) {
  // The faults follow the order of the calls in a load: open, size, read, close. A failing close
  // does not spoil a load whose bytes have already arrived, and one-byte reads must be repeated
  // until the whole file is there.
  const ReadFaultCase cases[] = {
      {"open fails", [](FaultyFileIo& io) { io.Fail(FaultyFileIo::Op::Open, EACCES); }, "Permission denied"},
      {"size fails", [](FaultyFileIo& io) { io.Fail(FaultyFileIo::Op::Size, EIO); }, "Input/output error"},
      {"read fails", [](FaultyFileIo& io) { io.Fail(FaultyFileIo::Op::Read, EIO); }, "Input/output error"},
      {"read ends early", [](FaultyFileIo& io) { io.EndNthRead(1); }, "short read, 0 of 4 bytes read"},
      {"second read ends early",
       [](FaultyFileIo& io) {
         // Entity.txt holds the four bytes 'base': the first read yields three, the second reports
         // the end of the file, hence 3 of 4. The size asked for beforehand is what reveals the
         // missing byte.
         io.LimitReads(3);
         io.EndNthRead(2);
       },
       "short read, 3 of 4 bytes read"},
      {"close fails", [](FaultyFileIo& io) { io.Fail(FaultyFileIo::Op::Close, EIO); }, nullptr},
      {"one byte a read", [](FaultyFileIo& io) { io.LimitReads(1); }, nullptr},
  };
  // Messages name the file by its resolved path, so the expected one is made canonical too;
  // otherwise a link in the path of the scratch folder would break the comparison.
  const std::string file = (fs::canonical(m_Root) / "GameMain/DataTables/Entity.txt").string();
  for (const ReadFaultCase& c : cases) {
    SCOPED_TRACE(c.name);
    FaultyFileIo io;
    c.inject(io);
    ResourceManager resources(m_Root);
    resources.SetFileIo(&io);
    Outcome o;
    resources.LoadAsset("Assets/GameMain/DataTables/Entity.txt", Record(o));
    resources.Update(0.0f, 0.0f);
    if (c.reason == nullptr) {
      EXPECT_EQ(o.successes, 1);
      EXPECT_EQ(o.data, "base");
      continue;
    }
    EXPECT_EQ(o.failures, 1);
    EXPECT_EQ(o.status, LoadResourceStatus::ReadError);
    // Finding the text at position 0 means that the message starts with it.
    EXPECT_EQ(o.message.rfind("Can not read asset 'Assets/GameMain/DataTables/Entity.txt': ", 0), 0u)
        << o.message;
    EXPECT_NE(o.message.find("'" + file + "'"), std::string::npos) << o.message;
    EXPECT_NE(o.message.find(c.reason), std::string::npos) << o.message;
    // A read now fails alike.
    FaultyFileIo again;
    // A fresh injector is needed because EndNthRead counts calls: the load has used up the n-th
    // read, and on the old object the fault would not strike again.
    c.inject(again);
    resources.SetFileIo(&again);
    std::string error;
    EXPECT_FALSE(resources.ReadText("GameMain/DataTables/Entity.txt", &error).has_value());
    EXPECT_NE(error.find(c.reason), std::string::npos) << error;
  }
}

TEST_F(ResourceFixture, ResourceStartCompletesOnALaterFrame) {
  ResourceManager resources(m_Root);
  int completions = 0;
  resources.InitResources([&] { ++completions; });
  EXPECT_FALSE(resources.IsResourceInitComplete());
  resources.Update(0.0f, 0.0f);
  EXPECT_EQ(completions, 1);
  EXPECT_TRUE(resources.IsResourceInitComplete());
}

// Counts deliveries and keeps the last sender, to tell that an event came once and from the
// expected manager.
struct EventCounter {
  void On(const void* sender, const GameEventArgs&) {
    ++count;
    lastSender = sender;
  }
  int count = 0;
  const void* lastSender = nullptr;
};

TEST(ResourceStart, IsAnnouncedAsAQueuedEventForTheFollowingDispatch) {
  Testing::ScratchAssets assets;
  assets.resources.SetEventPool(&assets.events);
  EventCounter heard;
  assets.events.Subscribe(ResourceInitCompleteEventArgs::EventId, &heard, &EventCounter::On);
  assets.resources.InitResources();
  // The pool runs first with nothing queued. Only the manager's Update completes the start and
  // queues the event, and it takes one more run of the pool to deliver it.
  assets.events.Update(0.0f, 0.0f);
  EXPECT_EQ(heard.count, 0) << "the start never completes in the frame that asked";
  assets.resources.Update(0.0f, 0.0f);
  EXPECT_EQ(heard.count, 0) << "queued, not delivered at once";
  EXPECT_EQ(assets.events.QueuedCount(), 1u);
  assets.events.Update(0.0f, 0.0f);
  EXPECT_EQ(heard.count, 1);
  EXPECT_EQ(heard.lastSender, &assets.resources);
  EXPECT_TRUE(assets.resources.IsResourceInitComplete());
}

TEST_F(ResourceFixture, WithoutARootEveryLoadFailsNotReadyAndTheStartSaysWhy) {
  ResourceManager resources(m_Root);
  // An empty path takes the root away again after construction. The start still completes and
  // calls back, so a caller waiting for it does not hang; the problem shows up in the logged error
  // and in the NotReady status of the load.
  resources.SetAssetRoot({});
  TestLogSink log;
  Outcome o;
  bool started = false;
  resources.InitResources([&] { started = true; });
  resources.LoadAsset("GameMain/Readme", Record(o));
  resources.Update(0.0f, 0.0f);
  EXPECT_TRUE(started);
  EXPECT_EQ(log.Count(LogLevel::Error), 1u);
  EXPECT_EQ(o.status, LoadResourceStatus::NotReady);
  EXPECT_NE(o.message.find("--assets"), std::string::npos);
}

TEST(ResourceManager, DefaultRootIsTheSourceTreesAssetsFolderFoundBesideTheProgram) {
  const fs::path source = fs::canonical(ZAVRIN_SOURCE_DIR);
  ASSERT_TRUE(fs::is_directory(source / "Assets"));
  // The tests are built inside the source tree (build/<config>/...), within the levels the
  // search climbs.
  const fs::path exe = fs::read_symlink("/proc/self/exe");
  // Checks the precondition of the search before its result: the program must lie below the source
  // folder, at most four levels down. build/debug/tests would count three; a path starting with
  // '..' lies outside. The empty test comes first because begin() may not be dereferenced on an
  // empty path.
  const fs::path relative = exe.parent_path().lexically_relative(source);
  const auto depth = std::distance(relative.begin(), relative.end());
  ASSERT_FALSE(relative.empty() || *relative.begin() == ".." || depth > 4) << exe;
  // Both sides are canonical, so links or '..' in the path that was found do not matter.
  EXPECT_EQ(fs::canonical(AssetRoot::FindBesideExecutable()), source / "Assets");
  EXPECT_EQ(fs::canonical(AssetRoot::FindDefault()), source / "Assets");
}

}  // namespace
}  // namespace Framework
