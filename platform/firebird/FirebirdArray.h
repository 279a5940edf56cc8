#pragma once
// Reading array columns: the description of an array column, looked up once per query, and the
// elements of one array value. Arrays are only read; the entry points are bound the first time a
// query has an array column.
#include <string>
#include <vector>

#include "platform/firebird/ClientLibrary.h"
#include "platform/firebird/FirebirdSql.h"

namespace vora::dsql {

struct ArrayApi {
  explicit ArrayApi(const ClientLibrary& library);
  fb::isc_array_lookup_bounds_t* lookup_bounds;
  fb::isc_array_get_slice_t* get_slice;
};

class ArrayColumn {
 public:
  // Looks up the description of column `field` of table `relation`.
  ArrayColumn(const ArrayApi& api, Attachment& attachment, Transaction& transaction,
              const std::string& relation, const std::string& field);

  const fb::ISC_ARRAY_DESC& description() const { return description_; }
  int element_count() const { return element_count_; }
  // Bytes of one element in a slice: VARCHAR elements are NUL-terminated texts in length + 2 bytes.
  size_t element_size() const { return element_size_; }

  // All elements of the array with this id, one after another, last dimension fastest.
  std::vector<char> Read(Attachment& attachment, Transaction& transaction, const fb::ISC_QUAD& id) const;

 private:
  const ArrayApi& api_;
  fb::ISC_ARRAY_DESC description_{};
  int element_count_ = 0;
  size_t element_size_ = 0;
};

}  // namespace vora::dsql
