#pragma once
// Identifiers of the pre-check window's controls (GetDlgCtrlID); 1 and 2 stay free for Enter and Escape.
namespace vora::control_id {

inline constexpr int kPanel1 = 101;
inline constexpr int kLabel6 = 102;
inline constexpr int kImage5 = 103;
inline constexpr int kPanel2 = 104;
inline constexpr int kLabel8 = 105;
inline constexpr int kLabel9 = 106;
inline constexpr int kImage1 = 107;
inline constexpr int kLabel1 = 108;
inline constexpr int kLabel4 = 109;
inline constexpr int kBtnAvancar = 110;
inline constexpr int kBtnCancelar = 111;
inline constexpr int kBevel3 = 112;
inline constexpr int kEdtUsuario = 113;
inline constexpr int kEdtSenha = 114;

}  // namespace vora::control_id
