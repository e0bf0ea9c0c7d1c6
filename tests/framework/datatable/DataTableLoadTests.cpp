/*
 * Exercises loading data tables through the resource and event modules, from the request to the
 * registered table and its event. The fixture registers a row type under a string name, connects
 * the loader and writes a sample file. Tests then call LoadDataTable and run assets.Frame() to let
 * the request finish. A request must end in one success or failure event carrying its user data,
 * and a failure must leave the set of tables unchanged. The remaining tests cover failures without
 * a listener, a manager destroyed in mid-load and a manager without a loader.
 */
#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/core/Assert.h"
#include "framework/datatable/DataTableManager.h"
#include "framework/datatable/LoadDataTableFailureEventArgs.h"
#include "framework/datatable/LoadDataTableSuccessEventArgs.h"
#include "framework/log/Log.h"
#include "framework/resource/ScratchAssets.h"

namespace Framework {
namespace {

// cells: 0 unread, 1 Id, 2 Name
class DRSample : public DataRowBase {
 public:
  int Id() const override { return m_Id; }
  // Cells are read strictly left to right, so the chained calls must follow the column order. For
  // "\t2\tCrab", Skip passes the empty cell 0, then the id becomes 2 and the name Crab. Finish
  // turns the reader's state into the result.
  bool ParseDataRow(std::string_view text, void* userData) override {
    seenUserData = userData;
    DataRowReader cells(text);
    cells.Skip().Read(m_Id).Read(name);
    return Finish(cells);
  }
  std::string name;
  // Kept so that a test can check that the pointer given to LoadDataTable reaches the rows.
  void* seenUserData = nullptr;

 private:
  int m_Id = 0;
};

using Outcomes = Testing::LoadOutcomeRecorder<LoadDataTableSuccessEventArgs, LoadDataTableFailureEventArgs>;
// The fixture writes this file without the Assets/ prefix, and a request with the prefix must
// still find it.
constexpr const char* SamplePath = "Assets/GameMain/DataTables/Sample.txt";

class DataTableLoad : public ::testing::Test {
 protected:
  DataTableLoad() {
    // Requests name their row type by this string, so it has to be registered before a load can
    // create a table from it.
    tables.RegisterDataRowType<DRSample>("Zavrin.DRSample");
    tables.SetLoader(assets.resources, assets.events);
    assets.Write("GameMain/DataTables/Sample.txt", "#\tId\tName\n\t2\tCrab\n\t1\tShark\n");
  }

  Testing::ScratchAssets assets;
  DataTableManager tables;
  int marker = 0;
};

// The row type and table names the events carry, besides what every load outcome has.
struct TableNames {
  void OnSuccess(const void* sender, const GameEventArgs& e) {
    // The casts in both handlers hold because each handler is subscribed under the matching event
    // id.
    const auto& args = static_cast<const LoadDataTableSuccessEventArgs&>(e);
    // Both names go into one string, so an unnamed table gives "Zavrin.DRSample|" and the one
    // named Hard gives "Zavrin.DRSample|Hard".
    names.push_back(args.DataRowTypeName + "|" + args.DataTableName);
    this->sender = sender;
  }
  void OnFailure(const void*, const GameEventArgs& e) {
    const auto& args = static_cast<const LoadDataTableFailureEventArgs&>(e);
    names.push_back(args.DataRowTypeName + "|" + args.DataTableName);
  }
  std::vector<std::string> names;
  const void* sender = nullptr;
};

TEST_F(DataTableLoad, TableIsRegisteredOnALaterFrameAndAnnouncedWithItsUserData) {
  Outcomes outcomes(assets.events);
  TableNames names;
  assets.events.Subscribe(LoadDataTableSuccessEventArgs::EventId, &names, &TableNames::OnSuccess);
  assets.events.Subscribe(LoadDataTableFailureEventArgs::EventId, &names, &TableNames::OnFailure);

  tables.LoadDataTable("Zavrin.DRSample", "", SamplePath, &marker);
  tables.LoadDataTable("Zavrin.DRSample", "Hard", SamplePath, nullptr);
  // Updates the event pool alone, without a resource frame. Nothing may arrive yet, because the
  // loads themselves have not run.
  assets.events.Update(0.0f, 0.0f);
  EXPECT_TRUE(outcomes.outcomes.empty());
  EXPECT_EQ(tables.Count(), 0u);

  assets.Frame();
  ASSERT_EQ(outcomes.outcomes.size(), 2u);
  EXPECT_TRUE(outcomes.outcomes[0].ok);
  EXPECT_EQ(outcomes.outcomes[0].assetName, SamplePath);
  EXPECT_EQ(outcomes.outcomes[0].userData, &marker);
  EXPECT_EQ(outcomes.outcomes[1].userData, nullptr);
  EXPECT_EQ(names.names, (std::vector<std::string>{"Zavrin.DRSample|", "Zavrin.DRSample|Hard"}));
  // The sender is the table manager that took the request, not the resource module that read the
  // file.
  EXPECT_EQ(names.sender, &tables);

  const DataTable<DRSample>* table = tables.GetDataTable<DRSample>();
  ASSERT_NE(table, nullptr);
  // The sample has three lines, but the one starting with # is not a row.
  EXPECT_EQ(table->Count(), 2u);
  EXPECT_EQ(table->GetDataRow(1)->name, "Shark");
  EXPECT_EQ(table->GetDataRow(1)->seenUserData, &marker) << "rows see the request's user data";
  EXPECT_TRUE(tables.HasDataTable<DRSample>("Hard"));
}

// One failing request and the exact message its event must carry.
struct BadLoadCase {
  const char* name;
  const char* rowType;
  const char* path;  // under the root; written with `text` unless it is Missing.txt
  std::string text;
  std::string message;  // "{root}" stands for the asset root folder
};

class DataTableBadLoad : public DataTableLoad, public ::testing::WithParamInterface<BadLoadCase> {};

TEST_P(DataTableBadLoad, FailsWithWhatWentWrongAndRegistersNothing) {
  const BadLoadCase& c = GetParam();
  // The missing-file case is recognised by its path and must stay unwritten; the other cases get
  // their text on disk first.
  if (std::string(c.path).find("Missing") == std::string::npos) assets.Write(c.path, c.text);
  // Creates the table in advance so that the load collides with it. This is why the count is taken
  // afterwards and compared with tablesBefore, which is 1 here, and not with 0.
  if (std::string(c.name) == "TableAlreadyExists") {
    ASSERT_NE(tables.CreateDataTable<DRSample>("", "\t9\tx"), nullptr);
  }
  const std::size_t tablesBefore = tables.Count();
  Outcomes outcomes(assets.events);
  tables.LoadDataTable(c.rowType, "", c.path, &marker);
  assets.Frame();

  std::string expected = c.message;
  const std::string root = assets.resources.AssetRootFolder().string();
  // The root folder is known only at run time, so the placeholder is filled in here. The 6 is the
  // length of "{root}", and the loop ends when no placeholder is left.
  for (std::size_t at; (at = expected.find("{root}")) != std::string::npos;) expected.replace(at, 6, root);
  ASSERT_EQ(outcomes.outcomes.size(), 1u);
  EXPECT_FALSE(outcomes.outcomes[0].ok);
  EXPECT_EQ(outcomes.outcomes[0].assetName, c.path);
  EXPECT_EQ(outcomes.outcomes[0].errorMessage, expected);
  EXPECT_EQ(outcomes.outcomes[0].userData, &marker);
  EXPECT_EQ(tables.Count(), tablesBefore);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, DataTableBadLoad,
    ::testing::Values(
        BadLoadCase{
            "MissingFile", "Zavrin.DRSample", "GameMain/DataTables/Missing.txt", "",
            "Load data table failure, asset name 'GameMain/DataTables/Missing.txt', status 'NotExist', "
            "error message 'Asset 'GameMain/DataTables/Missing.txt' does not exist in the asset root "
            "'{root}'.'."},
        BadLoadCase{"NotAText", "Zavrin.DRSample", "GameMain/DataTables/Binary.txt", "\t1\t\xff\xfe",
                    "Data table asset 'GameMain/DataTables/Binary.txt' is invalid."},
        BadLoadCase{
            "BadLine", "Zavrin.DRSample", "GameMain/DataTables/Bad.txt", "\t1\ta\n\tx\tb\n",
            "Can not parse data table 'Zavrin.DRSample' at '\tx\tb' with exception 'line 2: cell 1 'x' "
            "is not an integer'."},
        BadLoadCase{"DuplicateId", "Zavrin.DRSample", "GameMain/DataTables/Twice.txt", "\t1\ta\n\t1\tb\n",
                    "Already exist '1' in data table 'Zavrin.DRSample'."},
        BadLoadCase{"UnknownRowType", "Zavrin.DRNope", "GameMain/DataTables/Nope.txt", "\t1\ta\n",
                    "Can not get data row type with class name 'Zavrin.DRNope'."},
        BadLoadCase{"TableAlreadyExists", "Zavrin.DRSample", "GameMain/DataTables/Again.txt", "\t1\ta\n",
                    "Already exist data table 'Zavrin.DRSample'."}),
    [](const auto& info) { return std::string(info.param.name); });

// Without a subscriber a failure would go unnoticed, so the manager logs one warning itself. Once
// a recorder listens, the same failure must log nothing.
TEST_F(DataTableLoad, AFailureNobodyListensForIsLoggedAndTheManagerGoesOn) {
  TestLogSink log;
  tables.LoadDataTable("Zavrin.DRSample", "", "GameMain/DataTables/Missing.txt");
  assets.Frame();
  EXPECT_EQ(log.Count(LogLevel::Warning), 1u);
  EXPECT_TRUE(log.ContainsText("Load data table failure, asset name 'GameMain/DataTables/Missing.txt'"));

  // Heard failures are the listener's to report; the next load still works.
  Outcomes outcomes(assets.events);
  log.Clear();
  tables.LoadDataTable("Zavrin.DRSample", "", "GameMain/DataTables/Missing.txt");
  tables.LoadDataTable("Zavrin.DRSample", "", SamplePath);
  assets.Frame();
  EXPECT_TRUE(log.Lines().empty());
  ASSERT_EQ(outcomes.outcomes.size(), 2u);
  // The second request succeeds although the one before it failed in the same frame.
  EXPECT_TRUE(outcomes.outcomes[1].ok);
}

TEST_F(DataTableLoad, ALoadOutlivingItsManagerIsDropped) {
  Outcomes outcomes(assets.events);
  {
    DataTableManager shortLived;
    shortLived.RegisterDataRowType<DRSample>("Zavrin.DRSample");
    shortLived.SetLoader(assets.resources, assets.events);
    // The request is still pending when the manager is destroyed at the end of this scope. The
    // frame below must then neither use that manager nor raise an event for it.
    shortLived.LoadDataTable("Zavrin.DRSample", "", SamplePath);
  }
  assets.Frame();
  EXPECT_TRUE(outcomes.outcomes.empty());
}

TEST(DataTableLoadWiring, LoadingWithoutALoaderIsABug) {
  // Makes the engine assertion throw so that it can be expected below. The handler is global and
  // is reset at the end, so that later tests do not inherit it.
  Engine::SetAssertHandler([](std::string_view expression, std::string_view, std::string_view, int) {
    throw std::logic_error(std::string(expression));
  });
  DataTableManager tables;
  EXPECT_THROW(tables.LoadDataTable("Zavrin.DRSample", "", SamplePath), std::logic_error);
  Engine::SetAssertHandler({});
}

}  // namespace
}  // namespace Framework
