#include "ShellExecuteAndWait.h"

#include <windows.h>
#include <shellapi.h>

#include "UniqueResource.h"

namespace {

constexpr DWORD kWaitStepMs = 100;

// Hands every message queued for this thread and its windows on, so that
// the thread's windows stay responsive while it waits.
void DispatchQueuedMessages()
{
    MSG msg;
    while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) {
        TranslateMessage(&msg);
        DispatchMessageW(&msg);
    }
}

}  // namespace

void ShellExecuteAndWaitFor(const wchar_t* szDirectory, const wchar_t* szFile, const wchar_t* szParameters,
                            int nFurtherWaits)
{
    SHELLEXECUTEINFOW sei;
    ZeroMemory(&sei, sizeof(sei));
    sei.cbSize = sizeof(sei);
    // No error box: Setup shows the user nothing, and a modal box would
    // hold the installation until someone closes it.
    sei.fMask = SEE_MASK_NOCLOSEPROCESS | SEE_MASK_FLAG_NO_UI;
    sei.hwnd = nullptr;
    sei.lpVerb = L"open";
    sei.lpFile = szFile;
    sei.lpParameters = szParameters;
    sei.lpDirectory = szDirectory;
    sei.nShow = SW_HIDE;
    if (!ShellExecuteExW(&sei) || sei.hProcess == nullptr)
        return;
    UniqueHandle hProcess(sei.hProcess);

    // The first wait dispatches nothing: a short run ends here.
    if (WaitForSingleObject(hProcess.get(), kWaitStepMs) != WAIT_TIMEOUT)
        return;
    for (int nRemaining = nFurtherWaits; nRemaining > 0; --nRemaining) {
        DispatchQueuedMessages();
        // The end of the program, or a wait that fails, ends the waiting.
        if (WaitForSingleObject(hProcess.get(), kWaitStepMs) != WAIT_TIMEOUT)
            return;
    }
    TerminateProcess(hProcess.get(), 0);
}

void ShellExecuteAndWait(const wchar_t* szDirectory, const wchar_t* szFile, const wchar_t* szParameters)
{
    ShellExecuteAndWaitFor(szDirectory, szFile, szParameters, kShellExecuteFurtherWaits);
}
