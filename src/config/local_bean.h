#pragma once
// One row of a binary table and the readers of its field encodings. All numbers are
// big-endian; a string is a signed 16-bit length that counts its own two bytes, then UTF-8.
#include <cstdint>
#include <memory>
#include <span>
#include <stdexcept>
#include <string>

namespace config {

// Reading ran off the data or met a value no field can hold; the table stops reading there.
class TableReadError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

class LocalBean {
 public:
  static constexpr std::int64_t t19700101 = 621355968000000000;  // ticks of 1970-01-01 00:00:00
  static constexpr std::int32_t time_factor = 10000;             // ticks per millisecond

  virtual ~LocalBean() = default;

  virtual std::string GetFilename() const = 0;
  virtual std::unique_ptr<LocalBean> createBean() const = 0;

  // Reads one row starting at `startPos`; the position just after it, or -1 when the row
  // reports failure. Throws TableReadError when the data ends inside a fixed-size field.
  // The row does not keep `raws` afterwards.
  int readFromBytes(std::span<const std::uint8_t> raws, int startPos);

  static std::string toCommonString(std::string key) { return key; }

  std::int16_t messageLength() const { return messageLength_; }

 protected:
  virtual bool readImpl() = 0;

  std::int16_t readShort();
  bool readBool();
  std::int32_t readInt();
  std::int64_t readLong();
  float readFloat();
  double readDouble();
  std::int64_t readDate();  // ticks since 0001-01-01
  // A bad length or text cut short logs "get string ecode error ..." and reads as "".
  std::string readLocalString();
  std::string readCommonString() { return readLocalString(); }

  int position() const { return position_; }

  // Used by the generated row classes: one reader per field kind.
  void ReadField(std::int32_t& value) { value = readInt(); }
  void ReadField(float& value) { value = readFloat(); }
  void ReadField(std::string& value) { value = readLocalString(); }

 private:
  std::uint64_t ReadBigEndian(int size);

  std::int16_t messageLength_ = 0;
  std::int32_t position_ = 0;
  std::span<const std::uint8_t> raws_;
};

// Makes empty rows of one table and names its resource; every row class is one.
class BeanBuilder {
 public:
  virtual ~BeanBuilder() = default;
  virtual std::unique_ptr<LocalBean> createBean() const = 0;
  virtual std::string GetFilename() const = 0;
};

// Text with every malformed UTF-8 sequence replaced by U+FFFD.
std::string SanitizeUtf8(std::string_view bytes);

}  // namespace config
