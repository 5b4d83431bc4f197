#include "AfxWin.h"
#include "CommandLineTail.h"

BOOL AfxWinInit(HINSTANCE hInstance, LPCWSTR lpCmdLine, int nCmdShow)
{
    // No critical-error box and no open-file error box for the whole run:
    // nobody is there to answer them.
    SetErrorMode(SetErrorMode(0) | SEM_FAILCRITICALERRORS | SEM_NOOPENFILEERRORBOX);

    CWinApp* pApp = AfxGetApp();
    if (pApp != nullptr) {
        pApp->m_hInstance = hInstance;
        pApp->m_lpCmdLine = lpCmdLine;
        pApp->m_nCmdShow = nCmdShow;
    }
    return TRUE;
}

int AfxStartupShowState()
{
    STARTUPINFOW startup;
    ZeroMemory(&startup, sizeof(startup));
    startup.cb = sizeof(startup);
    GetStartupInfoW(&startup);
    return (startup.dwFlags & STARTF_USESHOWWINDOW) ? startup.wShowWindow : SW_SHOWDEFAULT;
}

int AfxWinMain(HINSTANCE hInstance)
{
    CWinApp* pApp = AfxGetApp();
    if (pApp == nullptr)
        return -1;
    // The tail is taken from the process's own command line, not from what
    // the runtime's start-up code passes, so every program of ours cuts it
    // by the same rule.
    if (!AfxWinInit(hInstance, CommandLineTail(GetCommandLineW()), AfxStartupShowState()))
        return -1;
    if (!pApp->InitApplication())
        return -1;
    if (!pApp->InitInstance())
        return pApp->ExitInstance();
    return pApp->Run();
}
