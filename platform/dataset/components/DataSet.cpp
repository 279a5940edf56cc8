/*
 * Handles the opening and closing shared by the datasets, and looks up fields by name. Derived
 * classes supply the data through InternalOpen and InternalClose, while a TField keeps only its
 * index and passes reads and writes back to its dataset.
 */
#include "platform/dataset/components/DataSet.h"

#include "platform/firebird/DatabaseError.h"
#include "platform/text/SameName.h"

namespace vora {

Variant TField::Value() const {
  return dataset_.GetFieldValue(index_);
}

void TField::SetValue(const Variant& value) {
  dataset_.SetFieldValue(index_, value);
}

void TDataSet::Open() {
  if (Active()) return;
  defs_ = InternalOpen();
  fields_.reserve(defs_.size());
  for (size_t i = 0; i < defs_.size(); ++i)
    fields_.push_back(std::make_unique<TField>(*this, static_cast<int>(i), defs_[i]));
  // Set only after InternalOpen has succeeded and the fields exist, so a failed fetch leaves the
  // dataset inactive and AfterOpen sees an open one.
  state_ = TDataSetState::dsBrowse;
  if (AfterOpen) AfterOpen(*this);
}

void TDataSet::Close() {
  if (!Active()) return;
  state_ = TDataSetState::dsInactive;
  try {
    InternalClose();
  } catch (...) {
    DropFields();  // closed whatever the database answered
    throw;
  }
  DropFields();
}

void TDataSet::DropFields() {
  // The fields go first because each refers to an entry of defs_.
  fields_.clear();
  defs_ = decltype(defs_){};  // frees the memory too
}

TField* TDataSet::FindField(const std::string& name) const {
  for (const auto& field : fields_)
    if (SameName(field->FieldName(), name)) return field.get();
  return nullptr;
}

TField& TDataSet::FieldByName(const std::string& name) const {
  TField* field = FindField(name);
  if (field == nullptr) throw EDatabaseError(Name() + ": Field '" + name + "' not found");
  return *field;
}

void TDataSet::SetFieldValue(int, const Variant&) {
  throw EDatabaseError("Cannot modify a read-only dataset");
}

void TDataSet::CheckActive() const {
  if (!Active()) throw EDatabaseError("Cannot perform this operation on a closed dataset");
}

}  // namespace vora
