/*
 * Turns each static call into one line of JSON text appended to a log file, and answers the few
 * calls that expect a result. The three call methods first hand their method name and arguments to
 * Append, so a query is recorded before it is answered. Append builds the text in one reused
 * buffer with the helpers at the top, which write straight into a string. Cloud attributes and the
 * install id are read at first need and then kept in memory, while LastCalls reads the log back
 * from disk.
 */
#include "platform/publisher_sdk.h"

#include <fcntl.h>
#include <unistd.h>
#include <charconv>
#include <cmath>
#include <fstream>
#include <random>
#include <sstream>
#include <type_traits>

#include "platform/build_settings.h"
#include "platform/log.h"
#include "platform/number_text.h"

namespace platform {

namespace {

// Writes the text as a quoted JSON string. Bytes from 0x20 up, other than the quote and the
// backslash, pass through unchanged, so UTF-8 sequences stay intact.
void AppendEscaped(std::string& out, std::string_view text) {
  out += '"';
  for (char c : text) {
    switch (c) {
      case '"': out += "\\\""; break;
      case '\\': out += "\\\\"; break;
      case '\n': out += "\\n"; break;
      case '\r': out += "\\r"; break;
      case '\t': out += "\\t"; break;
      default:
        if (static_cast<unsigned char>(c) < 0x20) {
          static constexpr char hex[] = "0123456789abcdef";
          out += "\\u00";
          out += hex[(c >> 4) & 0xf];
          out += hex[c & 0xf];
        } else {
          out += c;
        }
    }
  }
  out += '"';
}

template <class N>
void AppendNumber(std::string& out, N value) {
  // The longest 64-bit integer, -9223372036854775808, takes 20 characters. If a conversion fails,
  // the appended range is empty and the output stays as it was.
  char buffer[32];
  if constexpr (std::is_floating_point_v<N>) {
    auto [end, ec] = WriteDouble(buffer, buffer + sizeof buffer, value);
    out.append(buffer, ec == std::errc() ? end : buffer);
  } else {
    auto [end, ec] = std::to_chars(buffer, buffer + sizeof buffer, value);
    out.append(buffer, ec == std::errc() ? end : buffer);
  }
}

// JSON has no spelling for NaN or infinity, so they are written as null and the line still parses.
void AppendDouble(std::string& out, double v) {
  if (std::isfinite(v))
    AppendNumber(out, v);
  else
    out += "null";
}

void AppendBundleValue(std::string& out, const JavaBundleValue& value) {
  std::visit(
      [&out](const auto& v) {
        using V = std::decay_t<decltype(v)>;
        // The type is chosen at compile time. Bool needs its own branch because std::to_chars does
        // not accept it; the last branch is left with std::int64_t.
        if constexpr (std::is_same_v<V, std::string>)
          AppendEscaped(out, v);
        else if constexpr (std::is_same_v<V, bool>)
          out += v ? "true" : "false";
        else if constexpr (std::is_same_v<V, double>)
          AppendDouble(out, v);
        else
          AppendNumber(out, v);
      },
      value);
}

// The pairs as a JSON object in their order, each value written by `appendValue`; an absent
// map is an empty object.
template <class Pairs, class AppendValue>
void AppendObject(std::string& out, const Pairs* pairs, AppendValue appendValue) {
  out += '{';
  bool first = true;
  if (pairs)
    for (const auto& [key, value] : *pairs) {
      // The exchange yields true only on the first pass, so a comma goes before each pair but the
      // first.
      if (!std::exchange(first, false)) out += ',';
      AppendEscaped(out, key);
      out += ':';
      appendValue(out, value);
    }
  out += '}';
}

// Wraps one argument as an object with its Java type and value: a 32-bit 5 becomes
// {"type":"int","value":5}. The final branch takes the one alternative not tested above it, the
// hash map pointer.
void AppendArg(std::string& out, const JavaArg& arg) {
  out += "{\"type\":";
  std::visit(
      [&out](const auto& v) {
        using V = std::decay_t<decltype(v)>;
        if constexpr (std::is_same_v<V, std::string_view>) {
          out += "\"String\",\"value\":";
          AppendEscaped(out, v);
        } else if constexpr (std::is_same_v<V, std::int32_t>) {
          out += "\"int\",\"value\":";
          AppendNumber(out, v);
        } else if constexpr (std::is_same_v<V, std::int64_t>) {
          out += "\"long\",\"value\":";
          AppendNumber(out, v);
        } else if constexpr (std::is_same_v<V, double>) {
          out += "\"double\",\"value\":";
          AppendDouble(out, v);
        } else if constexpr (std::is_same_v<V, bool>) {
          out += "\"boolean\",\"value\":";
          out += v ? "true" : "false";
        } else if constexpr (std::is_same_v<V, const JavaBundle*>) {
          out += "\"android.os.Bundle\",\"value\":";
          AppendObject(out, v, AppendBundleValue);
        } else {
          out += "\"java.util.HashMap\",\"value\":";
          AppendObject(out, v, AppendEscaped);
        }
      },
      arg);
  out += '}';
}

// An argument of another type reads as empty text. The result is a view of the caller's
// characters, so it must be copied to outlive the call.
std::string_view AsText(const JavaArg& arg) {
  if (const auto* text = std::get_if<std::string_view>(&arg)) return *text;
  return {};
}

}  // namespace

PublisherSdk::PublisherSdk(Engine& engine) : engine_(engine) { line_.reserve(512); }

PublisherSdk::~PublisherSdk() {
  // A negative descriptor means that the file was never opened or could not be.
  if (fd_ >= 0) ::close(fd_);
}

std::filesystem::path PublisherSdk::AnalyticsPath() const { return engine_.Options().dataDir / AnalyticsFile; }

// The file is opened by the first call, not by the constructor. A failed open is remembered, so it
// is logged once and later calls return early without trying again.
void PublisherSdk::Append(std::string_view method, std::initializer_list<JavaArg> args) {
  if (fd_ < 0 && !openFailed_) {
    std::error_code ec;
    // The error code is not checked here: if the folder could not be made, the open below fails
    // and reports it.
    std::filesystem::create_directories(engine_.Options().dataDir, ec);
    fd_ = ::open(AnalyticsPath().c_str(), O_WRONLY | O_APPEND | O_CREAT | O_CLOEXEC, 0644);
    if (fd_ < 0) {
      openFailed_ = true;
      Log::Error("publisher: cannot open " + AnalyticsPath().string() + "; analytics calls are dropped");
    }
  }
  if (fd_ < 0) return;
  line_.clear();
  line_ += "{\"t\":";
  AppendNumber(line_, engine_.GetClock().NowTicks());
  line_ += ",\"call\":";
  AppendEscaped(line_, method);
  line_ += ",\"args\":[";
  bool first = true;
  for (const JavaArg& arg : args) {
    if (!std::exchange(first, false)) line_ += ',';
    AppendArg(line_, arg);
  }
  // The newline ends the record. Line breaks inside strings were escaped above, so one call is
  // exactly one line, which LastCalls relies on.
  line_ += "]}\n";
#ifndef NDEBUG
  Log::Info("publisher: " + line_.substr(0, line_.size() - 1));
#endif
  // One write with O_APPEND: the line lands whole, after every earlier one.
  if (::write(fd_, line_.data(), line_.size()) != static_cast<ssize_t>(line_.size()))
    Log::Error("publisher: an analytics line could not be written whole to " + AnalyticsPath().string());
}

void PublisherSdk::CallStatic(std::string_view method, std::initializer_list<JavaArg> args) { Append(method, args); }

std::optional<std::string> PublisherSdk::CallStaticString(std::string_view method,
                                                          std::initializer_list<JavaArg> args) {
  Append(method, args);
  // The two arguments are the key and the default. With key "a" absent and default "5" the answer
  // is "5"; with any other number of arguments the method gives no answer.
  if (method == "getCloudAttributeValue" && args.size() == 2) {
    LoadCloud();
    auto it = cloud_.find(AsText(*args.begin()));
    return it == cloud_.end() ? std::string(AsText(*(args.begin() + 1))) : it->second;
  }
  if (method == "getCID") return Cid();
  return std::nullopt;
}

// A method not named here is still recorded and answers false.
bool PublisherSdk::CallStaticBool(std::string_view method, std::initializer_list<JavaArg> args) {
  Append(method, args);
  const BuildSettings& settings = engine_.Service<BuildSettings>();
  if (method == "isEurope") return settings.Bool("isEurope", false);
  if (method == "isPersonalizedAdEnable") return settings.Bool("isPersonalizedAdAgree", false);
  return false;
}

void PublisherSdk::LoadCloud() {
  // The flag is set before the file is read, so a missing or malformed file is not tried again,
  // and later edits to it go unseen by this object.
  if (std::exchange(cloudLoaded_, true)) return;
  const auto path = engine_.Options().dataDir / CloudFile;
  std::ifstream in(path);
  if (!in) {
    Log::Info("publisher: no " + path.string() + "; every cloud attribute answers its default");
    return;
  }
  // With exceptions off, a syntax error gives a discarded value, which also fails the object test
  // below.
  nlohmann::json doc = nlohmann::json::parse(in, nullptr, false);
  if (!doc.is_object()) {
    Log::Error("publisher: " + path.string() + " is not a JSON object; every cloud attribute answers its default");
    return;
  }
  // Strings are stored without their quotes, other values as their JSON text: 5 becomes "5" and
  // true becomes "true".
  for (const auto& [key, value] : doc.items())
    cloud_[key] = value.is_string() ? value.get<std::string>() : value.dump();
}

// Looks in memory first, then in the file, and makes a new id only when neither has one of the
// right length.
std::string PublisherSdk::Cid() {
  if (!cid_.empty()) return cid_;
  const auto path = engine_.Options().dataDir / CidFile;
  if (std::ifstream in(path); in && std::getline(in, cid_) && cid_.size() == 32) return cid_;
  // A new install (or a damaged file): a fresh random id, kept from now on.
  std::random_device device;
  static constexpr char hex[] = "0123456789abcdef";
  // The failed read above may have left a partial or overlong line here, and the digits below are
  // appended.
  cid_.clear();
  // Eight words giving four hex digits each make 32 characters, the length the file check demands.
  for (int i = 0; i < 8; ++i) {
    unsigned word = device();
    for (int j = 0; j < 4; ++j) cid_ += hex[(word >> (j * 4)) & 0xf];
  }
  std::error_code ec;
  std::filesystem::create_directories(engine_.Options().dataDir, ec);
  std::ofstream out(path, std::ios::trunc);
  if (!(out << cid_ << '\n'))
    Log::Error("publisher: cannot keep the install id in " + path.string() + "; it lasts this run");
  return cid_;
}

// Reads the whole file, so calls from earlier runs count too. A line that does not parse is
// skipped, so the result can hold fewer than `count` calls.
nlohmann::json PublisherSdk::LastCalls(std::size_t count) const {
  nlohmann::json calls = nlohmann::json::array();
  std::ifstream in(AnalyticsPath());
  std::vector<std::string> lines;
  for (std::string line; std::getline(in, line);)
    if (!line.empty()) lines.push_back(std::move(line));
  // With 10 lines and a count of 3 it starts at index 7. The comparison keeps the unsigned
  // subtraction from wrapping when there are fewer lines than asked for.
  const std::size_t from = lines.size() > count ? lines.size() - count : 0;
  for (std::size_t i = from; i < lines.size(); ++i) {
    nlohmann::json call = nlohmann::json::parse(lines[i], nullptr, false);
    if (!call.is_discarded()) calls.push_back(std::move(call));
  }
  return calls;
}

}  // namespace platform
