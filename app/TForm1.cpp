#include "app/TForm1.h"

#include <array>
#include <string>

#include "app/Artwork.h"
#include "app/ControlIds.h"
#include "app/EditBoxText.h"
#include "app/InstallerHandOver.h"
#include "app/MakerMark.h"
#include "app/TypedCredentials.h"
#include "checks/FirebirdProbes.h"
#include "checks/LerValorRegistro.h"
#include "checks/Preenchido.h"
#include "checks/ValidaVersaoWindows.h"
#include "platform/ui/SilentAbort.h"

namespace vora {

TForm1* Form1 = nullptr;

namespace {

constexpr char kFirebirdInstancesKey[] = "SOFTWARE\\Firebird Project\\Firebird Server\\Instances";
constexpr char kDefaultInstanceValue[] = "DefaultInstance";

// The messages of the Next check ("VOra" and "VORA" are each message's own spelling).
constexpr wchar_t kCamposNaoPreenchidos[] = L"Existem campos não preenchidos. Verifique.";
constexpr wchar_t kUsuarioInvalido[] = L"Usuário inválido!";
constexpr wchar_t kVersaoFirebirdRecusada[] =
    L"Versão atual do firebird difere da versão 2.0.3, exigida pelo VOra. O processo será finalizado.";
constexpr wchar_t kVersaoWindowsRecusada[] =
    L"A versão do windows instalada não é compativel com o VORA! A versão minima é Windows 7 SP1!";

constexpr Look kPlain{};

constexpr Look PanelLook(Colour background) {
  Look look;
  look.background = background;
  return look;
}
constexpr Look kWhitePanel = PanelLook(Colour::Fixed(255, 255, 255));
constexpr Look kWindowPanel = PanelLook(Colour::System(COLOR_WINDOW));

constexpr Look kWebAddress = [] {
  Look look;
  look.text = Colour::Fixed(mark::kNavy.red, mark::kNavy.green, mark::kNavy.blue);
  look.bold = true;
  return look;
}();

constexpr Look PictureLook(PictureSource picture) {
  Look look;
  look.picture = picture;
  return look;
}
constexpr Look kLogo = PictureLook(&DrawMakerLogo);
constexpr Look kEmblem = PictureLook(&DrawBirdEmblem);

constexpr Look kPassword = [] {
  Look look;
  look.password_char = L'*';
  return look;
}();

using enum ControlKind;
namespace id = control_id;

// Bounds at 96 DPI relative to the parent's client area (labels take the size of their text in the
// window's font, which these are); tab order within the parent. Each caption names its box for screen
// readers.
// clang-format off
constexpr std::array<ControlRow<TForm1>, 14> kControls{{
  // field               id                 kind         parent            left  top width height  tab order   names                 look          click                      text
  {&TForm1::Panel1,      id::kPanel1,       kPanel,      nullptr,          {  0,   0, 490,  65},   0,          nullptr,              kWhitePanel,  nullptr,                   L""},
  {&TForm1::Label6,      id::kLabel6,       kLabel,      &TForm1::Panel1,  {380,  48,  99,  13},   kNoTabStop, nullptr,              kWebAddress,  nullptr,                   L"www.quenaro.net"},
  {&TForm1::Image5,      id::kImage5,       kPicture,    &TForm1::Panel1,  { 10,  12, 136,  45},   kNoTabStop, nullptr,              kLogo,        nullptr,                   L""},
  {&TForm1::Panel2,      id::kPanel2,       kPanel,      nullptr,          {  0,  65, 490, 246},   1,          nullptr,              kWindowPanel, nullptr,                   L""},
  {&TForm1::Label8,      id::kLabel8,       kLabel,      &TForm1::Panel2,  { 11,  10, 296,  13},   kNoTabStop, nullptr,              kPlain,       nullptr,                   L"Preencha os campos abaixo com o usuário e senha do firebird."},
  {&TForm1::Label9,      id::kLabel9,       kLabel,      &TForm1::Panel2,  { 12,  23, 158,  13},   kNoTabStop, nullptr,              kPlain,       nullptr,                   L"Recomenda-se usuário SYSDBA."},
  {&TForm1::Image1,      id::kImage1,       kPicture,    &TForm1::Panel2,  {292,  30, 193, 153},   kNoTabStop, nullptr,              kEmblem,      nullptr,                   L""},
  {&TForm1::Label1,      id::kLabel1,       kLabel,      &TForm1::Panel2,  { 17,  50,  36,  13},   kNoTabStop, &TForm1::edtUsuario,  kPlain,       nullptr,                   L"Usuário"},
  {&TForm1::Label4,      id::kLabel4,       kLabel,      &TForm1::Panel2,  { 17,  99,  34,  13},   kNoTabStop, &TForm1::edtSenha,    kPlain,       nullptr,                   L"Senha:"},
  {&TForm1::btnAvancar,  id::kBtnAvancar,   kPushButton, &TForm1::Panel2,  {405, 205,  75,  25},   0,          nullptr,              kPlain,       &TForm1::btnAvancarClick,  L"Avançar  >"},
  {&TForm1::btnCancelar, id::kBtnCancelar,  kPushButton, &TForm1::Panel2,  {325, 205,  75,  25},   1,          nullptr,              kPlain,       &TForm1::btnCancelarClick, L"Cancelar"},
  {&TForm1::Bevel3,      id::kBevel3,       kBevel,      &TForm1::Panel2,  {  4, 187, 482,   2},   kNoTabStop, nullptr,              kPlain,       nullptr,                   L""},
  {&TForm1::edtUsuario,  id::kEdtUsuario,   kEdit,       &TForm1::Panel2,  { 17,  69, 146,  21},   2,          nullptr,              kPlain,       nullptr,                   L"sysdba"},
  {&TForm1::edtSenha,    id::kEdtSenha,     kEdit,       &TForm1::Panel2,  { 17, 117, 146,  21},   3,          nullptr,              kPassword,    nullptr,                   L""},
}};
// clang-format on

constexpr FormLayout<TForm1> kForm1{
    .caption = L"Quenaro Sistemas",
    .font_face = L"MS Sans Serif",
    .font_points = 8,
    .on_show = &TForm1::FormShow,
    .controls = kControls,
};

}  // namespace

TForm1::TForm1(Application& application) : Form(application) {
  Build(kForm1);
}

TForm1::~TForm1() {
  if (Form1 == this) Form1 = nullptr;
}

void TForm1::FormShow() {
  std::string default_instance;
  LerValorRegistro(kFirebirdInstancesKey, kDefaultInstanceValue, default_instance);
  if (Preenchido(default_instance)) return;  // an instance is registered: wait for the credentials
  HandOverToInstaller(App());
}

bool TForm1::ValidaCampos() {
  bool result = true;
  try {
    if (!Preenchido(EditBoxText(edtUsuario).bytes)) throw SilentAbort();
    if (!Preenchido(EditBoxText(edtSenha).bytes)) throw SilentAbort();
  } catch (...) {
    App().ShowMessage(kCamposNaoPreenchidos);
    result = false;
  }
  return result;
}

// The four steps in order, stopping at the first that fails. The boxes are read afresh for every
// step; nothing is kept from one click to the next. Any error that escapes a step ends the program
// without a message, as does the silent abort after a version message.
void TForm1::btnAvancarClick() {
  try {
    // 1. Both fields filled (ValidaCampos has shown its message).
    if (!ValidaCampos()) return;

    // 2. The local server accepts the login; the window stays open for another try if not. A user
    //    name or password the code page cannot hold is refused the same way, without an attach.
    {
      const auto typed = TypedCredentials(edtUsuario, edtSenha);
      if (!typed || !ValidaUsuarioFirebird(kLoopbackHostName, typed->usuario, typed->senha)) {
        App().ShowMessage(kUsuarioInvalido);
        return;
      }
    }

    // 3. The server's version is 2.0.3. The boxes still hold what step 2 accepted.
    {
      const auto typed = TypedCredentials(edtUsuario, edtSenha);
      if (!typed) throw SilentAbort();
      if (!ValidaVersaoFirebird(typed->usuario, typed->senha)) {
        App().ShowMessage(kVersaoFirebirdRecusada);
        throw SilentAbort();
      }
    }

    // 4. The Windows version.
    if (!ValidaVersaoWindows()) {
      App().ShowMessage(kVersaoWindowsRecusada);
      throw SilentAbort();
    }

    HandOverToInstaller(App());
  } catch (...) {
    App().Terminate();
  }
}

void TForm1::btnCancelarClick() {
  Close();
}

}  // namespace vora
