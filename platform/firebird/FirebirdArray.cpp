/*
 * Works out the layout of an array column and fetches array values by their id. The ArrayColumn
 * constructor gets the description from the client and derives element count and element size from
 * it; Read reuses all three for each id it is given. The column keeps a reference to its ArrayApi,
 * which therefore has to outlive it.
 */
#include "platform/firebird/FirebirdArray.h"

#include <cstring>

#include "platform/firebird/DatabaseError.h"

namespace vora::dsql {

ArrayApi::ArrayApi(const ClientLibrary& library)
    : lookup_bounds(library.Bind<fb::isc_array_lookup_bounds_t>("isc_array_lookup_bounds")),
      get_slice(library.Bind<fb::isc_array_get_slice_t>("isc_array_get_slice")) {}

ArrayColumn::ArrayColumn(const ArrayApi& api, Attachment& attachment, Transaction& transaction,
                         const std::string& relation, const std::string& field)
    : api_(api) {
  // The 32-byte name fields need one byte for the ending NUL, so 31 bytes is the longest name
  // accepted.
  if (relation.size() >= sizeof description_.array_desc_relation_name ||
      field.size() >= sizeof description_.array_desc_field_name)
    throw EDatabaseError("Array column name too long: " + relation + "." + field);
  fb::StatusVector status{};
  api_.lookup_bounds(status, attachment.handle(), transaction.handle(), relation.c_str(), field.c_str(),
                     &description_);
  attachment.api().Check(status);
  // The description has room for 16 bounds; a larger count would send the loop below past their
  // end.
  if (description_.array_desc_dimensions < 1 || description_.array_desc_dimensions > 16)
    throw EDatabaseError("Unexpected description of array column " + field);
  element_count_ = 1;
  for (int d = 0; d < description_.array_desc_dimensions; ++d) {
    const fb::ISC_ARRAY_BOUND& bound = description_.array_desc_bounds[d];
    if (bound.array_bound_upper < bound.array_bound_lower)
      throw EDatabaseError("Unexpected description of array column " + field);
    // Both bounds are inclusive: 1 to 3 and 0 to 4 give 3 * 5 = 15 elements.
    element_count_ *= bound.array_bound_upper - bound.array_bound_lower + 1;
  }
  // A VARCHAR element travels as a NUL-terminated text in length + 2 bytes.
  element_size_ =
      description_.array_desc_length + (description_.array_desc_dtype == fb::blr_varying ? 2u : 0u);
}

std::vector<char> ArrayColumn::Read(Attachment& attachment, Transaction& transaction,
                                    const fb::ISC_QUAD& id) const {
  const size_t bytes = element_size_ * static_cast<size_t>(element_count_);
  std::vector<char> slice(bytes);
  fb::ISC_QUAD array_id = id;
  // Goes in as the size of the buffer and comes back as the number of bytes delivered, hence the
  // check after the call.
  fb::ISC_LONG length = static_cast<fb::ISC_LONG>(bytes);
  fb::StatusVector status{};
  api_.get_slice(status, attachment.handle(), transaction.handle(), &array_id, &description_, slice.data(),
                 &length);
  attachment.api().Check(status);
  if (length < 0 || static_cast<size_t>(length) > bytes)
    throw EDatabaseError("Unexpected length of an array slice");
  return slice;
}

}  // namespace vora::dsql
