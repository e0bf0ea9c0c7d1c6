#pragma once

namespace MyGameNameSpace {

/// The platform a build runs on.
enum class AppPlatform {
  Pc = 0,
  Android = 1,
  Ios = 2,
};

/// The distribution channel; only logged.
enum class GamePlatform {
  Hw = 100,
  HwOverseas = 101,
  Oppo = 102,
  Vivo = 103,
  Google = 104,
  Toutiao = 105,
  Xm = 106,
  Mz = 107,
  HwQg = 108,
  OppoQg = 109,
  VivoQg = 110,
  Qq = 111,
  Wx = 112,
  Bilibili = 113,
  Zfb = 114,
  BdQg = 115,
  TtoQg = 116,
  W4399 = 117,
};

const char* AppPlatformName(AppPlatform platform);
const char* GamePlatformName(GamePlatform platform);

}  // namespace MyGameNameSpace
