/*
 * Builds one row class per table by expanding its column list several times: for column
 * descriptions, getters, value export, reads and members. LocalBean::readFromBytes calls the
 * generated readImpl, which reads the columns one after another from a shared position, so list
 * order must match the byte order in the file. Each class is also its own builder, and createBean
 * gives an empty row for the table loader to fill.
 */
#pragma once
// One row class per table, named like the table, generated from its column list in
// table_fields.h: each column is a read-only accessor of the same name, read in file order.
#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "config/field_def.h"
#include "config/local_bean.h"
#include "config/table_fields.h"

namespace config {

// Maps a column kind to its C++ type. A kind without a specialization below is held as
// std::string, so a new numeric kind needs its own specialization.
template <FieldKind Kind>
struct FieldKindType {
  using Type = std::string;  // String and Decimal
};
template <>
struct FieldKindType<FieldKind::Int> {
  using Type = std::int32_t;
};
template <>
struct FieldKindType<FieldKind::Float> {
  using Type = float;
};

#define MUZZLE_ROW_DEF(name, kind) FieldDef{#name, FieldKind::kind},
#define MUZZLE_ROW_GETTER(name, kind) \
  const FieldKindType<FieldKind::kind>::Type& name() const { return name##_; }
// Overload resolution on the member's type picks the reader, so a Decimal column is read exactly
// as a String one.
#define MUZZLE_ROW_READ(name, kind) ReadField(name##_);
// The member's type matches one alternative of FieldValue exactly, so no number is converted on
// the way.
#define MUZZLE_ROW_VALUE(name, kind) values.emplace_back(name##_);
// The braces start numbers at 0 and text empty until readImpl fills them.
#define MUZZLE_ROW_MEMBER(name, kind) FieldKindType<FieldKind::kind>::Type name##_{};

// Both bases declare GetFilename and createBean, and the single override here serves both. The
// generated readImpl returns true unconditionally, so a fixed-size field cut short is reported by
// TableReadError, not by a -1 position.
#define MUZZLE_DECLARE_ROW(Table)                                                                \
  class Table final : public LocalBean, public BeanBuilder {                                     \
   public:                                                                                       \
    static constexpr std::string_view data_file = #Table;                                        \
    static constexpr FieldDef Fields[] = {MUZZLE_FIELDS_##Table(MUZZLE_ROW_DEF)};                \
                                                                                                 \
    MUZZLE_FIELDS_##Table(MUZZLE_ROW_GETTER)                                                     \
                                                                                                 \
        std::string GetFilename() const override {                                               \
      return std::string(data_file);                                                             \
    }                                                                                            \
    std::unique_ptr<LocalBean> createBean() const override { return std::make_unique<Table>(); } \
    /* The values in column order, for the table tool. */                                        \
    std::vector<FieldValue> Values() const {                                                     \
      std::vector<FieldValue> values;                                                            \
      MUZZLE_FIELDS_##Table(MUZZLE_ROW_VALUE) return values;                                     \
    }                                                                                            \
                                                                                                 \
   protected:                                                                                    \
    bool readImpl() override { MUZZLE_FIELDS_##Table(MUZZLE_ROW_READ) return true; }             \
                                                                                                 \
   private:                                                                                      \
    MUZZLE_FIELDS_##Table(MUZZLE_ROW_MEMBER)                                                     \
  };

MUZZLE_TABLES(MUZZLE_DECLARE_ROW)

#undef MUZZLE_DECLARE_ROW
#undef MUZZLE_ROW_DEF
#undef MUZZLE_ROW_GETTER
#undef MUZZLE_ROW_READ
#undef MUZZLE_ROW_VALUE
#undef MUZZLE_ROW_MEMBER

}  // namespace config
