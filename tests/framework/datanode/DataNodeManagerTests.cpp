/*
 * Checks a tree of named nodes that is addressed by path, with values stored at the nodes. Writing
 * or GetOrAddNode creates the missing nodes along a path, whereas GetNode and GetData leave the
 * tree unchanged. The parameterised cases cover the path separators and the error logged for a
 * missing node, and the rest covers identity, removal and clearing.
 */
#include <gtest/gtest.h>

#include <string>

#include "framework/datanode/DataNodeManager.h"
#include "framework/log/Log.h"

namespace Framework {
namespace {

// A value is stored under one spelling of the path and looked up under the other. Both must lead
// to the same node.
struct PathCase {
  const char* name;
  const char* written;
  const char* read;
};

class DataNodePaths : public ::testing::TestWithParam<PathCase> {};

TEST_P(DataNodePaths, EverySeparatorReachesTheSameNode) {
  DataNodeManager nodes;
  // Creates both Level and TargetLevel, since the tree starts out empty.
  nodes.SetData(GetParam().written, 9002);
  DataNode* node = nodes.GetNode(GetParam().read);
  ASSERT_NE(node, nullptr);
  EXPECT_EQ(node->GetData<int>(), 9002);
  EXPECT_EQ(nodes.GetData(GetParam().read), 9002);
  EXPECT_EQ(node->Name(), "TargetLevel");
  // The full name is joined with dots whichever separator the path was written with.
  EXPECT_EQ(node->FullName(), "Level.TargetLevel");
  // A single child under the root shows that no extra nodes were made. For "/Level..TargetLevel/"
  // the empty segments must not become nodes.
  EXPECT_EQ(nodes.Root().ChildCount(), 1u);
}

INSTANTIATE_TEST_SUITE_P(Cases, DataNodePaths,
                         ::testing::Values(PathCase{"Dot", "Level.TargetLevel", "Level.TargetLevel"},
                                           PathCase{"Slash", "Level/TargetLevel", "Level.TargetLevel"},
                                           PathCase{"Backslash", "Level\\TargetLevel", "Level/TargetLevel"},
                                           PathCase{"Mixed", "Level.TargetLevel", "Level\\TargetLevel"},
                                           PathCase{"EmptySegmentsSkipped", "/Level..TargetLevel/",
                                                    "Level.TargetLevel"}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(DataNodeManager, GetOrAddCreatesOnceAndKeepsTheValue) {
  DataNodeManager nodes;
  DataNode& added = nodes.GetOrAddNode("Level.TargetLevel");
  EXPECT_FALSE(added.HasData());
  EXPECT_EQ(added.GetData(), 0);  // created but never given a value
  // Compares addresses: the second call, written with a slash, must return the existing node and
  // not a new one with the same name.
  EXPECT_EQ(&nodes.GetOrAddNode("Level/TargetLevel"), &added);
  added.SetData(9001);
  // Reads 9001 and writes 9002 through the path, and the reference obtained earlier must see the
  // change.
  nodes.SetData("Level.TargetLevel", nodes.GetData("Level.TargetLevel") + 1);
  EXPECT_EQ(added.GetData(), 9002);
  EXPECT_EQ(nodes.GetNode("Level")->ChildCount(), 1u);
  EXPECT_EQ(added.Parent(), nodes.GetNode("Level"));
  // An empty path names the root itself.
  EXPECT_EQ(nodes.GetNode(""), &nodes.Root());
}

// The missing node is the first segment that cannot be found, not necessarily the last one. For
// "Level/Deep/Leaf", Level exists and Deep does not, so the error names Deep.
struct MissingCase {
  const char* name;
  const char* path;
  const char* missingNode;
};

class DataNodeMissing : public ::testing::TestWithParam<MissingCase> {};

TEST_P(DataNodeMissing, ReadingANodeThatWasNeverCreatedNamesThePathAndTheNode) {
  DataNodeManager nodes;
  nodes.SetData("Level.TargetLevel", 9001);
  // Installed after the setup write, so the lines it holds come from the lookups below.
  TestLogSink sink;
  EXPECT_EQ(nodes.GetNode(GetParam().path), nullptr);
  EXPECT_TRUE(sink.Lines().empty());  // a plain lookup is silent
  // A missing node reads as 0, the same result as a node without data. The logged error is what
  // tells the two apart.
  EXPECT_EQ(nodes.GetData(GetParam().path), 0);
  ASSERT_EQ(sink.Lines().size(), 1u);
  EXPECT_EQ(sink.Lines()[0].level, LogLevel::Error);
  EXPECT_EQ(sink.Lines()[0].message, Text::Format("Data node is not exist, path '{0}', node '{1}'.",
                                                  GetParam().path, GetParam().missingNode));
}

INSTANTIATE_TEST_SUITE_P(Cases, DataNodeMissing,
                         ::testing::Values(MissingCase{"TopLevel", "GameMode", "GameMode"},
                                           MissingCase{"Leaf", "Level.Chosen", "Chosen"},
                                           MissingCase{"Middle", "Level/Deep/Leaf", "Deep"}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(DataNodeManager, RemoveNodeDropsTheSubtreeAndClearEverything) {
  DataNodeManager nodes;
  nodes.SetData("Level.TargetLevel", 1);
  nodes.SetData("Level.Other", 2);
  nodes.SetData("PlayerId", -1);
  // Removing the leaf leaves its parent and its sibling Level.Other in place, and removing the
  // same leaf again returns false.
  EXPECT_TRUE(nodes.RemoveNode("Level/TargetLevel"));
  EXPECT_EQ(nodes.GetNode("Level.TargetLevel"), nullptr);
  EXPECT_EQ(nodes.GetData("Level.Other"), 2);
  EXPECT_FALSE(nodes.RemoveNode("Level.TargetLevel"));
  // Removing Level takes Level.Other with it but does not touch PlayerId, which hangs directly
  // from the root.
  EXPECT_TRUE(nodes.RemoveNode("Level"));
  EXPECT_EQ(nodes.GetNode("Level.Other"), nullptr);
  EXPECT_EQ(nodes.GetData("PlayerId"), -1);
  nodes.Clear();
  EXPECT_EQ(nodes.Root().ChildCount(), 0u);
  EXPECT_EQ(nodes.GetNode("PlayerId"), nullptr);
}

}  // namespace
}  // namespace Framework
