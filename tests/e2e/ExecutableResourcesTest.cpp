// What Windows reads from the built PreInstala.exe itself, before and around running it: the version
// details that Explorer's properties and the elevation prompt show, and the icon group that Explorer
// shows for the file (the first one in the executable).
#include <gtest/gtest.h>
#include <windows.h>

#include <set>
#include <string>
#include <utility>
#include <vector>

#include "app/Version.h"
#include "platform/win32/UniqueHandle.h"
#include "tests/e2e/ScenarioFolder.h"

namespace vora::e2e {
namespace {

using IconHandle = UniqueHandle<HICON, &DestroyIcon>;

std::wstring Wide(const char* text) {
  return {text, text + std::char_traits<char>::length(text)};
}

class VersionDetails {
 public:
  explicit VersionDetails(const std::wstring& file) {
    DWORD ignored = 0;
    const DWORD size = GetFileVersionInfoSizeW(file.c_str(), &ignored);
    data_.resize(size);
    loaded_ = size != 0 && GetFileVersionInfoW(file.c_str(), 0, size, data_.data());
  }
  bool Loaded() const { return loaded_; }

  // The (language, code page) pairs the details are given in.
  std::vector<std::pair<WORD, WORD>> Translations() {
    std::vector<std::pair<WORD, WORD>> pairs;
    const WORD* values = nullptr;
    UINT bytes = 0;
    if (VerQueryValueW(data_.data(), L"\\VarFileInfo\\Translation",
                       reinterpret_cast<void**>(const_cast<WORD**>(&values)), &bytes)) {
      for (UINT i = 0; i + 1 < bytes / sizeof(WORD); i += 2) pairs.emplace_back(values[i], values[i + 1]);
    }
    return pairs;
  }

  // A text of the Portuguese (Brazil), Unicode block; empty when the block or the name is missing.
  std::wstring Text(const wchar_t* name) {
    const std::wstring path = std::wstring(L"\\StringFileInfo\\041604B0\\") + name;
    const wchar_t* value = nullptr;
    UINT length = 0;
    if (!VerQueryValueW(data_.data(), path.c_str(), reinterpret_cast<void**>(const_cast<wchar_t**>(&value)),
                        &length) ||
        value == nullptr) {
      return {};
    }
    return std::wstring(value, length > 0 && value[length - 1] == L'\0' ? length - 1 : length);
  }

  VS_FIXEDFILEINFO Fixed() {
    VS_FIXEDFILEINFO* fixed = nullptr;
    UINT bytes = 0;
    if (!VerQueryValueW(data_.data(), L"\\", reinterpret_cast<void**>(&fixed), &bytes) ||
        bytes < sizeof *fixed) {
      return {};
    }
    return *fixed;
  }

 private:
  std::vector<BYTE> data_;
  bool loaded_ = false;
};

TEST(ExecutableResources, VersionDetailsNameTheProgramInPortugueseWithTheProjectVersion) {
  VersionDetails details(WinePath(VORA_GATE_EXE));
  ASSERT_TRUE(details.Loaded()) << "no version details, error " << GetLastError();

  // Portuguese (Brazil), Unicode: the only language Explorer can pick.
  EXPECT_EQ(details.Translations(), (std::vector<std::pair<WORD, WORD>>{{0x0416, 1200}}));

  const std::wstring version = Wide(VORA_VERSION_TEXT);
  EXPECT_EQ(details.Text(L"ProductName"), L"VORA");
  EXPECT_EQ(details.Text(L"CompanyName"), L"Quenaro Sistemas");
  EXPECT_EQ(details.Text(L"FileDescription"), L"Verificação de pré-instalação do VORA");
  EXPECT_EQ(details.Text(L"OriginalFilename"), L"PreInstala.exe");
  EXPECT_EQ(details.Text(L"FileVersion"), version);
  EXPECT_EQ(details.Text(L"ProductVersion"), version);
  EXPECT_EQ(details.Text(L"LegalCopyright"), L"© " + Wide(VORA_COPYRIGHT_YEAR) + L" Quenaro Sistemas");

  // The numbers Explorer compares agree with the texts.
  const VS_FIXEDFILEINFO fixed = details.Fixed();
  EXPECT_EQ(fixed.dwSignature, 0xFEEF04BDU);
  const WORD numbers[] = {VORA_VERSION_NUMBERS};
  const std::wstring from_numbers = std::to_wstring(numbers[0]) + L"." + std::to_wstring(numbers[1]) + L"." +
                                    std::to_wstring(numbers[2]) + L"." + std::to_wstring(numbers[3]);
  EXPECT_EQ(from_numbers, version);
  EXPECT_EQ(fixed.dwFileVersionMS, static_cast<DWORD>(MAKELONG(numbers[1], numbers[0])));
  EXPECT_EQ(fixed.dwFileVersionLS, static_cast<DWORD>(MAKELONG(numbers[3], numbers[2])));
  EXPECT_EQ(fixed.dwProductVersionMS, fixed.dwFileVersionMS);
  EXPECT_EQ(fixed.dwProductVersionLS, fixed.dwFileVersionLS);
  EXPECT_EQ(fixed.dwFileType, static_cast<DWORD>(VFT_APP));
}

// An icon group as the resource holds it (GRPICONDIR and its entries, packed on two bytes).
#pragma pack(push, 2)
struct GroupIconEntry {
  BYTE width, height, colours, reserved;
  WORD planes, bit_count;
  DWORD bytes;
  WORD id;
};
struct GroupIconHeader {
  WORD reserved, type, count;
};
#pragma pack(pop)

BOOL CALLBACK KeepFirstName(HMODULE, LPCWSTR, LPWSTR name, LONG_PTR first) {
  auto& kept = *reinterpret_cast<std::wstring*>(first);
  kept =
      IS_INTRESOURCE(name) ? L"#" + std::to_wstring(reinterpret_cast<ULONG_PTR>(name)) : std::wstring(name);
  return FALSE;  // the first one is enough
}

std::pair<const void*, DWORD> Resource(HMODULE module, LPCWSTR name, LPCWSTR type) {
  const HRSRC found = FindResourceW(module, name, type);
  if (found == nullptr) return {nullptr, 0};
  const HGLOBAL loaded = LoadResource(module, found);
  return {loaded == nullptr ? nullptr : LockResource(loaded), SizeofResource(module, found)};
}

TEST(ExecutableResources, FirstIconGroupHoldsTheProgramIconAtEverySmallSize) {
  const ModuleHandle module(LoadLibraryExW(WinePath(VORA_GATE_EXE).c_str(), nullptr,
                                           LOAD_LIBRARY_AS_DATAFILE | LOAD_LIBRARY_AS_IMAGE_RESOURCE));
  ASSERT_TRUE(module) << "error " << GetLastError();

  std::wstring first;
  EnumResourceNamesW(module.get(), RT_GROUP_ICON, &KeepFirstName, reinterpret_cast<LONG_PTR>(&first));
  // The name the window class loads its icon by.
  ASSERT_EQ(first, L"MAINICON");

  const auto [group, group_bytes] = Resource(module.get(), first.c_str(), RT_GROUP_ICON);
  ASSERT_NE(group, nullptr);
  ASSERT_GE(group_bytes, sizeof(GroupIconHeader));
  const auto* header = static_cast<const GroupIconHeader*>(group);
  ASSERT_EQ(header->type, 1);
  ASSERT_EQ(group_bytes, sizeof *header + header->count * sizeof(GroupIconEntry));
  const auto* entries = reinterpret_cast<const GroupIconEntry*>(header + 1);

  std::set<int> sizes;
  for (WORD i = 0; i < header->count; ++i) {
    const GroupIconEntry& entry = entries[i];
    const int size = entry.width == 0 ? 256 : entry.width;
    SCOPED_TRACE(size);
    sizes.insert(size);
    EXPECT_EQ(entry.height, entry.width);
    // The caption's and the taskbar's sizes in true colour with an alpha channel (smooth edges on
    // any background); the larger ones in 256 colours with a mask, a quarter of the bytes.
    EXPECT_EQ(entry.bit_count, size <= 24 ? 32 : 8);
    // Each image is there and Windows makes an icon of that size from it.
    const auto [image, image_bytes] = Resource(module.get(), MAKEINTRESOURCEW(entry.id), RT_ICON);
    ASSERT_NE(image, nullptr);
    EXPECT_EQ(image_bytes, entry.bytes);
    const IconHandle icon(CreateIconFromResourceEx(static_cast<PBYTE>(const_cast<void*>(image)), image_bytes,
                                                   TRUE, 0x00030000, size, size, LR_DEFAULTCOLOR));
    ASSERT_TRUE(icon);
    ICONINFO info{};
    ASSERT_TRUE(GetIconInfo(icon.get(), &info));
    const BitmapHandle colour(info.hbmColor);
    const BitmapHandle mask(info.hbmMask);
    BITMAP bitmap{};
    ASSERT_TRUE(GetObjectW(colour.get(), sizeof bitmap, &bitmap));
    EXPECT_EQ(bitmap.bmWidth, size);
    EXPECT_EQ(bitmap.bmHeight, size);
  }
  // 16 and 32 for the caption, the taskbar and Explorer's lists at 96 DPI, 24 and 48 for larger
  // settings and views; 256 is allowed for Explorer's largest view.
  sizes.erase(256);
  EXPECT_EQ(sizes, (std::set<int>{16, 24, 32, 48}));
}

}  // namespace
}  // namespace vora::e2e
