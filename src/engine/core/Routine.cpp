/*
 * Runs coroutines as cooperative tasks that suspend on a wait and are resumed by the phase that
 * matches it. Start wraps a coroutine in a record and runs it at once; each co_await goes through
 * await_transform to an awaiter, which updates that record. The Run methods then scan the records
 * and resume those whose wait is over. Stopping frees the frame at once, or after it suspends if
 * it is executing, while emptied records stay listed until no Run or Start call is active.
 */
#include "engine/core/Routine.h"

#include <algorithm>
#include <exception>
#include <string>

#include "engine/core/Log.h"
#include "engine/core/Time.h"

namespace Engine {

using Detail::RoutineRecord;
using Detail::WaitKind;

Routine& Routine::operator=(Routine&& other) noexcept {
  if (this != &other) {
    if (m_Handle) m_Handle.destroy();
    m_Handle = std::exchange(other.m_Handle, {});
  }
  return *this;
}

Routine::~Routine() {
  if (m_Handle) m_Handle.destroy();
}

void Routine::WaitAwaiter::await_suspend(std::coroutine_handle<> self) noexcept {
  RoutineRecord* record = promise->record;
  // This may be a nested child, so Resume continues at this handle and not at the root.
  record->current = self;
  record->wait = kind;
  record->until = until;
  record->waitFor = routine;
  record->waitFrame = record->scheduler->Frame();
}

Routine::ChildAwaiter::~ChildAwaiter() {
  if (child) child.destroy();
}

// Returning the child's handle transfers control straight into it. The child shares the parent's
// record, so a wait inside it suspends the whole chain.
std::coroutine_handle<> Routine::ChildAwaiter::await_suspend(std::coroutine_handle<> self) noexcept {
  auto& childPromise = child.promise();
  childPromise.record = parent->record;
  childPromise.continuation = self;
  parent->record->current = child;
  return child;
}

// Takes the frame out of the Routine; the awaiter lives in the parent's frame and destroys the
// child when the co_await ends or the parent is destroyed.
Routine::ChildAwaiter Routine::promise_type::await_transform(Routine&& child) noexcept {
  return ChildAwaiter{this, std::exchange(child.m_Handle, {})};
}

std::coroutine_handle<> Routine::FinalAwaiter::await_suspend(Handle self) noexcept {
  promise_type& promise = self.promise();
  RoutineRecord* record = promise.record;
  // A child hands control back to its awaiting parent. A root has nobody to continue, so the noop
  // handle returns control to Resume, which frees the frame.
  if (promise.continuation) {
    record->current = promise.continuation;
    return promise.continuation;
  }
  record->finished = true;
  return std::noop_coroutine();
}

// The exception stops here: the coroutine goes on to its final suspend, so an awaiting parent
// resumes as if the child had ended normally.
void Routine::promise_type::unhandled_exception() noexcept {
  try {
    std::rethrow_exception(std::current_exception());
  } catch (const std::exception& e) {
    Log(LogLevel::Error, std::string("A routine ended with an exception: ") + e.what());
  } catch (...) {
    Log(LogLevel::Error, "A routine ended with an unknown exception.");
  }
}

Routine::WaitAwaiter Routine::promise_type::await_transform(NextFrame) noexcept {
  return {this, WaitKind::NextFrame, 0.0, 0};
}
Routine::WaitAwaiter Routine::promise_type::await_transform(EndOfFrame) noexcept {
  return {this, WaitKind::EndOfFrame, 0.0, 0};
}
Routine::WaitAwaiter Routine::promise_type::await_transform(FixedStep) noexcept {
  return {this, WaitKind::FixedStep, 0.0, 0};
}
Routine::WaitAwaiter Routine::promise_type::await_transform(Seconds wait) noexcept {
  // The deadline is fixed when the wait begins: at game time 12.0, Seconds{0.5} gives until =
  // 12.5.
  return {this, WaitKind::GameTime, record->scheduler->GameTime() + wait.value, 0};
}
Routine::WaitAwaiter Routine::promise_type::await_transform(RealSeconds wait) noexcept {
  return {this, WaitKind::RealTime, record->scheduler->RealTime() + wait.value, 0};
}
Routine::WaitAwaiter Routine::promise_type::await_transform(RoutineHandle other) noexcept {
  return {this, WaitKind::Routine, 0.0, other.id};
}

RoutineScheduler::~RoutineScheduler() {
  for (auto& record : m_Records) {
    if (record->root) record->root.destroy();
  }
}

double RoutineScheduler::GameTime() const { return m_Time.time; }
double RoutineScheduler::RealTime() const { return m_Time.unscaledTime; }
std::int64_t RoutineScheduler::Frame() const { return m_Time.frameCount; }

RoutineHandle RoutineScheduler::Start(const Behaviour* owner, Routine routine) {
  if (!routine.m_Handle) return {};
  auto record = std::make_unique<RoutineRecord>();
  record->id = m_NextId++;
  // Id 0 means an empty handle, so the counter skips it after wrapping.
  if (m_NextId == 0) m_NextId = 1;
  record->owner = owner;
  record->scheduler = this;
  record->root = std::exchange(routine.m_Handle, {});
  record->root.promise().record = record.get();
  record->current = record->root;
  RoutineRecord& ref = *record;
  m_ById[ref.id] = &ref;
  m_Records.push_back(std::move(record));

  // Nothing is compacted while the depth is above zero, so ref stays valid even if the routine
  // stops itself or starts others.
  ++m_Depth;
  Resume(ref);
  --m_Depth;
  // Read before Compact, which may free the record.
  const RoutineHandle handle{ref.finished || ref.cancelled ? 0u : ref.id};
  if (m_Depth == 0) Compact();
  return handle;
}

void RoutineScheduler::Resume(RoutineRecord& record) {
  if (record.finished || record.cancelled || record.running) return;
  record.wait = WaitKind::None;
  record.running = true;
  record.current.resume();
  record.running = false;
  if (record.cancelled || record.finished) Cancel(record);
}

void RoutineScheduler::Cancel(RoutineRecord& record) {
  record.cancelled = true;
  if (record.running) return;  // destroyed once it suspends
  if (record.root) {
    // Root and id are cleared first, because destroying the frame runs the destructors of its
    // locals, which may call back into the scheduler.
    auto root = std::exchange(record.root, {});
    m_ById.erase(record.id);
    root.destroy();
  }
}

void RoutineScheduler::Stop(RoutineHandle handle) {
  auto it = m_ById.find(handle.id);
  if (it != m_ById.end()) Cancel(*it->second);
}

void RoutineScheduler::StopAll(const Behaviour* owner) {
  for (std::size_t i = 0; i < m_Records.size(); ++i) {
    RoutineRecord& record = *m_Records[i];
    if (record.owner == owner && !record.cancelled) Cancel(record);
  }
  if (m_Depth == 0) Compact();
}

void RoutineScheduler::StopEverything() {
  for (std::size_t i = 0; i < m_Records.size(); ++i) Cancel(*m_Records[i]);
  if (m_Depth == 0) Compact();
}

bool RoutineScheduler::IsRunning(RoutineHandle handle) const {
  auto it = m_ById.find(handle.id);
  return it != m_ById.end() && !it->second->cancelled && !it->second->finished;
}

std::size_t RoutineScheduler::RunningCount() const {
  return static_cast<std::size_t>(std::count_if(m_Records.begin(), m_Records.end(),
                                                [](const auto& r) { return !r->cancelled && !r->finished; }));
}

template <class Ready>
void RoutineScheduler::RunPhase(Ready ready) {
  ++m_Depth;
  // Routines started during this pass wait for the next one.
  const std::size_t count = m_Records.size();
  for (std::size_t i = 0; i < count; ++i) {
    RoutineRecord& record = *m_Records[i];
    // Readiness is tested just before each resume, so a routine awaiting one that ended earlier in
    // this pass can go on in the same pass.
    if (!record.cancelled && !record.finished && !record.running && ready(record)) Resume(record);
  }
  --m_Depth;
  if (m_Depth == 0) Compact();
}

void RoutineScheduler::RunFixedStep() {
  // The wait frame is not checked, so a routine that waits for a fixed step again can resume
  // several times in one frame.
  RunPhase([](const RoutineRecord& r) { return r.wait == WaitKind::FixedStep; });
}

void RoutineScheduler::RunUpdate() {
  // A small tolerance so that N steps of a float frame time reach N × dt exactly.
  constexpr double Tolerance = 1e-6;
  const double gameTime = m_Time.time + Tolerance;
  const double realTime = m_Time.unscaledTime + Tolerance;
  const std::int64_t frame = m_Time.frameCount;
  RunPhase([&](const RoutineRecord& r) {
    if (r.waitFrame >= frame) return false;  // begun in this frame: at the earliest the next
    switch (r.wait) {
      case WaitKind::NextFrame: return true;
      case WaitKind::GameTime: return gameTime >= r.until;
      case WaitKind::RealTime: return realTime >= r.until;
      // An empty or unknown handle counts as not running, so such a wait ends in the next frame's
      // update instead of hanging.
      case WaitKind::Routine: return !IsRunning(RoutineHandle{r.waitFor});
      default: return false;
    }
  });
}

void RoutineScheduler::RunEndOfFrame() {
  RunPhase([](const RoutineRecord& r) { return r.wait == WaitKind::EndOfFrame; });
}

void RoutineScheduler::Compact() {
  // Cancel empties root when it destroys the frame, so such a record can never resume.
  std::erase_if(m_Records, [](const std::unique_ptr<RoutineRecord>& r) { return !r->root; });
}

}  // namespace Engine
