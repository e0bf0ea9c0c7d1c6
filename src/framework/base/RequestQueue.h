#pragma once

#include <algorithm>
#include <type_traits>
#include <utility>
#include <vector>

namespace Framework {

/// The load requests of a manager (entity shows, form opens): made at any time, completed by
/// the manager's next update in request order. Only what was asked before that update
/// completes in it; what a completion asks for (a show hook showing another entity) waits for
/// the update after, so one update never runs a chain of requests.
template <class Request>
class RequestQueue {
 public:
  Request& Push(Request request) { return m_Waiting.emplace_back(std::move(request)); }

  /// Completes every request waiting now: `complete(request)` for each in request order.
  template <class Complete>
  void CompleteDue(Complete&& complete) {
    CompleteDue(std::forward<Complete>(complete), nullptr);
  }

  /// The same, ordered first by `before` (a stable sort, done only when the order is not
  /// already right: most updates ask with one priority).
  template <class Complete, class Before>
  void CompleteDue(Complete&& complete, Before before) {
    m_Due.swap(m_Waiting);
    if constexpr (!std::is_null_pointer_v<Before>) {
      if (!std::is_sorted(m_Due.begin(), m_Due.end(), before))
        std::stable_sort(m_Due.begin(), m_Due.end(), before);
    }
    for (Request& request : m_Due) complete(request);
    m_Due.clear();  // the buffer is kept for the next update
  }

  /// The requests not completed yet: those the running update still has to complete, then
  /// those waiting for the next one. `f(request)` returns true to stop; the stopping request is
  /// returned (nullptr when `f` never stopped).
  template <class F>
  Request* FindPending(F&& f) {
    for (std::vector<Request>* list : {&m_Due, &m_Waiting}) {
      for (Request& request : *list) {
        if (f(request)) return &request;
      }
    }
    return nullptr;
  }
  template <class F>
  const Request* FindPending(F&& f) const {
    return const_cast<RequestQueue*>(this)->FindPending([&](const Request& request) { return f(request); });
  }
  template <class F>
  void ForEachPending(F&& f) {
    FindPending([&](Request& request) {
      f(request);
      return false;
    });
  }
  template <class F>
  void ForEachPending(F&& f) const {
    FindPending([&](const Request& request) {
      f(request);
      return false;
    });
  }

  /// The requests waiting for the next update (not those the running update completes).
  const std::vector<Request>& Waiting() const { return m_Waiting; }
  void ClearWaiting() { m_Waiting.clear(); }

 private:
  std::vector<Request> m_Waiting;  // in request order
  std::vector<Request> m_Due;      // what the running update completes; reused between updates
};

}  // namespace Framework
