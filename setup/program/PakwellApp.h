#pragma once
#include "AfxWin.h"

#include <type_traits>

// The window message that asks the tray program to close. Registered during
// static initialisation, before theApp is constructed.
extern UINT g_closeTrayMessage;

// Setup's application object: InitInstance does the whole run, from finding
// an earlier release to opening the new package, and creates no window, so
// the framework ends the program as soon as it returns.
class CPakwellApp : public CWinApp {
public:
    CPakwellApp();
    ~CPakwellApp() override;

    static const AFX_MSGMAP* GetThisMessageMap();
    const AFX_MSGMAP* GetMessageMap() const override;

    BOOL InitInstance() override;
};

// AfxWinMain starts it as the framework's application object.
static_assert(std::is_base_of<CWinApp, CPakwellApp>::value, "CPakwellApp derives from CWinApp");

extern CPakwellApp theApp;
