#pragma once

// Counts every allocation of the program by replacing the global operator new (plain and
// aligned; the array and nothrow forms route through these). Include it in exactly one file
// of a benchmark program. The replacements are kept out of line: once inlined, the compiler
// pairs the builtin new with free() and rejects the match.

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <new>

namespace Bench {
inline std::uint64_t g_Allocations = 0;

/// Allocations made since the program started.
inline std::uint64_t AllocationCount() { return g_Allocations; }
}  // namespace Bench

[[gnu::noinline]] void* operator new(std::size_t size) {
  ++Bench::g_Allocations;
  if (void* p = std::malloc(size == 0 ? 1 : size)) return p;
  throw std::bad_alloc();
}
[[gnu::noinline]] void* operator new(std::size_t size, std::align_val_t alignment) {
  ++Bench::g_Allocations;
  const auto align = static_cast<std::size_t>(alignment);
  const std::size_t rounded = (size + align - 1) / align * align;
  if (void* p = std::aligned_alloc(align, rounded == 0 ? align : rounded)) return p;
  throw std::bad_alloc();
}
[[gnu::noinline]] void operator delete(void* p) noexcept { std::free(p); }
[[gnu::noinline]] void operator delete(void* p, std::size_t) noexcept { std::free(p); }
[[gnu::noinline]] void operator delete(void* p, std::align_val_t) noexcept { std::free(p); }
[[gnu::noinline]] void operator delete(void* p, std::size_t, std::align_val_t) noexcept { std::free(p); }
// The nothrow forms too: a sanitizer's own would pair its allocation with our free().
[[gnu::noinline]] void* operator new(std::size_t size, const std::nothrow_t&) noexcept {
  ++Bench::g_Allocations;
  return std::malloc(size == 0 ? 1 : size);
}
[[gnu::noinline]] void operator delete(void* p, const std::nothrow_t&) noexcept { std::free(p); }
