#pragma once

/// The control ids by which a split knows the notifications of its child windows.
namespace vtl::control_id {

inline constexpr int EditEditor = 0x31D7;
/// The ids under which an owner's own editor windows report.
inline constexpr int CallbackEditor = 0xCD6F;
inline constexpr int ExternalEditor = 0xEB20;
inline constexpr int DropDownListBox = 0xEAE6;
/// The child by which a foreign editor window is tied to its grid.
inline constexpr int EditorHostWindow = 777;

}  // namespace vtl::control_id
