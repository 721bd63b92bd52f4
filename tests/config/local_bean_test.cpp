/*
 * Checks how a table row is decoded from big-endian bytes. Each test builds a buffer with Bytes
 * and has a ProbeBean read it: readFromBytes takes the two-byte row length, then readImpl runs the
 * reader the test passed in and keeps its result. The tests compare that value, the offset where
 * reading ended and the log. Bad string lengths are logged and give an empty string, while a fixed
 * field that runs out of bytes throws TableReadError.
 */
#include "config/local_bean.h"

#include <cmath>
#include <functional>
#include <variant>

#include <gtest/gtest.h>

#include "config/table_fixture.h"
#include "support/log_capture.h"

namespace {

using config_test::Bytes;
using platform::LogLevel;

// Reads one value with the reader under test, the way a row's readImpl does.
class ProbeBean final : public config::LocalBean {
 public:
  using Value = std::variant<std::int64_t, bool, float, double, std::string>;
  explicit ProbeBean(std::function<Value(ProbeBean&)> read) : read_(std::move(read)) {}
  std::string GetFilename() const override { return "Probe"; }
  // The new bean gets its own copy of the reader function, so it decodes the same way as the one
  // it came from.
  std::unique_ptr<LocalBean> createBean() const override { return std::make_unique<ProbeBean>(read_); }

  // Two variants are equal only if they hold the same type as well as the same value, so expected
  // integers are spelled as std::int64_t throughout.
  Value value;
  // Public wrappers round the inherited readers, so that a test can name one as a member pointer,
  // such as &ProbeBean::Short.
  std::int64_t Short() { return readShort(); }
  bool Bool() { return readBool(); }
  std::int64_t Int() { return readInt(); }
  std::int64_t Long() { return readLong(); }
  float Float() { return readFloat(); }
  double Double() { return readDouble(); }
  std::int64_t Date() { return readDate(); }
  std::string LocalString() { return readLocalString(); }
  std::string CommonString() { return readCommonString(); }
  int Position() const { return position(); }

 protected:
  bool readImpl() override {
    // By now the row length has been read, so the reader starts at the first field.
    value = read_(*this);
    return true;
  }

 private:
  std::function<Value(ProbeBean&)> read_;
};

struct EncodingCase {
  const char* name;
  std::function<ProbeBean::Value(ProbeBean&)> read;
  // The field's bytes alone; the test puts the row length in front.
  std::vector<std::uint8_t> field;
  ProbeBean::Value expected;
};

TEST(LocalBean, ReadersDecodeBigEndianFields) {
  // Dates are stored as milliseconds from 1970 and read as ticks of 100 ns, 10,000 to the
  // millisecond. The bytes 03 E8 are 1000 ms and so add 10,000,000 ticks.
  constexpr std::int64_t Epoch = config::LocalBean::t19700101;
  // A string's length counts its own two bytes, so "gun" is stored with 5 and an empty string with
  // 2. Booleans are two bytes wide and true only for exactly 1. Bytes that are not valid UTF-8
  // become U+FFFD, which is EF BF BD, and a sequence cut short gives a single one.
  const EncodingCase cases[] = {
      {"short 1", &ProbeBean::Short, {0x00, 0x01}, std::int64_t{1}},
      {"short min", &ProbeBean::Short, {0x80, 0x00}, std::int64_t{-32768}},
      {"short max", &ProbeBean::Short, {0x7F, 0xFF}, std::int64_t{32767}},
      {"short -1", &ProbeBean::Short, {0xFF, 0xFF}, std::int64_t{-1}},
      {"bool 1", &ProbeBean::Bool, {0x00, 0x01}, true},
      {"bool 0", &ProbeBean::Bool, {0x00, 0x00}, false},
      {"bool 2 is not true", &ProbeBean::Bool, {0x00, 0x02}, false},
      {"bool 256 is not true", &ProbeBean::Bool, {0x01, 0x00}, false},
      {"int 256", &ProbeBean::Int, {0x00, 0x00, 0x01, 0x00}, std::int64_t{256}},
      {"int min", &ProbeBean::Int, {0x80, 0x00, 0x00, 0x00}, std::int64_t{INT32_MIN}},
      {"int max", &ProbeBean::Int, {0x7F, 0xFF, 0xFF, 0xFF}, std::int64_t{INT32_MAX}},
      {"long max", &ProbeBean::Long, {0x7F, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF}, std::int64_t{INT64_MAX}},
      {"long -2", &ProbeBean::Long, {0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFE}, std::int64_t{-2}},
      {"float 1.0", &ProbeBean::Float, {0x3F, 0x80, 0x00, 0x00}, 1.0f},
      {"float -2.5", &ProbeBean::Float, {0xC0, 0x20, 0x00, 0x00}, -2.5f},
      {"float smallest subnormal",
       &ProbeBean::Float,
       {0x00, 0x00, 0x00, 0x01},
       std::numeric_limits<float>::denorm_min()},
      {"double 1.0", &ProbeBean::Double, {0x3F, 0xF0, 0, 0, 0, 0, 0, 0}, 1.0},
      {"double max",
       &ProbeBean::Double,
       {0x7F, 0xEF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF},
       std::numeric_limits<double>::max()},
      {"date 0 is 1970-01-01", &ProbeBean::Date, {0, 0, 0, 0, 0, 0, 0, 0}, Epoch},
      {"date one second", &ProbeBean::Date, {0, 0, 0, 0, 0, 0, 0x03, 0xE8}, Epoch + 10'000'000},
      {"date before 1970", &ProbeBean::Date, {0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF}, Epoch - 10'000},
      {"string empty", &ProbeBean::LocalString, {0x00, 0x02}, std::string()},
      {"string ascii", &ProbeBean::LocalString, {0x00, 0x05, 'g', 'u', 'n'}, std::string("gun")},
      {"string utf-8", &ProbeBean::LocalString, {0x00, 0x04, 0xC3, 0xA9}, std::string("\xC3\xA9")},
      {"common string", &ProbeBean::CommonString, {0x00, 0x04, 'o', 'k'}, std::string("ok")},
      {"bad utf-8 is replaced",
       &ProbeBean::LocalString,
       {0x00, 0x05, 'a', 0xFF, 'b'},
       std::string("a\xEF\xBF\xBD"
                   "b")},
      {"cut sequence is replaced", &ProbeBean::LocalString, {0x00, 0x04, 0xE2, 0x82}, std::string("\xEF\xBF\xBD")},
  };
  for (const auto& c : cases) {
    testing_support::LogCapture log;
    ProbeBean bean(c.read);
    Bytes file;
    // Row() appends to the same buffer before data.end() is evaluated, an order that C++17
    // guarantees. An end iterator taken earlier could be left dangling when the buffer grows.
    file.Row().data.insert(file.data.end(), c.field.begin(), c.field.end());
    int end = bean.readFromBytes(file.data, 0);
    // Ending exactly at the buffer's end shows that the reader took its whole field and nothing
    // beyond it.
    EXPECT_EQ(end, static_cast<int>(file.data.size())) << c.name;
    EXPECT_EQ(bean.value, c.expected) << c.name;
    EXPECT_EQ(log.CountOf(LogLevel::Error), 0u) << c.name;
  }
}

TEST(LocalBean, RowLengthIsReadButNotUsedToSkip) {
  ProbeBean bean(&ProbeBean::Int);
  Bytes file;
  file.Int(999, 2).Int(7);
  // Two bytes of row length and four of the integer make 6. The stored 999 is kept for
  // messageLength but does not move the offset.
  EXPECT_EQ(bean.readFromBytes(file.data, 0), 6);
  EXPECT_EQ(bean.messageLength(), 999);
  EXPECT_EQ(bean.value, ProbeBean::Value(std::int64_t{7}));
}

TEST(LocalBean, StringWithLengthBelowTwoLogsAndConsumesOnlyItsLength) {
  // A valid length is at least 2. The negative one shows that the length is read as signed.
  for (std::int64_t length : {0, 1, -5}) {
    testing_support::LogCapture log;
    // Starts as something other than empty, so the check proves that the reader returned an empty
    // string.
    std::string text = "x";
    int afterString = -1;
    ProbeBean bean([&](ProbeBean& b) {
      text = b.LocalString();
      afterString = b.Position();
      return ProbeBean::Value(b.Int());
    });
    Bytes file;
    file.Row().Int(length, 2).Int(42);
    // Row length 2, string length 2 and integer 4 make 8. The integer after the bad string is
    // still read from its proper place.
    EXPECT_EQ(bean.readFromBytes(file.data, 0), 8) << length;
    EXPECT_EQ(text, "") << length;
    EXPECT_EQ(afterString, 4) << length;
    EXPECT_EQ(bean.value, ProbeBean::Value(std::int64_t{42})) << length;
    EXPECT_TRUE(log.Contains(LogLevel::Error, "get string ecode error ")) << length;
  }
}

TEST(LocalBean, StringRunningPastTheEndReadsEmptyWithAnError) {
  testing_support::LogCapture log;
  ProbeBean bean(&ProbeBean::LocalString);
  Bytes file;
  file.Row().Int(10, 2).Raw({'a', 'b'});
  // The length of 10 promises eight bytes of text where two are left. Reading stops at 4, just
  // after the length, and the two bytes are not consumed.
  EXPECT_EQ(bean.readFromBytes(file.data, 0), 4);
  EXPECT_EQ(bean.value, ProbeBean::Value(std::string()));
  EXPECT_TRUE(log.Contains(LogLevel::Error, "get string ecode error "));
}

TEST(LocalBean, FixedFieldsPastTheEndThrowTheReadError) {
  const std::pair<const char*, std::function<ProbeBean::Value(ProbeBean&)>> readers[] = {
      {"short", &ProbeBean::Short}, {"int", &ProbeBean::Int},       {"long", &ProbeBean::Long},
      {"float", &ProbeBean::Float}, {"double", &ProbeBean::Double}, {"date", &ProbeBean::Date},
  };
  for (const auto& [name, read] : readers) {
    ProbeBean bean(read);
    Bytes file;
    file.Row().Raw({0x01});  // one byte where the field needs more
    EXPECT_THROW(bean.readFromBytes(file.data, 0), config::TableReadError) << name;
  }
  ProbeBean bean(&ProbeBean::Int);
  // One byte is too short even for the row length, so it throws before the integer reader gets its
  // turn.
  EXPECT_THROW(bean.readFromBytes(std::vector<std::uint8_t>{0x00}, 0), config::TableReadError) << "row length";
}

TEST(LocalBean, DateBeyondTheCalendarIsAReadError) {
  ProbeBean bean(&ProbeBean::Date);
  Bytes file;
  // So many milliseconds times 10,000 ticks would overflow 64 bits; the reader has to refuse the
  // value and not wrap round.
  file.Row().Int(INT64_MAX, 8);
  EXPECT_THROW(bean.readFromBytes(file.data, 0), config::TableReadError);
}

}  // namespace
