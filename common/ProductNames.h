#pragma once
// Names that both programs, the tray program and earlier releases meet in.
// Inline, so that a program holds one copy of each however many of its
// files use it.

namespace product {

// DisplayName of the installed product, current logon task, old Run value.
inline constexpr wchar_t kDisplayName[] = L"Ventrel Lumora";
// Old Start-menu shortcut, old logon task, old Run value.
inline constexpr wchar_t kOldName[] = L"Lumora";
// Task that Launcher always deletes.
inline constexpr wchar_t kTrayTaskName[] = L"Quillon";
inline constexpr wchar_t kTrayProgramFile[] = L"Quillon.exe";
inline constexpr wchar_t kTrayRunValue[] = L"QuillonTray";
inline constexpr wchar_t kCloseMessageName[] = L"Global\\VentrelQuillonCloseEvent";
inline constexpr wchar_t kStartMenuFolder[] = L"Ventrel Utility";
inline constexpr wchar_t kTaskAuthor[] = L"Ostrova Computer Inc.";

inline constexpr wchar_t kRunKey[] = L"SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\Run";
inline constexpr wchar_t kUninstallKey[] = L"SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\Uninstall";

}  // namespace product
