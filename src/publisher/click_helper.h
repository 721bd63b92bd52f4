#pragma once
// The promotion click log: every step of the splash and the video cards, sent as one bundle
// to the publisher's click-log class. Codes: "gc_1..." game centre, "gc_2..." video cards,
// "gc_3..." the splash ("gc_30001" eligible, "gc_30002" shown, "gc_30003" clicked, "gc_30004"
// skipped, "gc_30005" picture downloaded), "gc_4..." the native video slot.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <variant>
#include <vector>

#include "platform/publisher_sdk.h"

namespace publisher {

class ClickHelper {
 public:
  static constexpr const char* JavaClass = "org.vantorix.recommend.cloudv5.VexLogUtil";
  static constexpr const char* NotAValueError = "Hashtable里只能放值类型, key=";

  enum class ClickType { Unknown = 0, GameCenter = 1, Tessar = 2, Splash = 3 };
  using Text = std::optional<std::string_view>;  // nullopt: the field is left out

  // A record's value: the value types a bundle takes, or an object that is none.
  struct NotAValue {
    bool operator==(const NotAValue&) const = default;
  };
  using Value = std::variant<std::string, std::int32_t, std::int64_t, float, double, bool, NotAValue>;
  using Record = std::vector<std::pair<std::string, Value>>;

  // The type from the first four characters of `name`.
  static void LogEvent(std::string_view name, Text title, Text packageName, Text gameLabel, Text if_gpstore = {},
                       Text installed_pkg = {}, Text pageName = {});
  static void LogEvent(std::string_view name, ClickType type, Text title, Text packageName, Text gameLabel,
                       Text if_gpstore = {}, Text installed_pkg = {}, Text pageName = {});
  // Errors are swallowed. The splash passes 2, a video card 1.
  static void RecordClickTime(std::string_view packageName, int promoteType);

  static ClickType TypeOf(std::string_view name);
  static std::string_view TypeName(ClickType type);
  // "name_s", "type_s", then each given field: "game_label_s", "title_s", "target_pkg_name_s",
  // "if_gpstore_s", "installed_pkg_s", "page_name_s".
  static Record BuildRecord(std::string_view name, ClickType type, Text title, Text packageName, Text gameLabel,
                            Text if_gpstore, Text installed_pkg, Text pageName);
  // Texts put as strings, 32- and 64-bit integers as longs, floats and doubles as doubles,
  // booleans as booleans. Nothing (with the error logged) when a value is none of these.
  static std::optional<platform::JavaBundle> ToBundle(const Record& record);
};

}  // namespace publisher
