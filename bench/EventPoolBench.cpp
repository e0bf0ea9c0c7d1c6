// Cost of the event pool's hot path: acquire a pooled record, fire it, deliver it to three
// handlers and release it. Allocations are counted by replacing the global operator new, so a
// steady-state figure above 0 means something on the path grows or copies.
#include <benchmark/benchmark.h>

#include <cstdint>

#include "AllocationCounter.h"
#include "framework/event/EventPool.h"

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
  // An inverted rate reads as seconds per event, printed with its SI prefix ("52n" is 52 ns).
  state.counters["time_per_event"] =
      benchmark::Counter(events, benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
  state.counters["allocs_per_event"] = static_cast<double>(allocations) / events;
  benchmark::DoNotOptimize(f.receivers[0].total);
}

// 100,000 events fired (queued) and then dispatched in one update, three handlers each.
void BM_FireQueuedAndDispatch(benchmark::State& state) {
  Fixture f;
  // Warm-up: the pool reaches its steady size, and both queues (they swap at each dispatch)
  // their steady capacity.
  for (int round = 0; round < 2; ++round) {
    f.QueueRound();
    f.events.Update(0, 0);
  }
  const std::uint64_t before = Bench::AllocationCount();
  for (auto _ : state) {
    f.QueueRound();
    f.events.Update(0, 0);
  }
  Report(state, Bench::AllocationCount() - before, f);
}
BENCHMARK(BM_FireQueuedAndDispatch)->Unit(benchmark::kMillisecond);

// 100,000 events delivered at once, three handlers each.
void BM_FireNow(benchmark::State& state) {
  Fixture f;
  f.FireNowRound();
  const std::uint64_t before = Bench::AllocationCount();
  for (auto _ : state) f.FireNowRound();
  Report(state, Bench::AllocationCount() - before, f);
}
BENCHMARK(BM_FireNow)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
