#pragma once
// A fresh folder for one scenario under the test's work folder: the gate's folder ("gate\", holding a
// copy of the gate under a chosen name and, if asked, the stand-in installer), a separate current
// folder ("current\") and the installer's record file. Removed when done.
#include <windows.h>

#include <string>

namespace vora::e2e {

// A Unix path of this machine as Wine shows it (drive Z: is the Unix root).
std::wstring WinePath(const char* unix_path);

class ScenarioFolder {
 public:
  explicit ScenarioFolder(const std::wstring& name);
  ~ScenarioFolder();
  ScenarioFolder(const ScenarioFolder&) = delete;
  ScenarioFolder& operator=(const ScenarioFolder&) = delete;

  // Copies the gate into the gate's folder under `file_name` and returns its full path.
  std::wstring PlaceGate(const std::wstring& file_name = L"PreInstala.exe") const;
  // Copies the stand-in installer, as "Instala.exe", into the gate's folder or the current folder.
  void PlaceInstallerBesideGate() const;
  void PlaceInstallerInCurrentFolder() const;
  // Copies a client library (the Wine bridge or the double), as "gds32.dll", beside the gate.
  void PlaceClientLibraryBesideGate(const char* unix_path) const;
  // Makes an empty folder beside the gate.
  void PlaceFolderBesideGate(const std::wstring& name) const;
  // Copies any file beside the gate under `file_name`; only its first `bytes` when given.
  void PlaceBesideGate(const char* unix_path, const std::wstring& file_name) const;
  void PlaceBesideGate(const char* unix_path, const std::wstring& file_name, DWORD bytes) const;
  // What a file beside the gate holds; empty when there is none.
  std::string ReadBesideGate(const std::wstring& file_name) const;

  const std::wstring& GateFolder() const { return gate_; }
  const std::wstring& CurrentFolder() const { return current_; }
  const std::wstring& RecordPath() const { return record_; }
  // Where a client-library double beside the gate writes its record.
  std::wstring ClientDoubleRecordPath() const { return root_ + L"\\client-double.record"; }

  // What the stand-in installer recorded ("folder=", "arguments=", "current=" lines); empty when it
  // did not run.
  std::string InstallerRecord() const;
  // How many times the stand-in installer started (each start appends its lines to the record).
  int InstallerStarts() const;
  // What the client-library double recorded; empty when it was never called.
  std::string ClientDoubleRecord() const;

 private:
  std::wstring root_;
  std::wstring gate_;
  std::wstring current_;
  std::wstring record_;
};

}  // namespace vora::e2e
