#pragma once

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <vector>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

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
  /// True when `accept(id)` says yes to an id that Query would append; asks in Query's order and
  /// stops at the first yes, so a question answered by the first box found reads no further.
  template <typename Accept>
  bool Any(const Aabb& bounds, std::uint64_t groups, Accept&& accept) {
    return Walk(bounds, groups, accept);
  }
  /// True when Query(bounds, groups) would append `id` (any number, listed or not).
  bool Finds(std::uint32_t id, const Aabb& bounds, std::uint64_t groups) const {
    return Contains(id) && (Bit(m_Entries[id].group) & groups) != 0 && m_Entries[id].bounds.Overlaps(bounds);
  }
  /// Appends every id of a group in `groups` whose columns the ray passes within
  /// `maxDistance` (unit direction).
  void QueryRay(const Vec3& origin, const Vec3& direction, float maxDistance, std::uint64_t groups,
                std::vector<std::uint32_t>& out);
  void QueryRay(const Vec3& origin, const Vec3& direction, float maxDistance,
                std::vector<std::uint32_t>& out) {
    QueryRay(origin, direction, maxDistance, AllGroups, out);
  }

  /// How many per-column id lists hold room now (the memory the columns keep): at most as many as
  /// were ever in use at once, however many columns have been visited.
  std::size_t ListsWithRoom() const;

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
  // A column's entries of one group. A list left empty keeps its place among the column's groups
  // (queries walk them in the order they first came) but gives its room to the spare lists: a
  // long game takes creatures through most of the town, and every column they left would
  // otherwise keep room for them for good.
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

  // Column coordinates stay far from int overflow whatever the input.
  static constexpr float CoordinateLimit = static_cast<float>(1 << 28);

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
  /// A spare list with room, or a new one when none is left.
  std::vector<Item> TakeSpareList();
  static Run* FindRun(Cell& cell, std::uint32_t group);
  /// Aabb::Overlaps of a listed box and a query's.
  static bool BoxesOverlap(const Item& item, const Aabb& box);
  /// Calls `visit(id)` for every id of a group in `groups` whose box overlaps `bounds`, each
  /// once, until it returns true; returns whether it did.
  template <typename Visit>
  bool Walk(const Aabb& bounds, std::uint64_t groups, Visit& visit);
  template <typename Visit>
  bool WalkCell(const Cell& cell, int x, int z, const Range& query, const Aabb& bounds, std::uint64_t groups,
                Visit& visit) const;
  void BeginQuery();

  float m_CellSize;
  float m_InverseCellSize;
  std::vector<Block> m_Blocks;  // power-of-two size, at most half full
  std::size_t m_BlockCount = 0;
  std::uint32_t m_BlockShift = 0;
  std::vector<Cell> m_Cells;
  std::vector<std::vector<Item>> m_SpareLists;  // empty, with room: at most as many as were ever in use
  std::vector<Entry> m_Entries;
  std::size_t m_Listed = 0;
  std::vector<std::uint32_t> m_Oversized;
  std::vector<std::uint32_t> m_Marks;  // per id: the ray query that last reported it
  std::uint32_t m_QueryMark = 0;
  Aabb m_Occupied{Vec3(0.0f), Vec3(-1.0f)};  // grows only: clips infinite rays
};

inline int BroadphaseGrid::Column(float v) const {
  float c = v * m_InverseCellSize;
  if (!(std::abs(c) < CoordinateLimit)) {
    c = c == c ? std::copysign(CoordinateLimit, c) : 0.0f;  // NaN: a broken transform, not a broken loop
  }
  // Floor by truncation: a library call per coordinate is a visible share of a query.
  const int truncated = static_cast<int>(c);
  return static_cast<float>(truncated) > c ? truncated - 1 : truncated;
}

inline BroadphaseGrid::Range BroadphaseGrid::CellRange(const Aabb& bounds) const {
  Range r;
  r.lo = {Column(bounds.min.x), Column(bounds.min.z)};
  r.hi = {Column(bounds.max.x), Column(bounds.max.z)};
  return r;
}

inline BroadphaseGrid::Block* BroadphaseGrid::FindBlock(std::uint64_t blockKey) {
  const std::size_t mask = m_Blocks.size() - 1;
  for (std::size_t i = Home(blockKey);; i = (i + 1) & mask) {
    Block& block = m_Blocks[i];
    if (!block.used) return nullptr;
    if (block.key == blockKey) return &block;
  }
}

inline bool BroadphaseGrid::BoxesOverlap(const Item& item, const Aabb& box) {
#if defined(__SSE2__)
  // The six comparisons of Aabb::Overlaps at once (the same ordered ones: false for a NaN), so a
  // crowded column is read without a mispredicted jump per box: the low corner and the high one
  // are each one load (the fourth lane, the next field, is left out of the answer).
  static_assert(sizeof(Aabb) == 6 * sizeof(float) && offsetof(Item, id) == sizeof(Aabb));
  const auto* p = reinterpret_cast<const float*>(&item);
  const __m128 lowBelow = _mm_cmple_ps(_mm_loadu_ps(p), _mm_setr_ps(box.max.x, box.max.y, box.max.z, 0.0f));
  const __m128 highAbove =
      _mm_cmpge_ps(_mm_loadu_ps(p + 3), _mm_setr_ps(box.min.x, box.min.y, box.min.z, 0.0f));
  return (_mm_movemask_ps(_mm_and_ps(lowBelow, highAbove)) & 7) == 7;
#else
  return item.bounds.Overlaps(box);
#endif
}

template <typename Visit>
bool BroadphaseGrid::WalkCell(const Cell& cell, int x, int z, const Range& query, const Aabb& bounds,
                              std::uint64_t groups, Visit& visit) const {
  // Locals, so that the visitor's stores do not make the compiler reload them for every id.
  const Aabb box = bounds;
  const int firstX = query.lo.x;
  const int firstZ = query.lo.y;
  for (const Run& run : cell.runs) {
    if ((Bit(run.group) & groups) == 0) continue;
    for (const Item& item : run.items) {
      if (!BoxesOverlap(item, box)) continue;
      // An entry listed in several of the query's columns is reported by the first of them only
      // (its first column is where its box's low corner lies, as when it was listed); the
      // query's own first column is the first for everything listed there.
      if ((x != firstX || z != firstZ) && (x != std::max(Column(item.bounds.min.x), firstX) ||
                                           z != std::max(Column(item.bounds.min.z), firstZ)))
        continue;
      if (visit(item.id)) return true;
    }
  }
  return false;
}

template <typename Visit>
bool BroadphaseGrid::Walk(const Aabb& bounds, std::uint64_t groups, Visit& visit) {
  if (groups == 0) return false;
  const Range r = CellRange(bounds);
  if (r.Cells() > static_cast<std::int64_t>(m_Listed)) {
    // A query wider than the town has entries: testing every box is cheaper than the columns.
    for (std::uint32_t id = 0; id < m_Entries.size(); ++id) {
      const Entry& e = m_Entries[id];
      if (e.listed && (Bit(e.group) & groups) != 0 && e.bounds.Overlaps(bounds) && visit(id)) return true;
    }
    return false;
  }
  // Neighbouring columns share a block: it is looked up again only when the walk leaves it.
  const Block* block = nullptr;
  std::uint64_t blockKey = 0;
  for (int z = r.lo.y; z <= r.hi.y; ++z) {
    for (int x = r.lo.x; x <= r.hi.x; ++x) {
      if (const std::uint64_t key = BlockKey(x, z); block == nullptr || key != blockKey) {
        blockKey = key;
        block = FindBlock(key);
        if (block == nullptr) {
          x |= (1 << BlockBits) - 1;  // the rest of this block's row is empty too
          continue;
        }
      }
      const std::uint32_t column = ColumnIndex(x, z);
      if ((block->groups[column] & groups) != 0 &&
          WalkCell(m_Cells[block->cellPlusOne[column] - 1], x, z, r, bounds, groups, visit))
        return true;
    }
  }
  for (std::uint32_t id : m_Oversized) {
    const Entry& e = m_Entries[id];
    if ((Bit(e.group) & groups) != 0 && e.bounds.Overlaps(bounds) && visit(id)) return true;
  }
  return false;
}

}  // namespace Engine
