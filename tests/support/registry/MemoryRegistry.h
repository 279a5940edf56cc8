#pragma once
// An in-memory registry with the semantics the probes rely on in the Win32 one: two views (the
// 32-bit and the 64-bit one), keys and value names case-insensitive, rights granted per key, any
// value type and data. It also counts open keys and live accessors, so a test can see that a call
// released everything.
#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "platform/registry/RegistryAccessor.h"
#include "platform/text/SameName.h"

namespace vora {

class MemoryRegistry final : public RegistrySource {
 public:
  enum class View { k32, k64 };

  struct Value {
    std::uint32_t type = reg::kSz;
    std::vector<char> data;
    bool fetch_fails = false;  // the data cannot be fetched although the value exists
  };

  // Creates the key (if needed) and sets the rights that an open may ask for.
  void CreateKey(View view, std::string_view path, std::uint32_t granted = reg::kAllAccess);
  void SetValue(View view, std::string_view path, std::string_view name, std::uint32_t type,
                std::vector<char> data);
  // A text value with its terminating NUL, as the Win32 API stores it.
  void SetText(View view, std::string_view path, std::string_view name, std::string_view text,
               std::uint32_t type = reg::kSz);
  void SetFetchFails(View view, std::string_view path, std::string_view name);

  std::unique_ptr<RegistryAccessor> CreateAccessor() const override;

  int open_keys() const { return counters_.open_keys; }
  int live_accessors() const { return counters_.live_accessors; }
  int opens_attempted() const { return counters_.opens_attempted; }
  // Value names whose data was fetched, in order (fetching is what "reading" a value costs).
  const std::vector<std::string>& fetched() const { return counters_.fetched; }

 private:
  struct Key {
    std::uint32_t granted = reg::kAllAccess;
    std::map<std::string, Value, NameLess> values;
  };
  using Keys = std::map<std::string, Key, NameLess>;
  struct Counters {
    int open_keys = 0;
    int live_accessors = 0;
    int opens_attempted = 0;
    std::vector<std::string> fetched;
  };
  class Accessor;

  Keys& keys(View view) { return view == View::k32 ? keys32_ : keys64_; }

  Keys keys32_;
  Keys keys64_;
  mutable Counters counters_;
};

}  // namespace vora
