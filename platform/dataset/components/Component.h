#pragma once
// The base of every component: a name, an owner, and the components it owns. An owner destroys
// the components it owns, last created first.
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace vora {

class TComponent {
 public:
  explicit TComponent(TComponent* owner = nullptr) : owner_(owner) {}
  virtual ~TComponent();
  TComponent(const TComponent&) = delete;
  TComponent& operator=(const TComponent&) = delete;

  const std::string& Name() const { return name_; }
  void SetName(std::string name) { name_ = std::move(name); }
  TComponent* Owner() const { return owner_; }

  // The owned component of that name (case-insensitive), or nullptr.
  TComponent* FindComponent(const std::string& name) const;
  int ComponentCount() const { return static_cast<int>(components_.size()); }
  TComponent& Components(int index) const { return *components_.at(static_cast<size_t>(index)); }

  // Creates a component owned by this one.
  template <typename T, typename... Args>
  T& Create(const std::string& name, Args&&... args) {
    auto component = std::make_unique<T>(this, std::forward<Args>(args)...);
    component->SetName(name);
    T& created = *component;
    components_.push_back(std::move(component));
    return created;
  }

 protected:
  // Told that a component of the same owner is about to be destroyed, so references to it are dropped.
  virtual void Notification(TComponent& /*going*/) {}
  // Destroys the owned components now (last created first).
  void DestroyComponents();

 private:
  TComponent* owner_;
  std::string name_;
  std::vector<std::unique_ptr<TComponent>> components_;
};

// A container of non-visual components with create and destroy events.
class TDataModule : public TComponent {
 public:
  explicit TDataModule(TComponent* owner = nullptr) : TComponent(owner) {}
  ~TDataModule() override;

 protected:
  // Runs OnCreate; called by a derived module once all its components exist.
  void AfterConstruction();
  // Runs OnDestroy (once) while every component still exists; a derived module calls it first
  // thing in its destructor.
  void BeforeDestruction();

  std::function<void(TComponent& sender)> OnCreate;
  std::function<void(TComponent& sender)> OnDestroy;

 private:
  bool destroying_ = false;
};

}  // namespace vora
