#pragma once

#include <cstdint>
#include <unordered_map>
#include <vector>

#include "engine/core/Math.h"
#include "engine/physics/Aabb.h"

namespace Engine {

/// Uniform hash grid over world space. Entries are small integer ids (the physics world's proxy
/// slots); each id is listed in every cell its box touches. An entry that would span too many
/// cells (a ground plane, a whole street) goes to a list that every query sees instead.
class BroadphaseGrid {
 public:
  /// `cellSize` in world units: a little larger than a typical creature works best.
  explicit BroadphaseGrid(float cellSize = 4.0f);

  /// Adds or moves `id`; cheap when the box still covers the same cells.
  void Set(std::uint32_t id, const Aabb& bounds);
  void Remove(std::uint32_t id);
  bool Contains(std::uint32_t id) const { return id < m_Entries.size() && m_Entries[id].listed; }

  /// Appends every id whose cells touch `bounds`, each once, in no particular order.
  void Query(const Aabb& bounds, std::vector<std::uint32_t>& out);
  /// Appends every id whose cells the ray passes within `maxDistance` (unit direction).
  void QueryRay(const Vec3& origin, const Vec3& direction, float maxDistance,
                std::vector<std::uint32_t>& out);

 private:
  struct Range {
    glm::ivec3 lo{0};
    glm::ivec3 hi{-1};
    bool operator==(const Range&) const = default;
  };
  struct Entry {
    Range range;
    bool listed = false;
    bool oversized = false;
  };

  Range CellRange(const Aabb& bounds) const;
  static std::uint64_t Key(int x, int y, int z);
  void AddToCells(std::uint32_t id, const Range& range);
  void RemoveFromCells(std::uint32_t id, const Range& range);
  void AppendCell(std::uint64_t key, std::vector<std::uint32_t>& out);
  void AppendOversized(std::vector<std::uint32_t>& out);
  void BeginQuery();

  float m_CellSize;
  float m_InverseCellSize;
  std::unordered_map<std::uint64_t, std::vector<std::uint32_t>> m_Cells;
  std::vector<Entry> m_Entries;
  std::vector<std::uint32_t> m_Oversized;
  std::vector<std::uint32_t> m_Marks;  // per id: the query that last reported it
  std::uint32_t m_QueryMark = 0;
  Aabb m_Occupied{Vec3(0.0f), Vec3(-1.0f)};  // grows only: clips infinite rays
};

}  // namespace Engine
