/*
 * Turns a promotion event into an ordered record of named values, converts that to a bundle and
 * hands it to the SDK. TypeOf picks the type from the event name when the caller gives none,
 * BuildRecord leaves out absent fields, and ToBundle checks and widens the values. The functions
 * are static and keep no state between calls.
 */
#include "publisher/click_helper.h"

#include "platform/engine.h"
#include "platform/log.h"

namespace publisher {

namespace {

// The click-log class; absent (nothing is sent) with no engine running.
platform::PublisherSdk* VexLogUtil() {
  return platform::Engine::HasCurrent() ? &platform::Engine::Current().Service<platform::PublisherSdk>() : nullptr;
}

}  // namespace

// "gc_30002" is cut to "gc_3" and gives Splash. A name shorter than four characters is compared
// whole and comes out Unknown, as does "gc_4...".
ClickHelper::ClickType ClickHelper::TypeOf(std::string_view name) {
  const std::string_view head = name.substr(0, 4);
  if (head == "gc_1") return ClickType::GameCenter;
  if (head == "gc_2") return ClickType::Tessar;
  if (head == "gc_3") return ClickType::Splash;
  return ClickType::Unknown;
}

std::string_view ClickHelper::TypeName(ClickType type) {
  switch (type) {
    case ClickType::GameCenter: return "GameCenter";
    case ClickType::Tessar: return "Tessar";
    case ClickType::Splash: return "Splash";
    case ClickType::Unknown: break;
  }
  // Reached by Unknown and by a value outside the enum.
  return "Unknown";
}

ClickHelper::Record ClickHelper::BuildRecord(std::string_view name, ClickType type, Text title, Text packageName,
                                             Text gameLabel, Text if_gpstore, Text installed_pkg, Text pageName) {
  Record record{{"name_s", std::string(name)}, {"type_s", std::string(TypeName(type))}};
  auto put = [&record](const char* key, Text value) {
    // An absent field adds no key, while a present but empty text is kept as an empty string.
    if (value) record.emplace_back(key, std::string(*value));
  };
  put("game_label_s", gameLabel);
  put("title_s", title);
  put("target_pkg_name_s", packageName);
  put("if_gpstore_s", if_gpstore);
  put("installed_pkg_s", installed_pkg);
  put("page_name_s", pageName);
  return record;
}

std::optional<platform::JavaBundle> ClickHelper::ToBundle(const Record& record) {
  platform::JavaBundle bundle;
  bundle.reserve(record.size());
  for (const auto& entry : record) {
    // Named, not bound: older compilers (the web build's) cannot capture a structured binding.
    const auto& key = entry.first;
    const auto& value = entry.second;
    // One such value drops the whole record; no partial bundle is returned.
    if (std::holds_alternative<NotAValue>(value)) {
      platform::Log::Error(std::string(NotAValueError) + key);
      return std::nullopt;
    }
    std::visit(
        [&bundle, &key](const auto& v) {
          using V = std::decay_t<decltype(v)>;
          // Numbers are widened to two types: an int32 7 goes in as an int64 7, a float 0.5 as a
          // double 0.5. NotAValue matches no branch, but it has already returned above.
          if constexpr (std::is_same_v<V, std::string> || std::is_same_v<V, bool>)
            bundle.emplace_back(key, v);
          else if constexpr (std::is_same_v<V, std::int32_t> || std::is_same_v<V, std::int64_t>)
            bundle.emplace_back(key, std::int64_t{v});
          else if constexpr (std::is_same_v<V, float> || std::is_same_v<V, double>)
            bundle.emplace_back(key, double{v});
        },
        value);
  }
  return bundle;
}

void ClickHelper::LogEvent(std::string_view name, Text title, Text packageName, Text gameLabel, Text if_gpstore,
                           Text installed_pkg, Text pageName) {
  LogEvent(name, TypeOf(name), title, packageName, gameLabel, if_gpstore, installed_pkg, pageName);
}

void ClickHelper::LogEvent(std::string_view name, ClickType type, Text title, Text packageName, Text gameLabel,
                           Text if_gpstore, Text installed_pkg, Text pageName) {
  platform::PublisherSdk* sdk = VexLogUtil();
  // Tested first, so no record is built when there is nowhere to send it.
  if (!sdk) return;
  const auto bundle =
      ToBundle(BuildRecord(name, type, title, packageName, gameLabel, if_gpstore, installed_pkg, pageName));
  // The bundle is passed by address and lives in this function until the call returns.
  if (bundle) sdk->CallStatic("LogEvent", {&*bundle});
}

void ClickHelper::RecordClickTime(std::string_view packageName, int promoteType) {
  if (platform::PublisherSdk* sdk = VexLogUtil()) sdk->CallStatic("RecordClickTime", {packageName, promoteType});
}

}  // namespace publisher
