/*
 * Implements the thread message loop and the application object's default steps, and keeps the
 * registered application in a file-level pointer that the constructor sets and AfxGetApp reads.
 * With no main window, Run posts a quit with code 0 before looping, so the loop takes what is
 * already waiting and then ends. ExitInstance returns the wParam of the last message taken, which
 * is the quit code.
 */
#include "AfxWin.h"

namespace {

CWinApp* g_pApp = nullptr;

const AFX_MSGMAP_ENTRY kWinAppEntries[] = {
    {0, 0, nullptr},
};
const AFX_MSGMAP kWinAppMap = {&CCmdTarget::GetThisMessageMap, kWinAppEntries};

}  // namespace

BOOL CWinThread::InitInstance() { return FALSE; }

int CWinThread::Run()
{
    // GetMessageW gives 0 for the quit message and -1 on failure; either
    // ends the loop.
    while (GetMessageW(&m_msgCur, nullptr, 0, 0) > 0) {
        TranslateMessage(&m_msgCur);
        DispatchMessageW(&m_msgCur);
    }
    return ExitInstance();
}

int CWinThread::ExitInstance() { return static_cast<int>(m_msgCur.wParam); }

CWinApp::CWinApp(LPCWSTR lpszAppName) : m_pszAppName(lpszAppName) { g_pApp = this; }

CWinApp::~CWinApp()
{
    // Clears the pointer only while it still names this object, so destroying an older object
    // leaves a newer one registered.
    if (g_pApp == this)
        g_pApp = nullptr;
}

const AFX_MSGMAP* CWinApp::GetThisMessageMap() { return &kWinAppMap; }
const AFX_MSGMAP* CWinApp::GetMessageMap() const { return GetThisMessageMap(); }

BOOL CWinApp::InitApplication() { return TRUE; }
BOOL CWinApp::InitInstance() { return TRUE; }

int CWinApp::Run()
{
    if (m_pMainWnd == nullptr)
        PostQuitMessage(0);
    return CWinThread::Run();
}

// There are no settings to save.
int CWinApp::ExitInstance() { return CWinThread::ExitInstance(); }

void CWinApp::OnHelp() {}

CWinApp* AfxGetApp() { return g_pApp; }
