/*
 * Keeps each listed id's box in the ground columns it covers, so that box and ray queries read
 * nearby lists instead of every entry. Set computes a column range and either refreshes the stored
 * copies in place or takes the entry out and lists it again, creating blocks and cells on demand.
 * Entries covering too many columns go to a separate list that queries test directly. Queries
 * follow a block's group bits to a cell and its runs, so those bits must agree with which runs
 * hold items. Ray queries also share a mark per id and a region that grows with the boxes set.
 */
#include "engine/physics/BroadphaseGrid.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <utility>

namespace Engine {

namespace {
// Beyond this many columns (a 32 m square with the default size) an entry is cheaper to test on
// every query than to list: the ground, a whole street.
constexpr std::int64_t MaxCellsPerEntry = 64;
constexpr std::uint32_t InitialBlockBits = 6;

// Slab test of a ray (unit direction) against a box within [0, maxDistance].
bool RayTouchesBox(const Vec3& origin, const Vec3& direction, float maxDistance, const Aabb& box) {
  // Starting at 0 lets a ray that begins inside the box hit, and rejects a box wholly behind it.
  // With origin 0, direction 1, a slab from 2 to 5 and maxDistance 3, the interval becomes 2 to 3,
  // a hit; with maxDistance 1 it is empty.
  float tEnter = 0.0f;
  float tExit = maxDistance;
  for (int i = 0; i < 3; ++i) {
    // A ray parallel to this slab never crosses its planes, so only the origin's place between
    // them counts, and the division by almost zero is avoided.
    if (std::abs(direction[i]) < 1e-9f) {
      if (origin[i] < box.min[i] || origin[i] > box.max[i]) return false;
      continue;
    }
    float t1 = (box.min[i] - origin[i]) / direction[i];
    float t2 = (box.max[i] - origin[i]) / direction[i];
    if (t1 > t2) std::swap(t1, t2);
    tEnter = std::max(tEnter, t1);
    tExit = std::min(tExit, t2);
    if (tEnter > tExit) return false;
  }
  return true;
}
}  // namespace

// The shift must match the table size: 64 blocks need 6 index bits, so Home shifts its 64-bit
// product right by 58 and yields 0 to 63.
BroadphaseGrid::BroadphaseGrid(float cellSize) : m_CellSize(cellSize), m_InverseCellSize(1.0f / cellSize) {
  m_Blocks.resize(std::size_t{1} << InitialBlockBits);
  m_BlockShift = 64 - InitialBlockBits;
}

// The cast through 32 bits stops a negative z from sign-extending over x: (1, -1) gives
// 0x00000001FFFFFFFF.
std::uint64_t BroadphaseGrid::Key(int x, int z) {
  return (static_cast<std::uint64_t>(static_cast<std::uint32_t>(x)) << 32) | static_cast<std::uint32_t>(z);
}

BroadphaseGrid::Block& BroadphaseGrid::FindOrAddBlock(std::uint64_t blockKey) {
  if (Block* block = FindBlock(blockKey)) return *block;
  // Growing comes before Home because it changes the shift. In a table of 64, the 33rd block
  // triggers it (66 > 64), so free slots remain to end every probe. Growth also moves the blocks,
  // so earlier references to them become invalid.
  if ((m_BlockCount + 1) * 2 > m_Blocks.size()) Grow();
  const std::size_t mask = m_Blocks.size() - 1;
  std::size_t i = Home(blockKey);
  while (m_Blocks[i].used) i = (i + 1) & mask;
  m_Blocks[i].key = blockKey;
  m_Blocks[i].used = true;
  ++m_BlockCount;
  return m_Blocks[i];
}

void BroadphaseGrid::Grow() {
  std::vector<Block> old = std::move(m_Blocks);
  m_Blocks.assign(old.size() * 2, Block{});
  // Twice the slots need one more hash bit, and every block must be placed anew under the new
  // shift. Cells stay where they are, since blocks refer to them by index.
  --m_BlockShift;
  const std::size_t mask = m_Blocks.size() - 1;
  for (const Block& block : old) {
    if (!block.used) continue;
    std::size_t i = Home(block.key);
    while (m_Blocks[i].used) i = (i + 1) & mask;
    m_Blocks[i] = block;
  }
}

BroadphaseGrid::Run* BroadphaseGrid::FindRun(Cell& cell, std::uint32_t group) {
  auto run = std::find_if(cell.runs.begin(), cell.runs.end(), [&](const Run& r) { return r.group == group; });
  return run == cell.runs.end() ? nullptr : &*run;
}

void BroadphaseGrid::AddToCells(std::uint32_t id, const Entry& entry) {
  const Range& r = entry.range;
  for (int z = r.lo.y; z <= r.hi.y; ++z) {
    for (int x = r.lo.x; x <= r.hi.x; ++x) {
      Block& block = FindOrAddBlock(BlockKey(x, z));
      const std::uint32_t column = ColumnIndex(x, z);
      // Zero means no cell yet, so the stored number is the index plus one: the first cell is
      // stored as 1.
      if (block.cellPlusOne[column] == 0) {
        m_Cells.emplace_back();
        block.cellPlusOne[column] = static_cast<std::uint32_t>(m_Cells.size());
      }
      Cell& cell = m_Cells[block.cellPlusOne[column] - 1];
      Run* run = FindRun(cell, entry.group);
      if (run == nullptr) run = &*cell.runs.insert(cell.runs.end(), Run{entry.group, {}});
      // No capacity means the run is new or gave its room away when it emptied.
      if (run->items.capacity() == 0) run->items = TakeSpareList();
      run->items.push_back({entry.bounds, id});
      block.groups[column] |= Bit(entry.group);
    }
  }
}

// Relies on the range and group the entry was listed with, so they must not be overwritten before
// this runs.
void BroadphaseGrid::RemoveFromCells(std::uint32_t id, const Entry& entry) {
  const Range& r = entry.range;
  for (int z = r.lo.y; z <= r.hi.y; ++z) {
    for (int x = r.lo.x; x <= r.hi.x; ++x) {
      Block* block = FindBlock(BlockKey(x, z));
      const std::uint32_t column = ColumnIndex(x, z);
      if (block == nullptr || block->cellPlusOne[column] == 0) continue;
      Run* run = FindRun(m_Cells[block->cellPlusOne[column] - 1], entry.group);
      if (run == nullptr) continue;
      auto found =
          std::find_if(run->items.begin(), run->items.end(), [&](const Item& i) { return i.id == id; });
      // The last item fills the gap, so nothing shifts but the order within the run may change.
      if (found == run->items.end()) continue;
      *found = run->items.back();
      run->items.pop_back();
      if (run->items.empty()) {
        // The bit goes with the last item, so queries skip this column for the group. The exchange
        // leaves a vector without capacity, which AddToCells takes as its sign to fetch a spare.
        block->groups[column] &= ~Bit(entry.group);
        m_SpareLists.push_back(std::exchange(run->items, {}));
      }
    }
  }
}

std::vector<BroadphaseGrid::Item> BroadphaseGrid::TakeSpareList() {
  std::vector<Item> list;
  if (m_SpareLists.empty()) {
    // Room for a few creatures at once: a column filling up one by one would otherwise grow its
    // list (and allocate) several times in the frames where they swim in.
    list.reserve(8);
  } else {
    list = std::move(m_SpareLists.back());
    m_SpareLists.pop_back();
  }
  return list;
}

void BroadphaseGrid::UpdateInCells(std::uint32_t id, const Entry& entry) {
  const Range& r = entry.range;
  for (int z = r.lo.y; z <= r.hi.y; ++z) {
    for (int x = r.lo.x; x <= r.hi.x; ++x) {
      const Block* block = FindBlock(BlockKey(x, z));
      const std::uint32_t column = ColumnIndex(x, z);
      if (block == nullptr || block->cellPlusOne[column] == 0) continue;
      Run* run = FindRun(m_Cells[block->cellPlusOne[column] - 1], entry.group);
      if (run == nullptr) continue;
      for (Item& item : run->items) {
        if (item.id != id) continue;
        item.bounds = entry.bounds;
        break;
      }
    }
  }
}

void BroadphaseGrid::Set(std::uint32_t id, const Aabb& bounds, std::uint32_t group) {
  // Bit shifts by the group, so it must stay below 64; 64 becomes 0.
  group %= GroupCount;
  if (id >= m_Entries.size()) {
    m_Entries.resize(id + 1);
    // Marks grow with the entries because ray queries index them by id. The initial 0 never equals
    // a running query's mark.
    m_Marks.resize(id + 1, 0);
  }
  Entry& entry = m_Entries[id];
  entry.bounds = bounds;
  const Range range = CellRange(bounds);
  const bool oversized = range.Cells() > MaxCellsPerEntry;
  // Only listed, finite boxes bound the column walk of rays; an endless or broken box must not
  // stretch it (rays test the oversized list directly).
  auto finite = [](const Vec3& v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); };
  if (!oversized && finite(bounds.min) && finite(bounds.max)) {
    // An inverted region means nothing was recorded yet; the first box replaces it, as merging
    // would mix in the placeholder's corners.
    m_Occupied = m_Occupied.min.x > m_Occupied.max.x ? bounds : m_Occupied.Merged(bounds);
  }
  // An oversized entry is in no column, so its range needs no comparison and the bounds stored
  // above are the whole update.
  if (entry.listed && entry.group == group && entry.oversized == oversized &&
      (oversized || entry.range == range)) {
    if (!oversized) UpdateInCells(id, entry);
    return;
  }
  // Must precede the assignments below, because removal walks the old range and group.
  if (entry.listed) Remove(id);
  entry.listed = true;
  entry.oversized = oversized;
  entry.range = range;
  entry.group = group;
  ++m_Listed;
  if (oversized) {
    m_Oversized.push_back(id);
  } else {
    AddToCells(id, entry);
  }
}

void BroadphaseGrid::Remove(std::uint32_t id) {
  if (!Contains(id)) return;
  Entry& entry = m_Entries[id];
  if (entry.oversized) {
    std::erase(m_Oversized, id);
  } else {
    RemoveFromCells(id, entry);
  }
  entry.listed = false;
  --m_Listed;
}

std::size_t BroadphaseGrid::ListsWithRoom() const {
  std::size_t count = 0;
  for (const Cell& cell : m_Cells) {
    for (const Run& run : cell.runs) count += run.items.capacity() > 0 ? 1 : 0;
  }
  return count + m_SpareLists.size();
}

void BroadphaseGrid::BeginQuery() {
  // Raising the number makes all earlier marks stale without clearing them.
  if (++m_QueryMark == 0) {  // wrapped: old marks could collide
    std::fill(m_Marks.begin(), m_Marks.end(), 0);
    m_QueryMark = 1;
  }
}

void BroadphaseGrid::Query(const Aabb& bounds, std::uint64_t groups, std::vector<std::uint32_t>& out) {
  auto append = [&out](std::uint32_t id) {
    out.push_back(id);
    // Returning false keeps Walk going to the last match.
    return false;
  };
  Walk(bounds, groups, append);
}

void BroadphaseGrid::QueryRay(const Vec3& origin, const Vec3& direction, float maxDistance,
                              std::uint64_t groups, std::vector<std::uint32_t>& out) {
  if (groups == 0) return;
  BeginQuery();
  for (std::uint32_t id : m_Oversized) {
    const Entry& e = m_Entries[id];
    if ((Bit(e.group) & groups) != 0 && RayTouchesBox(origin, direction, maxDistance, e.bounds))
      out.push_back(id);
  }
  if (m_Occupied.min.x > m_Occupied.max.x) return;
  // Clip the ray to the populated region so that an endless ray walks a bounded number of columns.
  float tEnter = 0.0f;
  float tExit = maxDistance;
  for (int i = 0; i < 3; ++i) {
    if (std::abs(direction[i]) < 1e-9f) {
      if (origin[i] < m_Occupied.min[i] || origin[i] > m_Occupied.max[i]) return;
      continue;
    }
    float t1 = (m_Occupied.min[i] - origin[i]) / direction[i];
    float t2 = (m_Occupied.max[i] - origin[i]) / direction[i];
    if (t1 > t2) std::swap(t1, t2);
    tEnter = std::max(tEnter, t1);
    tExit = std::min(tExit, t2);
  }
  // Written negated so that a NaN distance also returns.
  if (!(tEnter <= tExit)) return;
  // Column walk over x and z (Amanatides and Woo).
  const Vec3 start = origin + direction * tEnter;
  const Vec3 end = origin + direction * tExit;
  glm::ivec2 cell{Column(start.x), Column(start.z)};
  const glm::ivec2 last{Column(end.x), Column(end.z)};
  const float d[2] = {direction.x, direction.z};
  const float s[2] = {start.x, start.z};
  glm::ivec2 step{0};
  float tMax[2] = {std::numeric_limits<float>::infinity(), std::numeric_limits<float>::infinity()};
  float tDelta[2] = {std::numeric_limits<float>::infinity(), std::numeric_limits<float>::infinity()};
  for (int i = 0; i < 2; ++i) {
    if (d[i] > 1e-9f) {
      step[i] = 1;
      // Distances count from the ray's origin, hence the added tEnter. With cell size 4, start 5
      // (column 1), direction 0.5 and tEnter 0, the next edge at 8 is 6 away, and later ones
      // follow every 8.
      tMax[i] = tEnter + ((static_cast<float>(cell[i]) + 1.0f) * m_CellSize - s[i]) / d[i];
      tDelta[i] = m_CellSize / d[i];
    } else if (d[i] < -1e-9f) {
      step[i] = -1;
      // Going down, the next edge is the column's own low side: from 5 with direction -0.5, the
      // edge at 4 is 2 away.
      tMax[i] = tEnter + (static_cast<float>(cell[i]) * m_CellSize - s[i]) / d[i];
      tDelta[i] = -m_CellSize / d[i];
    }
  }
  const glm::ivec2 span = glm::abs(last - cell);
  // From (0, 0) to (3, 1) takes 4 crossings through 5 columns; the limit of 6 leaves one spare and
  // ends the loop even if rounding makes the walk miss the last column.
  const std::int64_t maxCells = static_cast<std::int64_t>(span.x) + span.y + 2;
  if (maxCells > static_cast<std::int64_t>(m_Listed)) {
    // A ray longer in columns than there are entries (one collider flung far away stretches
    // the region): testing every listed box is cheaper and bounded.
    for (std::uint32_t id = 0; id < m_Entries.size(); ++id) {
      const Entry& e = m_Entries[id];
      // Oversized entries were tested above, and each id comes up once here, so no marks are
      // needed.
      if (e.listed && !e.oversized && (Bit(e.group) & groups) != 0 &&
          RayTouchesBox(origin, direction, maxDistance, e.bounds))
        out.push_back(id);
    }
    return;
  }
  for (std::int64_t n = 0; n < maxCells; ++n) {
    const Block* block = FindBlock(BlockKey(cell.x, cell.y));
    if (const std::uint32_t column = ColumnIndex(cell.x, cell.y);
        block != nullptr && (block->groups[column] & groups) != 0) {
      // A set group bit implies a cell, since AddToCells creates it first and cells are never
      // dropped, so the index is at least 0.
      for (const Run& run : m_Cells[block->cellPlusOne[column] - 1].runs) {
        if ((Bit(run.group) & groups) == 0) continue;
        for (const Item& item : run.items) {
          if (m_Marks[item.id] == m_QueryMark) continue;
          // Marked before the box test, so a box that misses is not tested again in the next
          // columns.
          m_Marks[item.id] = m_QueryMark;
          if (RayTouchesBox(origin, direction, maxDistance, item.bounds)) out.push_back(item.id);
        }
      }
    }
    if (cell == last) break;
    // Step across whichever edge comes first; a tie goes to x. An axis the ray does not move along
    // stays at infinity.
    const int axis = tMax[1] < tMax[0] ? 1 : 0;
    if (tMax[axis] > tExit) break;
    cell[axis] += step[axis];
    tMax[axis] += tDelta[axis];
  }
}

}  // namespace Engine
