#pragma once

#include <cstdint>
#include <vector>

#include "engine/core/Math.h"
#include "engine/physics/Aabb.h"

namespace Engine {

/// Uniform grid of columns over the ground plane (x, z); height is left to the boxes. Entries
/// are small integer ids (the physics world's proxy slots) with a box each; an id is listed in
/// every column its box touches, and queries report only ids whose box overlaps theirs. An
/// entry that would span too many columns (a ground plane, a whole street) goes to a list that
/// every query sees instead.
///
/// A town is wide and low, so columns cost one cell lookup where cubes would cost two or three,
/// and the stored boxes answer the height question without touching the colliders. Each column
/// keeps its own copy of every listed box beside the id, so a query reads one short array per
/// column instead of one scattered record per id (the column a shoal swims in lists dozens).
///
/// Every entry belongs to one of 64 groups (the physics world uses layer and trigger flag), and
/// queries name the groups they want as a bit mask: a column lists its entries group by group
/// and knows which groups it holds, so a query skips a column without any of its groups at once
/// and passes another group's list by without reading it. A prey looking for walls in a column
/// full of other prey reads the wall list only.
class BroadphaseGrid {
 public:
  static constexpr std::uint64_t AllGroups = ~std::uint64_t{0};
  static constexpr std::uint32_t GroupCount = 64;

  /// `cellSize` in world units: a little larger than a typical creature works best.
  explicit BroadphaseGrid(float cellSize = 4.0f);

  /// Adds or moves `id` into `group` (0..63; larger values wrap); cheap when the box still
  /// covers the same columns and the group is the same.
  void Set(std::uint32_t id, const Aabb& bounds, std::uint32_t group = 0);
  void Remove(std::uint32_t id);
  bool Contains(std::uint32_t id) const { return id < m_Entries.size() && m_Entries[id].listed; }
  /// The box `id` was last set with (only meaningful while it is listed).
  const Aabb& GetBounds(std::uint32_t id) const { return m_Entries[id].bounds; }
  /// The group `id` was last set with (only meaningful while it is listed).
  std::uint32_t GetGroup(std::uint32_t id) const { return m_Entries[id].group; }

  /// Appends every id of a group in `groups` whose box overlaps `bounds`, each once, in no
  /// particular order.
  void Query(const Aabb& bounds, std::uint64_t groups, std::vector<std::uint32_t>& out);
  void Query(const Aabb& bounds, std::vector<std::uint32_t>& out) { Query(bounds, AllGroups, out); }
  /// Appends every id of a group in `groups` whose columns the ray passes within
  /// `maxDistance` (unit direction).
  void QueryRay(const Vec3& origin, const Vec3& direction, float maxDistance, std::uint64_t groups,
                std::vector<std::uint32_t>& out);
  void QueryRay(const Vec3& origin, const Vec3& direction, float maxDistance,
                std::vector<std::uint32_t>& out) {
    QueryRay(origin, direction, maxDistance, AllGroups, out);
  }

 private:
  struct Range {
    glm::ivec2 lo{0};
    glm::ivec2 hi{-1};
    bool operator==(const Range&) const = default;
    std::int64_t Cells() const {
      return (static_cast<std::int64_t>(hi.x) - lo.x + 1) * (static_cast<std::int64_t>(hi.y) - lo.y + 1);
    }
  };
  struct Entry {
    Aabb bounds;
    Range range;
    std::uint32_t group = 0;
    bool listed = false;
    bool oversized = false;
  };
  // A listed id and its box, as a column keeps them.
  struct Item {
    Aabb bounds;
    std::uint32_t id;
  };
  // A column's entries of one group. A list left empty stays, with its room, for the next
  // creature of the group that swims in.
  struct Run {
    std::uint32_t group;
    std::vector<Item> items;
  };
  struct Cell {
    std::vector<Run> runs;
  };
  // Columns are found through blocks of 4 x 4 kept together, in a table with open addressing
  // and linear probing: the one to four columns of a query, and those of its neighbours'
  // queries, mostly lie in one block, so a query pays about one lookup that misses the cache
  // instead of one per column. A block knows each column's groups, so a query passes a column
  // without the groups it wants (a wall test among a shoal) without reading the column at all.
  static constexpr int BlockBits = 2;
  static constexpr std::uint32_t BlockColumns = 1u << (2 * BlockBits);
  struct Block {
    std::uint64_t key = 0;
    std::uint64_t groups[BlockColumns] = {};       // per column: the groups with entries there
    std::uint32_t cellPlusOne[BlockColumns] = {};  // per column: 0 while it never had a cell
    bool used = false;
  };

  int Column(float v) const;
  Range CellRange(const Aabb& bounds) const;
  static std::uint64_t Key(int x, int z);
  static std::uint64_t Bit(std::uint32_t group) { return std::uint64_t{1} << group; }
  static std::uint64_t BlockKey(int x, int z) { return Key(x >> BlockBits, z >> BlockBits); }
  static std::uint32_t ColumnIndex(int x, int z) {
    constexpr int mask = (1 << BlockBits) - 1;
    return static_cast<std::uint32_t>((x & mask) | ((z & mask) << BlockBits));
  }
  std::size_t Home(std::uint64_t blockKey) const {
    return static_cast<std::size_t>((blockKey * 0x9E3779B97F4A7C15ull) >> m_BlockShift);
  }
  Block* FindBlock(std::uint64_t blockKey);
  Block& FindOrAddBlock(std::uint64_t blockKey);
  void Grow();
  void AddToCells(std::uint32_t id, const Entry& entry);
  void RemoveFromCells(std::uint32_t id, const Entry& entry);
  /// Copies the entry's new box into the columns it is listed in (its columns unchanged).
  void UpdateInCells(std::uint32_t id, const Entry& entry);
  static Run* FindRun(Cell& cell, std::uint32_t group);
  void AppendCell(const Cell& cell, int x, int z, const Range& query, const Aabb& bounds,
                  std::uint64_t groups, std::vector<std::uint32_t>& out) const;
  void AppendOversized(const Aabb& bounds, std::uint64_t groups, std::vector<std::uint32_t>& out) const;
  void BeginQuery();

  float m_CellSize;
  float m_InverseCellSize;
  std::vector<Block> m_Blocks;  // power-of-two size, at most half full
  std::size_t m_BlockCount = 0;
  std::uint32_t m_BlockShift = 0;
  std::vector<Cell> m_Cells;
  std::vector<Entry> m_Entries;
  std::size_t m_Listed = 0;
  std::vector<std::uint32_t> m_Oversized;
  std::vector<std::uint32_t> m_Marks;  // per id: the ray query that last reported it
  std::uint32_t m_QueryMark = 0;
  Aabb m_Occupied{Vec3(0.0f), Vec3(-1.0f)};  // grows only: clips infinite rays
};

}  // namespace Engine
