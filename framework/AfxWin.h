#pragma once
#include <windows.h>

#include <type_traits>

// The application skeleton Setup is built on: a static application object
// derived from CWinApp, started by AfxWinMain, which hands the whole run to
// the object's InitInstance. Only the parts Setup uses are here.

#include "MessageMap.h"

// The framework's command identifier for help.
constexpr UINT ID_HELP = 0xE146;

class CWnd;  // Setup never creates a window; only the pointer type is needed.

class CObject {
public:
    virtual ~CObject() = default;

protected:
    CObject() = default;

private:
    CObject(const CObject&) = delete;
    CObject& operator=(const CObject&) = delete;
};

class CCmdTarget : public CObject {
public:
    static const AFX_MSGMAP* GetThisMessageMap();
    virtual const AFX_MSGMAP* GetMessageMap() const;
};

class CWinThread : public CCmdTarget {
public:
    // Returns TRUE when the thread is to go on to Run.
    virtual BOOL InitInstance();
    // Runs the message loop until the quit message; returns ExitInstance().
    virtual int Run();
    // Returns the code that the quit message carried (0 before any).
    virtual int ExitInstance();

    CWnd* m_pMainWnd = nullptr;

protected:
    MSG m_msgCur = {};  // the message being handled, the quit message at the end
};

class CWinApp : public CWinThread {
public:
    // Makes this object the application object that AfxWinMain starts.
    explicit CWinApp(LPCWSTR lpszAppName = nullptr);
    ~CWinApp() override;

    static const AFX_MSGMAP* GetThisMessageMap();
    const AFX_MSGMAP* GetMessageMap() const override;

    virtual BOOL InitApplication();
    BOOL InitInstance() override;
    // With no main window there is nothing to wait for: the quit message is
    // posted at once, so the loop ends as soon as it has drained the queue.
    int Run() override;
    int ExitInstance() override;

    // Handler of ID_HELP. Setup has no help file and no window to show it.
    void OnHelp();

    LPCWSTR m_pszAppName = nullptr;
    HINSTANCE m_hInstance = nullptr;
    LPCWSTR m_lpCmdLine = L"";  // the command line without the program name
    int m_nCmdShow = SW_SHOWDEFAULT;
};

// The chain that the message maps follow from an application's map down to
// the root: each class's map extends its base's.
static_assert(std::is_base_of<CWinThread, CWinApp>::value, "CWinApp derives from CWinThread");
static_assert(std::is_base_of<CCmdTarget, CWinThread>::value, "CWinThread derives from CCmdTarget");
static_assert(std::is_base_of<CObject, CCmdTarget>::value, "CCmdTarget derives from CObject");

// The application object, or null before it is constructed.
CWinApp* AfxGetApp();

// Records the instance, the command-line tail and the show state in the
// application object and adds SEM_FAILCRITICALERRORS and
// SEM_NOOPENFILEERRORBOX to the process's error mode.
BOOL AfxWinInit(HINSTANCE hInstance, LPCWSTR lpCmdLine, int nCmdShow);

// The show state the process was started with: STARTUPINFO's wShowWindow
// when STARTF_USESHOWWINDOW is set, SW_SHOWDEFAULT otherwise.
int AfxStartupShowState();

// The start routine: AfxWinInit with this process's command-line tail and
// show state, then InitApplication, InitInstance and Run. Returns the exit
// code of the process: the quit code, ExitInstance's when InitInstance
// fails, -1 when there is no application object or InitApplication fails.
int AfxWinMain(HINSTANCE hInstance);
