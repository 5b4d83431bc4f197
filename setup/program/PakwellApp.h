#pragma once
#include "AfxWin.h"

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

extern CPakwellApp theApp;
