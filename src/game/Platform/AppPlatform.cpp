/*
 * Turns the two platform enumerations into the names that AdComponent logs during Init. The
 * switches have no default case, which lets a compiler warn when a new enumerator is left out.
 */
#include "game/Platform/AppPlatform.h"

namespace MyGameNameSpace {

const char* AppPlatformName(AppPlatform platform) {
  switch (platform) {
    case AppPlatform::Pc: return "Pc";
    case AppPlatform::Android: return "Android";
    case AppPlatform::Ios: return "Ios";
  }
  // Reached only by a number outside the enumeration, such as 7, which then reads as the first
  // platform.
  return "Pc";
}

const char* GamePlatformName(GamePlatform platform) {
  switch (platform) {
    case GamePlatform::Hw: return "Hw";
    case GamePlatform::HwOverseas: return "HwOverseas";
    case GamePlatform::Oppo: return "Oppo";
    case GamePlatform::Vivo: return "Vivo";
    case GamePlatform::Google: return "Google";
    case GamePlatform::Toutiao: return "Toutiao";
    case GamePlatform::Xm: return "Xm";
    case GamePlatform::Mz: return "Mz";
    case GamePlatform::HwQg: return "HwQg";
    case GamePlatform::OppoQg: return "OppoQg";
    case GamePlatform::VivoQg: return "VivoQg";
    case GamePlatform::Qq: return "Qq";
    case GamePlatform::Wx: return "Wx";
    case GamePlatform::Bilibili: return "Bilibili";
    case GamePlatform::Zfb: return "Zfb";
    case GamePlatform::BdQg: return "BdQg";
    case GamePlatform::TtoQg: return "TtoQg";
    case GamePlatform::W4399: return "W4399";
  }
  // The channels start at 100, so a zero value also ends here and reads as the first channel.
  return "Hw";
}

}  // namespace MyGameNameSpace
