#pragma once

namespace Framework {

/// Dense numbers 0, 1, 2 ... handed out per type within a family, fixed for the run. Each
/// family counts on its own (event ids, pool slots). The numbers depend on which type asks
/// first, so nothing may store them across runs.
template <class Family>
class TypeSequence {
 public:
  template <class T>
  static int Of() {
    static const int index = s_Next++;
    return index;
  }

 private:
  static inline int s_Next = 0;
};

}  // namespace Framework
