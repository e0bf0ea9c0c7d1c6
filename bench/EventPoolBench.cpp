// Cost of the event pool's hot path: acquire a pooled record, fire it, deliver it to three
// handlers and release it. Allocations are counted by replacing the global operator new, so a
// steady-state figure above 0 means something on the path grows or copies.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <cstdlib>
#include <new>

#include "framework/event/EventPool.h"

namespace {
std::uint64_t g_Allocations = 0;
}  // namespace

void* operator new(std::size_t size) {
  ++g_Allocations;
  if (void* p = std::malloc(size == 0 ? 1 : size)) return p;
  throw std::bad_alloc();
}
void operator delete(void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }

namespace {

using Framework::GameEventArgs;

class HitEventArgs : public Framework::GameEventArgsOf<HitEventArgs> {
 public:
  int damage = 0;
};

class Receiver {
 public:
  void OnHit(const void*, const GameEventArgs& e) { total += static_cast<const HitEventArgs&>(e).damage; }
  std::int64_t total = 0;
};

constexpr int EventsPerRound = 100000;

struct Fixture {
  Fixture() {
    for (Receiver& r : receivers) events.Subscribe(HitEventArgs::EventId, &r, &Receiver::OnHit);
  }
  void QueueRound() {
    for (int i = 0; i < EventsPerRound; ++i) {
      HitEventArgs* e = events.Acquire<HitEventArgs>();
      e->damage = i & 7;
      events.Fire(this, e);
    }
  }
  void FireNowRound() {
    for (int i = 0; i < EventsPerRound; ++i) {
      HitEventArgs* e = events.Acquire<HitEventArgs>();
      e->damage = i & 7;
      events.FireNow(this, e);
    }
  }
  Framework::EventPool events;
  Receiver receivers[3];
};

void Report(benchmark::State& state, std::uint64_t allocations, const Fixture& f) {
  const double events = static_cast<double>(state.iterations()) * EventsPerRound;
  state.counters["ns_per_event"] =
      benchmark::Counter(events * 1e-9, benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
  state.counters["allocs_per_event"] = static_cast<double>(allocations) / events;
  benchmark::DoNotOptimize(f.receivers[0].total);
}

// 100,000 events fired (queued) and then dispatched in one update, three handlers each.
void BM_FireQueuedAndDispatch(benchmark::State& state) {
  Fixture f;
  f.QueueRound();  // warm-up: queues and pool reach their steady size
  f.events.Update(0, 0);
  const std::uint64_t before = g_Allocations;
  for (auto _ : state) {
    f.QueueRound();
    f.events.Update(0, 0);
  }
  Report(state, g_Allocations - before, f);
}
BENCHMARK(BM_FireQueuedAndDispatch)->Unit(benchmark::kMillisecond);

// 100,000 events delivered at once, three handlers each.
void BM_FireNow(benchmark::State& state) {
  Fixture f;
  f.FireNowRound();
  const std::uint64_t before = g_Allocations;
  for (auto _ : state) f.FireNowRound();
  Report(state, g_Allocations - before, f);
}
BENCHMARK(BM_FireNow)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
