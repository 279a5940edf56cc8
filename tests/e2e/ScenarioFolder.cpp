/*
 * Builds the directory tree a scenario runs in, fills it with copies of test programs and reads
 * back the records they leave. The constructor first wipes what an earlier run left under the same
 * name, so a run starts from empty folders, and the destructor wipes the tree again. A failed copy
 * throws, but a file that cannot be opened reads as empty, so a missing record and an empty one
 * look alike.
 */
#include "tests/e2e/ScenarioFolder.h"

#include <windows.h>
// After windows.h, which it builds on.
#include <shellapi.h>

#include <stdexcept>

#include "platform/win32/UniqueHandle.h"

namespace vora::e2e {
namespace {

void Copy(const std::wstring& from, const std::wstring& to) {
  if (!CopyFileW(from.c_str(), to.c_str(), FALSE)) throw std::runtime_error("cannot copy a test program");
}

std::string ReadWholeFile(const std::wstring& path) {
  const FileHandle file(
      CreateFileW(path.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, 0, nullptr));
  if (!file) return {};
  // At most 65536 bytes come back and a longer file is cut silently, so InstallerStarts counts
  // only within that part. A failed read leaves the size at 0.
  std::string content(65536, '\0');
  DWORD read = 0;
  ReadFile(file.get(), content.data(), static_cast<DWORD>(content.size()), &read, nullptr);
  content.resize(read);
  return content;
}

void RemoveTree(const std::wstring& folder) {
  std::wstring from = folder;
  from.push_back(L'\0');  // a list of names, ended by an empty one
  SHFILEOPSTRUCTW operation{};
  operation.wFunc = FO_DELETE;
  // c_str() supplies the second null that ends the list, and `from` must outlive the call.
  operation.pFrom = from.c_str();
  operation.fFlags = FOF_NO_UI;
  SHFileOperationW(&operation);
}

}  // namespace

std::wstring WinePath(const char* unix_path) {
  std::wstring path = L"Z:";
  for (const char* c = unix_path; *c != '\0'; ++c)
    path.push_back(*c == '/' ? L'\\' : static_cast<wchar_t>(*c));
  return path;
}

ScenarioFolder::ScenarioFolder(const std::wstring& name)
    : root_(WinePath(VORA_E2E_WORK_DIR) + L"\\" + name),
      gate_(root_ + L"\\gate\\"),
      current_(root_ + L"\\current\\"),
      record_(root_ + L"\\installer.record") {
  RemoveTree(root_);
  // The result is ignored because the folder may already exist; a real failure shows when root_
  // cannot be created inside it.
  CreateDirectoryW(WinePath(VORA_E2E_WORK_DIR).c_str(), nullptr);
  // An existing folder also makes this fail, so leftovers that RemoveTree could not delete stop
  // the scenario here.
  if (!CreateDirectoryW(root_.c_str(), nullptr) || !CreateDirectoryW(gate_.c_str(), nullptr) ||
      !CreateDirectoryW(current_.c_str(), nullptr)) {
    throw std::runtime_error("cannot create the scenario folder");
  }
}

ScenarioFolder::~ScenarioFolder() {
  RemoveTree(root_);
}

std::wstring ScenarioFolder::PlaceGate(const std::wstring& file_name) const {
  const std::wstring path = gate_ + file_name;
  Copy(WinePath(VORA_GATE_EXE), path);
  return path;
}

void ScenarioFolder::PlaceInstallerBesideGate() const {
  Copy(WinePath(VORA_INSTALA_STANDIN_EXE), gate_ + L"Instala.exe");
}

void ScenarioFolder::PlaceInstallerInCurrentFolder() const {
  Copy(WinePath(VORA_INSTALA_STANDIN_EXE), current_ + L"Instala.exe");
}

void ScenarioFolder::PlaceClientLibraryBesideGate(const char* unix_path) const {
  PlaceBesideGate(unix_path, L"gds32.dll");
}

void ScenarioFolder::PlaceFolderBesideGate(const std::wstring& name) const {
  if (!CreateDirectoryW((gate_ + name).c_str(), nullptr)) throw std::runtime_error("cannot create a folder");
}

void ScenarioFolder::PlaceBesideGate(const char* unix_path, const std::wstring& file_name) const {
  Copy(WinePath(unix_path), gate_ + file_name);
}

void ScenarioFolder::PlaceBesideGate(const char* unix_path, const std::wstring& file_name,
                                     DWORD bytes) const {
  std::string content = ReadWholeFile(WinePath(unix_path));
  // The read stops at 65536 bytes, so a larger `bytes` throws here even when the file is longer.
  if (content.size() < bytes) throw std::runtime_error("a test file is shorter than the part to copy");
  content.resize(bytes);
  const FileHandle file(
      CreateFileW((gate_ + file_name).c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0, nullptr));
  if (!file) throw std::runtime_error("cannot write a test file");
  DWORD written = 0;
  if (!WriteFile(file.get(), content.data(), bytes, &written, nullptr) || written != bytes)
    throw std::runtime_error("cannot write a test file");
}

std::string ScenarioFolder::ReadBesideGate(const std::wstring& file_name) const {
  return ReadWholeFile(gate_ + file_name);
}

std::string ScenarioFolder::InstallerRecord() const {
  return ReadWholeFile(record_);
}

int ScenarioFolder::InstallerStarts() const {
  // The added newline lets the record's first line match too, while "folder=" in the middle of a
  // line does not: the lines folder=a, current=b, folder=c give 2.
  const std::string record = "\n" + InstallerRecord();
  int starts = 0;
  for (std::size_t at = record.find("\nfolder="); at != std::string::npos;
       at = record.find("\nfolder=", at + 1)) {
    ++starts;
  }
  return starts;
}

std::string ScenarioFolder::ClientDoubleRecord() const {
  return ReadWholeFile(ClientDoubleRecordPath());
}

}  // namespace vora::e2e
