#pragma once
// Names that both programs, the tray program and earlier releases meet in.

namespace product {

// DisplayName of the installed product, current logon task, old Run value.
constexpr const wchar_t kDisplayName[] = L"Ventrel Lumora";
// Old Start-menu shortcut, old logon task, old Run value.
constexpr const wchar_t kOldName[] = L"Lumora";
// Task that Launcher always deletes.
constexpr const wchar_t kTrayTaskName[] = L"Quillon";
constexpr const wchar_t kTrayProgramFile[] = L"Quillon.exe";
constexpr const wchar_t kTrayRunValue[] = L"QuillonTray";
constexpr const wchar_t kCloseMessageName[] = L"Global\\VentrelQuillonCloseEvent";
constexpr const wchar_t kStartMenuFolder[] = L"Ventrel Utility";
constexpr const wchar_t kTaskAuthor[] = L"Ostrova Computer Inc.";

constexpr const wchar_t kRunKey[] = L"SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\Run";
constexpr const wchar_t kUninstallKey[] = L"SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\Uninstall";

}  // namespace product
