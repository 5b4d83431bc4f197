// A program built on the framework exactly as Setup is: a static application
// object and the framework's wWinMain. It reports what the framework handed
// it on the debugger output, one line per call:
//   InitApplication
//   InitInstance cmdline=[<m_lpCmdLine>] show=<m_nCmdShow> errormode=<hex> instance=<ok|wrong>
//   Run
//   ExitInstance <code>
// Arguments that steer it: "--fail-init" makes InitInstance return FALSE;
// "--quit=<n>" posts a quit message with code n before Run, ahead of the
// one that Run posts itself.
#include "AfxWin.h"

#include <cwchar>
#include <string>

namespace {

void Report(const std::wstring& line) { OutputDebugStringW(line.c_str()); }

class CProbeApp : public CWinApp {
public:
    BOOL InitApplication() override
    {
        Report(L"InitApplication");
        return CWinApp::InitApplication();
    }

    BOOL InitInstance() override
    {
        wchar_t mode[16];
        _snwprintf(mode, 16, L"%#x", GetErrorMode());
        mode[15] = L'\0';
        Report(std::wstring(L"InitInstance cmdline=[") + m_lpCmdLine + L"] show=" + std::to_wstring(m_nCmdShow) +
               L" errormode=" + mode + L" instance=" + (m_hInstance == GetModuleHandleW(nullptr) ? L"ok" : L"wrong"));
        if (std::wcsstr(m_lpCmdLine, L"--fail-init"))
            return FALSE;
        if (const wchar_t* quit = std::wcsstr(m_lpCmdLine, L"--quit="))
            PostThreadMessageW(GetCurrentThreadId(), WM_QUIT, static_cast<WPARAM>(std::wcstol(quit + 7, nullptr, 10)), 0);
        return TRUE;
    }

    int Run() override
    {
        Report(L"Run");
        return CWinApp::Run();
    }

    int ExitInstance() override
    {
        int code = CWinApp::ExitInstance();
        Report(L"ExitInstance " + std::to_wstring(code));
        return code;
    }
};

CProbeApp theProbeApp;

}  // namespace
