#pragma once

#include <array>
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>

namespace Zavrin {

/// One named value of an enumeration.
template <class E>
struct EnumEntry {
  std::string_view name;
  E value;
};

/// What EnumUtility knows of an enumeration. Each enumeration the data files or the native
/// layer carry as numbers specialises it beside its definition:
///
///   template <> struct EnumInfo<CampType> {
///     static constexpr std::string_view TypeName = "CampType";
///     static constexpr std::array Entries{EnumEntry<CampType>{"Unknown", CampType::Unknown}, ...};
///   };
///
/// The entry whose number is 0 is what an undefined number turns into.
template <class E>
struct EnumInfo;

namespace EnumUtilityDetail {
/// Logs "转换枚举<text>失败:<reason>" as an error.
void ReportStringConvertFailure(std::string_view text, std::string_view reason);
}  // namespace EnumUtilityDetail

/// Conversions between an enumeration and the numbers and names the outside world uses.
template <class E>
requires std::is_enum_v<E>
class EnumUtility {
 public:
  EnumUtility() = delete;

  static bool IsDefined(int number) {
    for (const auto& entry : EnumInfo<E>::Entries) {
      if (static_cast<int>(entry.value) == number) return true;
    }
    return false;
  }

  /// The value with this number; the value 0 (quietly) when no value has it, so a stray number
  /// in a data file reads as the enumeration's "unknown".
  static E IntConvertToEnum(int number) {
    return IsDefined(number) ? static_cast<E>(number) : static_cast<E>(0);
  }

  static int EnumConvertToInt(E value) { return static_cast<int>(value); }

  /// The value named exactly `text` (case matters); nullopt, with the error logged, otherwise.
  static std::optional<E> StringConvertToEnum(std::string_view text) {
    for (const auto& entry : EnumInfo<E>::Entries) {
      if (entry.name == text) return entry.value;
    }
    std::string reason = "'";
    reason.append(text).append("' is not a value of ").append(EnumInfo<E>::TypeName);
    EnumUtilityDetail::ReportStringConvertFailure(text, reason);
    return std::nullopt;
  }

  /// The value's name; a value outside the list gives its number as text.
  static std::string EnumConvertToString(E value) {
    for (const auto& entry : EnumInfo<E>::Entries) {
      if (entry.value == value) return std::string(entry.name);
    }
    return std::to_string(static_cast<int>(value));
  }
};

}  // namespace Zavrin
