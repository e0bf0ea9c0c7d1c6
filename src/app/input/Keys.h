#pragma once

namespace Zavrin::App {

/// The keys the game binds, by their place on the keyboard (what SDL calls a scancode and the
/// browser a key's code), so other layouts keep the same hand positions.
enum class Key { W, A, S, D, Up, Down, Left, Right, J, K, L, C, Space, Escape, Enter };
/// How many keys there are, for front ends' tests that every key has their name; a new key goes
/// after Enter, and this follows the last one.
inline constexpr int KeyCount = static_cast<int>(Key::Enter) + 1;

/// A game pad's buttons by place, as both SDL's controller mapping and the browser's standard
/// pad layout name them: A is the bottom face button, Y the top one.
enum class PadButton {
  A,
  B,
  X,
  Y,
  LeftShoulder,
  RightShoulder,
  Back,
  Start,
  Guide,
  LeftStick,
  RightStick,
  DpadUp,
  DpadDown,
  DpadLeft,
  DpadRight,
};

}  // namespace Zavrin::App
