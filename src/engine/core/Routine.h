#pragma once

#include <coroutine>
#include <cstdint>
#include <memory>
#include <unordered_map>
#include <utility>
#include <vector>

namespace Engine {

class Behaviour;
class RoutineScheduler;
struct Time;

// What a routine can wait for (co_await NextFrame{} and so on).
// A wait begun during a frame never ends in that frame's update phase, so NextFrame from a
// behaviour's Update resumes in the next frame's update, not in the routine pass that follows.
struct NextFrame {};   // resumes in the update phase of the next frame
struct EndOfFrame {};  // resumes at the end of this frame, after every update
struct FixedStep {};   // resumes at the next physics step (none while time is stopped)
struct Seconds {       // game seconds; never resumes while the time scale is 0
  float value;
};
struct RealSeconds {  // real seconds, whatever the time scale
  float value;
};

/// Names a started routine. Awaiting it waits until that routine has finished or stopped.
struct RoutineHandle {
  std::uint32_t id = 0;
  bool IsValid() const { return id != 0; }
  explicit operator bool() const { return IsValid(); }
  friend bool operator==(RoutineHandle, RoutineHandle) = default;
};

namespace Detail {
enum class WaitKind : std::uint8_t { None, NextFrame, EndOfFrame, FixedStep, GameTime, RealTime, Routine };
struct RoutineRecord;
}  // namespace Detail

/// A routine: a coroutine returning Routine. It does nothing until started through
/// Behaviour::StartRoutine (or awaited by another routine, which then runs it inline and
/// resumes when it ends). Stopping a routine destroys its frame, and with it every routine
/// it is awaiting.
class Routine {
 public:
  struct promise_type;
  using Handle = std::coroutine_handle<promise_type>;

  struct WaitAwaiter {
    promise_type* promise;
    Detail::WaitKind kind;
    double until;
    std::uint32_t routine;
    bool await_ready() const noexcept { return false; }
    void await_suspend(std::coroutine_handle<> self) noexcept;
    void await_resume() const noexcept {}
  };
  /// Owns the awaited child's frame, so that destroying the parent destroys the child too.
  struct ChildAwaiter {
    promise_type* parent;
    Handle child;
    ChildAwaiter(promise_type* p, Handle c) : parent(p), child(c) {}
    ChildAwaiter(ChildAwaiter&& other) noexcept
        : parent(other.parent), child(std::exchange(other.child, {})) {}
    ChildAwaiter(const ChildAwaiter&) = delete;
    ~ChildAwaiter();
    bool await_ready() const noexcept { return !child; }
    std::coroutine_handle<> await_suspend(std::coroutine_handle<> self) noexcept;
    void await_resume() const noexcept {}
  };
  struct FinalAwaiter {
    bool await_ready() const noexcept { return false; }
    std::coroutine_handle<> await_suspend(Handle self) noexcept;
    void await_resume() const noexcept {}
  };

  struct promise_type {
    Detail::RoutineRecord* record = nullptr;
    std::coroutine_handle<> continuation;  // the routine awaiting this one, if any

    Routine get_return_object() { return Routine{Handle::from_promise(*this)}; }
    std::suspend_always initial_suspend() noexcept { return {}; }
    FinalAwaiter final_suspend() noexcept { return {}; }
    void return_void() noexcept {}
    void unhandled_exception() noexcept;

    WaitAwaiter await_transform(NextFrame) noexcept;
    WaitAwaiter await_transform(EndOfFrame) noexcept;
    WaitAwaiter await_transform(FixedStep) noexcept;
    WaitAwaiter await_transform(Seconds wait) noexcept;
    WaitAwaiter await_transform(RealSeconds wait) noexcept;
    WaitAwaiter await_transform(RoutineHandle other) noexcept;
    ChildAwaiter await_transform(Routine&& child) noexcept;
  };

  Routine() = default;
  Routine(Routine&& other) noexcept : m_Handle(std::exchange(other.m_Handle, {})) {}
  Routine& operator=(Routine&& other) noexcept;
  ~Routine();

  bool IsValid() const { return static_cast<bool>(m_Handle); }

 private:
  friend class RoutineScheduler;
  explicit Routine(Handle handle) : m_Handle(handle) {}
  Handle m_Handle;
};

namespace Detail {
struct RoutineRecord {
  std::uint32_t id = 0;
  const Behaviour* owner = nullptr;
  RoutineScheduler* scheduler = nullptr;
  Routine::Handle root;
  std::coroutine_handle<> current;  // innermost routine of the chain, the one to resume
  WaitKind wait = WaitKind::None;
  double until = 0.0;
  std::uint32_t waitFor = 0;
  std::int64_t waitFrame = 0;  // frame in which the current wait began
  bool running = false;
  bool finished = false;
  bool cancelled = false;
};
}  // namespace Detail

/// Runs the routines of one world; the world calls the Run* phases in frame order.
class RoutineScheduler {
 public:
  explicit RoutineScheduler(const Time& time) : m_Time(time) {}
  ~RoutineScheduler();
  RoutineScheduler(const RoutineScheduler&) = delete;
  RoutineScheduler& operator=(const RoutineScheduler&) = delete;

  /// Runs `routine` until its first wait and returns its handle (empty if it already ended).
  RoutineHandle Start(const Behaviour* owner, Routine routine);
  void Stop(RoutineHandle handle);
  void StopAll(const Behaviour* owner);
  void StopEverything();
  bool IsRunning(RoutineHandle handle) const;
  std::size_t RunningCount() const;

  void RunFixedStep();
  void RunUpdate();
  void RunEndOfFrame();

  double GameTime() const;
  double RealTime() const;
  std::int64_t Frame() const;

 private:
  void Resume(Detail::RoutineRecord& record);
  void Cancel(Detail::RoutineRecord& record);
  template <class Ready>
  void RunPhase(Ready ready);
  void Compact();

  const Time& m_Time;
  std::vector<std::unique_ptr<Detail::RoutineRecord>> m_Records;
  std::unordered_map<std::uint32_t, Detail::RoutineRecord*> m_ById;
  std::uint32_t m_NextId = 1;
  int m_Depth = 0;  // nested Run/Start calls; compaction waits for the outermost
};

}  // namespace Engine
