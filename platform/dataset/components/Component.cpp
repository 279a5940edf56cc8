/*
 * Finds and destroys the components an owner holds, and runs a data module's create and destroy
 * events.
 */
#include "platform/dataset/components/Component.h"

#include "platform/text/SameName.h"

namespace vora {

TComponent::~TComponent() {
  DestroyComponents();
}

TComponent* TComponent::FindComponent(const std::string& name) const {
  if (name.empty()) return nullptr;
  for (const auto& component : components_)
    if (SameName(component->Name(), name)) return component.get();
  return nullptr;
}

void TComponent::DestroyComponents() {
  while (!components_.empty()) {
    TComponent& going = *components_.back();
    // The remaining siblings are told while the component still exists, so they can compare its
    // address and drop their pointers before pop_back destroys it.
    for (size_t i = 0; i + 1 < components_.size(); ++i) components_[i]->Notification(going);
    components_.pop_back();
  }
}

TDataModule::~TDataModule() = default;

void TDataModule::AfterConstruction() {
  if (OnCreate) OnCreate(*this);
}

void TDataModule::BeforeDestruction() {
  if (destroying_) return;
  destroying_ = true;
  if (OnDestroy) OnDestroy(*this);
}

}  // namespace vora
