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
/// and the stored boxes answer the height question without touching the colliders.
class BroadphaseGrid {
 public:
  /// `cellSize` in world units: a little larger than a typical creature works best.
  explicit BroadphaseGrid(float cellSize = 4.0f);

  /// Adds or moves `id`; cheap when the box still covers the same columns.
  void Set(std::uint32_t id, const Aabb& bounds);
  void Remove(std::uint32_t id);
  bool Contains(std::uint32_t id) const { return id < m_Entries.size() && m_Entries[id].listed; }
  /// The box `id` was last set with (only meaningful while it is listed).
  const Aabb& GetBounds(std::uint32_t id) const { return m_Entries[id].bounds; }

  /// Appends every id whose box overlaps `bounds`, each once, in no particular order.
  void Query(const Aabb& bounds, std::vector<std::uint32_t>& out);
  /// Appends every id whose columns the ray passes within `maxDistance` (unit direction).
  void QueryRay(const Vec3& origin, const Vec3& direction, float maxDistance,
                std::vector<std::uint32_t>& out);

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
    bool listed = false;
    bool oversized = false;
  };
  // Open addressing with linear probing: the cell lookup is the inner loop of every query.
  struct Slot {
    std::uint64_t key = 0;
    std::uint32_t cellPlusOne = 0;  // 0: empty
  };

  int Column(float v) const;
  Range CellRange(const Aabb& bounds) const;
  static std::uint64_t Key(int x, int z);
  std::vector<std::uint32_t>* FindCell(std::uint64_t key);
  std::vector<std::uint32_t>& FindOrAddCell(std::uint64_t key);
  void Grow();
  void AddToCells(std::uint32_t id, const Range& range);
  void RemoveFromCells(std::uint32_t id, const Range& range);
  void AppendCell(int x, int z, const Range& query, const Aabb& bounds, std::vector<std::uint32_t>& out);
  void AppendOversized(const Aabb& bounds, std::vector<std::uint32_t>& out);
  void BeginQuery();

  float m_CellSize;
  float m_InverseCellSize;
  std::vector<Slot> m_Slots;  // power-of-two size, at most half full
  std::uint32_t m_SlotShift = 0;
  std::vector<std::vector<std::uint32_t>> m_Cells;
  std::vector<Entry> m_Entries;
  std::size_t m_Listed = 0;
  std::vector<std::uint32_t> m_Oversized;
  std::vector<std::uint32_t> m_Marks;  // per id: the ray query that last reported it
  std::uint32_t m_QueryMark = 0;
  Aabb m_Occupied{Vec3(0.0f), Vec3(-1.0f)};  // grows only: clips infinite rays
};

}  // namespace Engine
