/*
 * Logs failed name lookups outside the EnumUtility template, which keeps the log header out of
 * EnumUtility.h.
 */
#include "game/Base/EnumUtility.h"

#include "framework/log/Log.h"

namespace Zavrin::EnumUtilityDetail {

void ReportStringConvertFailure(std::string_view text, std::string_view reason) {
  Framework::Log::Error("转换枚举{0}失败:{1}", text, reason);
}

}  // namespace Zavrin::EnumUtilityDetail
