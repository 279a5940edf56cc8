/*
 * Serves key and value lookups from maps held by the registry object. The setters fill the maps;
 * each accessor then reads them by reference, holds at most one open key at a time, and adds to
 * counters shared by the accessors of that registry. Accessors point into the maps, so the
 * registry must outlive them.
 */
#include "tests/support/registry/MemoryRegistry.h"

namespace vora {

class MemoryRegistry::Accessor final : public RegistryAccessor {
 public:
  Accessor(const MemoryRegistry& registry, Counters& counters) : registry_(registry), counters_(counters) {
    ++counters_.live_accessors;
  }
  // Closing first takes a key left open out of the count, so a destroyed accessor leaves nothing
  // behind in open_keys.
  ~Accessor() override {
    CloseKey();
    --counters_.live_accessors;
  }
  Accessor(const Accessor&) = delete;
  Accessor& operator=(const Accessor&) = delete;

  bool OpenKey(std::string_view path, std::uint32_t access) override {
    CloseKey();
    ++counters_.opens_attempted;
    // Like a 32-bit program: without a view flag, the 32-bit view.
    const Keys& keys = (access & reg::kWow64_64Key) ? registry_.keys64_ : registry_.keys32_;
    const auto it = keys.find(std::string(path));
    const std::uint32_t wanted = access & ~reg::kViewFlags;
    // Rights are compared as bits: if wanted is 0x3 and granted 0x1, 0x2 is left over and the open
    // fails, with the previous key already closed.
    if (it == keys.end() || (wanted & ~it->second.granted) != 0) return false;
    key_ = &it->second;
    ++counters_.open_keys;
    return true;
  }

  std::optional<RegistryValueInfo> QueryValue(std::string_view name) override {
    const Value* value = Find(name);
    if (value == nullptr) return std::nullopt;
    return RegistryValueInfo{value->type, static_cast<std::uint32_t>(value->data.size())};
  }

  bool FetchValue(std::string_view name, std::vector<char>& data) override {
    const Value* value = Find(name);
    // The buffer must already be as large as the data, whose size QueryValue tells; it then takes
    // the exact length, so 10 bytes offered for 4 end as 4.
    if (value == nullptr || value->fetch_fails || data.size() < value->data.size()) return false;
    counters_.fetched.emplace_back(name);
    data.assign(value->data.begin(), value->data.end());
    return true;
  }

  void CloseKey() override {
    if (key_ == nullptr) return;
    key_ = nullptr;
    --counters_.open_keys;
  }

 private:
  const Value* Find(std::string_view name) const {
    if (key_ == nullptr) return nullptr;
    const auto it = key_->values.find(std::string(name));
    return it == key_->values.end() ? nullptr : &it->second;
  }

  const MemoryRegistry& registry_;
  Counters& counters_;
  const Key* key_ = nullptr;
};

void MemoryRegistry::CreateKey(View view, std::string_view path, std::uint32_t granted) {
  keys(view)[std::string(path)].granted = granted;
}

void MemoryRegistry::SetValue(View view, std::string_view path, std::string_view name, std::uint32_t type,
                              std::vector<char> data) {
  // Replaces the whole value, so an earlier SetFetchFails on it is undone; a missing key is
  // created with the default rights.
  keys(view)[std::string(path)].values[std::string(name)] = Value{type, std::move(data), false};
}

void MemoryRegistry::SetText(View view, std::string_view path, std::string_view name, std::string_view text,
                             std::uint32_t type) {
  std::vector<char> data(text.begin(), text.end());
  data.push_back('\0');
  SetValue(view, path, name, type, std::move(data));
}

void MemoryRegistry::SetFetchFails(View view, std::string_view path, std::string_view name) {
  keys(view)[std::string(path)].values[std::string(name)].fetch_fails = true;
}

std::unique_ptr<RegistryAccessor> MemoryRegistry::CreateAccessor() const {
  return std::make_unique<Accessor>(*this, counters_);
}

}  // namespace vora
