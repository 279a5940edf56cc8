/*
 * The link is a bare, non-owning pointer, set to null when Notification names that same dataset,
 * so later code finds no dataset there.
 */
#pragma once
// Links data-aware controls to a dataset.
#include "platform/dataset/components/Component.h"
#include "platform/dataset/components/DataSet.h"

namespace vora {

class TDataSource : public TComponent {
 public:
  explicit TDataSource(TComponent* owner = nullptr) : TComponent(owner) {}
  TDataSet* DataSet = nullptr;

 protected:
  void Notification(TComponent& going) override {
    if (DataSet != nullptr && &going == static_cast<TComponent*>(DataSet)) DataSet = nullptr;
  }
};

}  // namespace vora
