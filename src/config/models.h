/*
 * Generates two classes per table: an implementation that loads and indexes the rows, and a
 * wrapper that exposes lookup and the full list. Constructing the wrapper constructs the
 * implementation, whose constructor calls Load and so reads the file at once. Row pointers from
 * the wrapper point into its own row list and are valid only while it lives.
 */
#pragma once
// Per table: the concrete table `<table>ModelImpl`, keyed by `ID`, and the public wrapper
// `<table>Model` that owns one and reads it when constructed.
#include <memory>
#include <vector>

#include "config/beans.h"
#include "config/local_model.h"

namespace config {

// Load runs in the implementation's constructor body, not in LocalModel's, because it calls
// GetBuilder and GetBeanKey, which are still pure virtual while the base is being built.
// GetBuilder returns an empty row of the same class, which satisfies the cast in ReadFromFile.
// LocalModel cannot be copied, so neither can the wrapper, and the map's pointers into the row
// list stay correct.
#define MUZZLE_DECLARE_MODEL(Table)                                                                         \
  class Table##ModelImpl final : public LocalModel<Table, int> {                                            \
   public:                                                                                                  \
    explicit Table##ModelImpl(const TableLoader& loader) : LocalModel(#Table "ModelImpl") { Load(loader); } \
                                                                                                            \
   protected:                                                                                               \
    std::unique_ptr<BeanBuilder> GetBuilder() const override { return std::make_unique<Table>(); }          \
    int GetBeanKey(const Table& bean) const override { return bean.ID(); }                                  \
  };                                                                                                        \
                                                                                                            \
  class Table##Model {                                                                                      \
   public:                                                                                                  \
    explicit Table##Model(const TableLoader& loader) : impl_(loader) {}                                     \
    const Table* GetElementById(int id) const { return impl_.GetElementById(id); }                          \
    const std::vector<Table>& GetAllElements() const { return impl_.GetAllElement(); }                      \
                                                                                                            \
   private:                                                                                                 \
    Table##ModelImpl impl_;                                                                                 \
  };

MUZZLE_TABLES(MUZZLE_DECLARE_MODEL)

#undef MUZZLE_DECLARE_MODEL

}  // namespace config
