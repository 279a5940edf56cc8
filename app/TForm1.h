#pragma once
// The pre-check window: it asks for the Firebird administrator's user name and password before the
// installer may run.
#include <windows.h>

#include "platform/ui/Form.h"

namespace vora {

class TForm1 : public Form {
 public:
  explicit TForm1(Application& application);
  ~TForm1();
  TForm1(const TForm1&) = delete;
  TForm1& operator=(const TForm1&) = delete;

  HWND Panel1 = nullptr;       // white header
  HWND Label6 = nullptr;       // the maker's web address
  HWND Image5 = nullptr;       // the maker's logo
  HWND Panel2 = nullptr;       // body
  HWND Label8 = nullptr;       // first instruction line
  HWND Label9 = nullptr;       // second instruction line
  HWND Image1 = nullptr;       // illustration
  HWND Label1 = nullptr;       // caption of the user-name box
  HWND Label4 = nullptr;       // caption of the password box
  HWND btnAvancar = nullptr;   // Next
  HWND btnCancelar = nullptr;  // Cancel
  HWND Bevel3 = nullptr;       // separator line above the buttons
  HWND edtUsuario = nullptr;   // user name
  HWND edtSenha = nullptr;     // password

  // Show check: with no default Firebird instance registered, hand over to the installer at once.
  void FormShow();
  // Next: the credential and environment check; hands over to the installer when it passes.
  void btnAvancarClick();
  void btnCancelarClick();

 private:
  // Both boxes filled; otherwise shows its message and answers false.
  bool ValidaCampos();
};

// The single pre-check window; the application object owns it.
extern TForm1* Form1;

}  // namespace vora
