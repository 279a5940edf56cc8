#pragma once
// A parameter block of the client library, for the service attach and the database attach alike:
// a version header, then items of one byte, a one-byte length and the value.
#include <cstdint>
#include <initializer_list>
#include <limits>
#include <string>
#include <string_view>

#include "platform/firebird/DatabaseError.h"

namespace vora {

class ParameterBlock {
 public:
  // The block's header: {isc_dpb_version1} for a database, {isc_spb_version, isc_spb_current_version}
  // for a service.
  explicit ParameterBlock(std::initializer_list<char> header) : bytes_(header) {}

  // Adds a text item; throws SettingsError when the value is longer than the 255 bytes an item holds.
  void Add(char item, std::string_view value);
  // Adds a number item: four bytes, little-endian.
  void AddNumber(char item, std::int32_t value);

  const char* data() const { return bytes_.data(); }
  // The length as the entry point takes it (short or unsigned short); throws SettingsError when the
  // block is longer than that type holds.
  template <typename Length>
  Length size() const {
    if (bytes_.size() > static_cast<std::size_t>(std::numeric_limits<Length>::max()))
      throw SettingsError("Parameter block too long");
    return static_cast<Length>(bytes_.size());
  }
  const std::string& bytes() const { return bytes_; }

 private:
  std::string bytes_;
};

}  // namespace vora
