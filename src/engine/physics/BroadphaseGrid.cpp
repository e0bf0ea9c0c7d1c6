#include "engine/physics/BroadphaseGrid.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace Engine {

namespace {
// Beyond this many cells an entry is cheaper to test on every query than to list.
constexpr std::int64_t MaxCellsPerEntry = 512;
// Cell coordinates are packed into 21 bits each.
constexpr int CoordinateLimit = (1 << 20) - 1;
}  // namespace

BroadphaseGrid::BroadphaseGrid(float cellSize) : m_CellSize(cellSize), m_InverseCellSize(1.0f / cellSize) {
  m_Cells.reserve(1024);
}

BroadphaseGrid::Range BroadphaseGrid::CellRange(const Aabb& bounds) const {
  auto cell = [&](float v) {
    const float c = std::floor(v * m_InverseCellSize);
    return static_cast<int>(
        std::clamp(c, -static_cast<float>(CoordinateLimit), static_cast<float>(CoordinateLimit)));
  };
  Range r;
  r.lo = {cell(bounds.min.x), cell(bounds.min.y), cell(bounds.min.z)};
  r.hi = {cell(bounds.max.x), cell(bounds.max.y), cell(bounds.max.z)};
  return r;
}

std::uint64_t BroadphaseGrid::Key(int x, int y, int z) {
  constexpr std::uint64_t mask = (1u << 21) - 1;
  return (static_cast<std::uint64_t>(x) & mask) | ((static_cast<std::uint64_t>(y) & mask) << 21) |
         ((static_cast<std::uint64_t>(z) & mask) << 42);
}

void BroadphaseGrid::AddToCells(std::uint32_t id, const Range& r) {
  for (int z = r.lo.z; z <= r.hi.z; ++z) {
    for (int y = r.lo.y; y <= r.hi.y; ++y) {
      for (int x = r.lo.x; x <= r.hi.x; ++x) m_Cells[Key(x, y, z)].push_back(id);
    }
  }
}

void BroadphaseGrid::RemoveFromCells(std::uint32_t id, const Range& r) {
  for (int z = r.lo.z; z <= r.hi.z; ++z) {
    for (int y = r.lo.y; y <= r.hi.y; ++y) {
      for (int x = r.lo.x; x <= r.hi.x; ++x) {
        auto it = m_Cells.find(Key(x, y, z));
        if (it == m_Cells.end()) continue;
        auto& ids = it->second;
        auto found = std::find(ids.begin(), ids.end(), id);
        if (found == ids.end()) continue;
        *found = ids.back();
        ids.pop_back();
      }
    }
  }
}

void BroadphaseGrid::Set(std::uint32_t id, const Aabb& bounds) {
  if (id >= m_Entries.size()) {
    m_Entries.resize(id + 1);
    m_Marks.resize(id + 1, 0);
  }
  m_Occupied = m_Occupied.min.x > m_Occupied.max.x ? bounds : m_Occupied.Merged(bounds);
  Entry& entry = m_Entries[id];
  const Range range = CellRange(bounds);
  const glm::i64vec3 span = glm::i64vec3(range.hi - range.lo) + glm::i64vec3(1);
  const bool oversized = span.x * span.y * span.z > MaxCellsPerEntry;
  if (entry.listed && entry.oversized == oversized && (oversized || entry.range == range)) return;
  if (entry.listed) Remove(id);
  entry.listed = true;
  entry.oversized = oversized;
  entry.range = range;
  if (oversized) {
    m_Oversized.push_back(id);
  } else {
    AddToCells(id, range);
  }
}

void BroadphaseGrid::Remove(std::uint32_t id) {
  if (!Contains(id)) return;
  Entry& entry = m_Entries[id];
  if (entry.oversized) {
    std::erase(m_Oversized, id);
  } else {
    RemoveFromCells(id, entry.range);
  }
  entry.listed = false;
}

void BroadphaseGrid::BeginQuery() {
  if (++m_QueryMark == 0) {  // wrapped: old marks could collide
    std::fill(m_Marks.begin(), m_Marks.end(), 0);
    m_QueryMark = 1;
  }
}

void BroadphaseGrid::AppendCell(std::uint64_t key, std::vector<std::uint32_t>& out) {
  auto it = m_Cells.find(key);
  if (it == m_Cells.end()) return;
  for (std::uint32_t id : it->second) {
    if (m_Marks[id] == m_QueryMark) continue;
    m_Marks[id] = m_QueryMark;
    out.push_back(id);
  }
}

void BroadphaseGrid::AppendOversized(std::vector<std::uint32_t>& out) {
  for (std::uint32_t id : m_Oversized) {
    if (m_Marks[id] == m_QueryMark) continue;
    m_Marks[id] = m_QueryMark;
    out.push_back(id);
  }
}

void BroadphaseGrid::Query(const Aabb& bounds, std::vector<std::uint32_t>& out) {
  BeginQuery();
  const Range r = CellRange(bounds);
  const glm::i64vec3 span = glm::i64vec3(r.hi - r.lo) + glm::i64vec3(1);
  if (span.x * span.y * span.z > static_cast<std::int64_t>(m_Cells.size())) {
    // A query box larger than the populated grid: walking the cells is cheaper.
    for (auto& [key, ids] : m_Cells) {
      for (std::uint32_t id : ids) {
        if (m_Marks[id] == m_QueryMark) continue;
        const Range& e = m_Entries[id].range;
        if (glm::any(glm::greaterThan(e.lo, r.hi)) || glm::any(glm::lessThan(e.hi, r.lo))) continue;
        m_Marks[id] = m_QueryMark;
        out.push_back(id);
      }
    }
  } else {
    for (int z = r.lo.z; z <= r.hi.z; ++z) {
      for (int y = r.lo.y; y <= r.hi.y; ++y) {
        for (int x = r.lo.x; x <= r.hi.x; ++x) AppendCell(Key(x, y, z), out);
      }
    }
  }
  AppendOversized(out);
}

void BroadphaseGrid::QueryRay(const Vec3& origin, const Vec3& direction, float maxDistance,
                              std::vector<std::uint32_t>& out) {
  BeginQuery();
  AppendOversized(out);
  if (m_Occupied.min.x > m_Occupied.max.x) return;
  // Clip the ray to the populated region so that an endless ray walks a bounded number of cells.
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
  if (tEnter > tExit) return;
  // Cell walk (Amanatides and Woo).
  const Vec3 start = origin + direction * tEnter;
  glm::ivec3 cell = CellRange({start, start}).lo;
  const glm::ivec3 last = CellRange({origin + direction * tExit, origin + direction * tExit}).lo;
  glm::ivec3 step{0};
  Vec3 tMax{std::numeric_limits<float>::infinity()};
  Vec3 tDelta{std::numeric_limits<float>::infinity()};
  for (int i = 0; i < 3; ++i) {
    if (direction[i] > 0.0f) {
      step[i] = 1;
      tMax[i] = tEnter + ((static_cast<float>(cell[i]) + 1.0f) * m_CellSize - start[i]) / direction[i];
      tDelta[i] = m_CellSize / direction[i];
    } else if (direction[i] < 0.0f) {
      step[i] = -1;
      tMax[i] = tEnter + (static_cast<float>(cell[i]) * m_CellSize - start[i]) / direction[i];
      tDelta[i] = -m_CellSize / direction[i];
    }
  }
  const glm::ivec3 span = glm::abs(last - cell);
  const int maxCells = span.x + span.y + span.z + 3;
  for (int n = 0; n < maxCells; ++n) {
    AppendCell(Key(cell.x, cell.y, cell.z), out);
    if (cell == last) break;
    int axis = 0;
    if (tMax[1] < tMax[axis]) axis = 1;
    if (tMax[2] < tMax[axis]) axis = 2;
    if (tMax[axis] > tExit) break;
    cell[axis] += step[axis];
    tMax[axis] += tDelta[axis];
  }
}

}  // namespace Engine
