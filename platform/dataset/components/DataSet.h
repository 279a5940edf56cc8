#pragma once
// The common part of the datasets: open and close with the AfterOpen event, and the fields of the
// current row.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/dataset/components/Component.h"
#include "platform/dataset/store/RecordStore.h"
#include "platform/dataset/values/Variant.h"

namespace vora {

class TDataSet;

// A field of an open dataset; its description is the one its dataset keeps.
class TField {
 public:
  TField(TDataSet& dataset, int index, const FieldDef& def) : dataset_(dataset), index_(index), def_(def) {}
  TField(const TField&) = delete;
  TField& operator=(const TField&) = delete;

  const std::string& FieldName() const { return def_.name; }
  TFieldType DataType() const { return def_.type(); }
  int Size() const { return def_.size; }
  int Scale() const { return def_.scale; }
  int Index() const { return index_; }
  bool Required() const { return required_; }
  void SetRequired(bool required) { required_ = required; }
  const FieldDef& Def() const { return def_; }
  TDataSet& DataSet() const { return dataset_; }

  Variant Value() const;
  bool IsNull() const { return Value().IsNull(); }
  std::string AsString() const { return Value().AsString(); }
  int64_t AsInteger() const { return Value().AsInteger(); }
  double AsFloat() const { return Value().AsFloat(); }

  // Only while the dataset is being edited or inserted into.
  void SetValue(const Variant& value);
  void SetAsString(const std::string& value) { SetValue(Variant(value)); }
  void SetAsInteger(int64_t value) { SetValue(Variant(value)); }
  void SetAsFloat(double value) { SetValue(Variant(value)); }
  void Clear() { SetValue(Variant()); }

 private:
  TDataSet& dataset_;
  int index_;
  const FieldDef& def_;
  bool required_ = def_.required;
};

enum class TDataSetState { dsInactive, dsBrowse, dsEdit, dsInsert };

class TDataSet : public TComponent {
 public:
  using TDataSetNotifyEvent = std::function<void(TDataSet& DataSet)>;

  explicit TDataSet(TComponent* owner) : TComponent(owner) {}
  ~TDataSet() override = default;

  bool Active() const { return state_ != TDataSetState::dsInactive; }
  TDataSetState State() const { return state_; }
  void Open();
  void Close();
  void SetActive(bool active) { active ? Open() : Close(); }

  int FieldCount() const { return static_cast<int>(fields_.size()); }
  // The descriptions of the fields, as the open gave them: kept here once, for the fields and the
  // dataset alike.
  const std::vector<FieldDef>& FieldDefs() const { return defs_; }
  const FieldDef& Def(int field) const { return defs_[static_cast<size_t>(field)]; }
  TField& Fields(int index) const { return *fields_.at(static_cast<size_t>(index)); }
  TField* FindField(const std::string& name) const;
  TField& FieldByName(const std::string& name) const;

  virtual bool Eof() const = 0;
  virtual void Next() = 0;

  TDataSetNotifyEvent AfterOpen;

 protected:
  friend class TField;
  // Opens the data and returns the descriptions of its fields.
  virtual std::vector<FieldDef> InternalOpen() = 0;
  virtual void InternalClose() = 0;
  virtual Variant GetFieldValue(int field) const = 0;
  virtual void SetFieldValue(int field, const Variant& value);
  void SetState(TDataSetState state) { state_ = state; }
  void CheckActive() const;

 private:
  void DropFields();

  TDataSetState state_ = TDataSetState::dsInactive;
  std::vector<FieldDef> defs_;
  std::vector<std::unique_ptr<TField>> fields_;
};

}  // namespace vora
