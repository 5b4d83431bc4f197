/*
 * Installs logging and answering wrappers in the module's platform table g_logonStartPlatform for
 * as long as a RecordingPlatform lives, and defines the exact lines they log. The constructor
 * saves the current table in g_real, points g_recorder at the test's log and swaps the wrappers
 * in. Each wrapper logs its call if it is one that logs, then returns the test's answer from
 * g_answers when one is set, or else calls the saved real function. The destructor puts the saved
 * table back. All this state lives in file-scope globals, so only one instance works at a time.
 */
#include "RecordingPlatform.h"

#include "CallText.h"
#include "CallProtocol.h"

using fake_task_scheduler::GuidText;

// These constants spell out character for character what the wrappers below format, so a change in
// either place has to be made in both for tests that compare whole lines.
const char kCoInitializeExLine[] = "CoInitializeEx(null, 0)";
const char kCoInitializeSecurityLine[] = "CoInitializeSecurity(null, -1, null, null, 6, 3, null, 0, null)";
const char kCoCreateInstanceLine[] =
    "CoCreateInstance({0F87369F-A4E5-4CFC-BD3E-73E6154572DD}, null, 1, {2FABA4C7-4DA9-4013-9697-20CC3FD40F85})";
const char kCoUninitializeLine[] = "CoUninitialize()";

std::string CreateThreadLine(const char* workerName)
{
    // E.g. CreateThreadLine("EnableLogonStartupWorker") gives CreateThread(null, 0,
    // EnableLogonStartupWorker, null, 0): default attributes and stack, no parameter and no flags,
    // as RecordCreateThread logs them.
    return std::string("CreateThread(null, 0, ") + workerName + ", null, 0)";
}

namespace {

fake_task_scheduler::CallRecorder* g_recorder = nullptr;
// The table as it was before the wrappers went in; the wrappers, real() and the destructor all
// rely on it.
LogonStartPlatform g_real;
RecordingPlatform::Answers g_answers;

// Logs only null or non-null, so logged lines never depend on addresses that change from run to
// run.
std::string Pointer(const void* p)
{
    return p ? "pointer" : "null";
}

std::string Number(long long value)
{
    return std::to_string(value);
}

// Compares against the module's two worker functions; any other start routine is logged as
// unknown.
std::string WorkerName(LPTHREAD_START_ROUTINE worker)
{
    if (worker == DisableLogonStartupWorker)
        return "DisableLogonStartupWorker";
    if (worker == EnableLogonStartupWorker)
        return "EnableLogonStartupWorker";
    return "unknown";
}

HANDLE WINAPI RecordCreateThread(LPSECURITY_ATTRIBUTES attributes, SIZE_T stackSize, LPTHREAD_START_ROUTINE start,
                                 LPVOID parameter, DWORD flags, LPDWORD threadId)
{
    g_recorder->Record("CreateThread(" + Pointer(attributes) + ", " + Number(static_cast<long long>(stackSize)) + ", " +
                       WorkerName(start) + ", " + Pointer(parameter) + ", " + Number(flags) + ")");
    // An answer replaces the real call outright: its result is returned and no thread starts, and
    // threadId is then neither logged nor set.
    if (g_answers.createThread)
        return g_answers.createThread();
    return g_real.CreateThread(attributes, stackSize, start, parameter, flags, threadId);
}

HRESULT WINAPI RecordCoInitializeEx(LPVOID reserved, DWORD mode)
{
    g_recorder->Record("CoInitializeEx(" + Pointer(reserved) + ", " + Number(mode) + ")");
    if (g_answers.coInitializeEx)
        return g_answers.coInitializeEx();
    return g_real.CoInitializeEx(reserved, mode);
}

HRESULT WINAPI RecordCoInitializeSecurity(PSECURITY_DESCRIPTOR descriptor, LONG authServiceCount,
                                          SOLE_AUTHENTICATION_SERVICE* authServices, void* reserved1,
                                          DWORD authnLevel, DWORD impLevel, void* authList, DWORD capabilities,
                                          void* reserved3)
{
    g_recorder->Record("CoInitializeSecurity(" + Pointer(descriptor) + ", " + Number(authServiceCount) + ", " +
                       Pointer(authServices) + ", " + Pointer(reserved1) + ", " + Number(authnLevel) + ", " +
                       Number(impLevel) + ", " + Pointer(authList) + ", " + Number(capabilities) + ", " +
                       Pointer(reserved3) + ")");
    if (g_answers.coInitializeSecurity)
        return g_answers.coInitializeSecurity();
    return g_real.CoInitializeSecurity(descriptor, authServiceCount, authServices, reserved1, authnLevel, impLevel,
                                       authList, capabilities, reserved3);
}

HRESULT WINAPI RecordCoCreateInstance(REFCLSID clsid, LPUNKNOWN outer, DWORD context, REFIID iid, LPVOID* object)
{
    g_recorder->Record("CoCreateInstance(" + GuidText(clsid) + ", " + Pointer(outer) + ", " + Number(context) + ", " +
                       GuidText(iid) + ")");
    // There is no answer hook here; the real CoCreateInstance runs, which is how the fake class
    // the fixture registered gets created.
    return g_real.CoCreateInstance(clsid, outer, context, iid, object);
}

void WINAPI RecordCoUninitialize()
{
    g_recorder->Record(kCoUninitializeLine);
    // CoUninitialize always runs for real, so an apartment the worker entered is always left.
    g_real.CoUninitialize();
}

// Not logged, only answered, so string allocations never appear among the lines the tests compare.
BSTR WINAPI AnswerSysAllocString(const OLECHAR* text)
{
    if (g_answers.sysAllocString)
        return g_answers.sysAllocString(text);
    return g_real.SysAllocString(text);
}

BOOL WINAPI AnswerAllocateAndInitializeSid(PSID_IDENTIFIER_AUTHORITY authority, BYTE count, DWORD a0, DWORD a1,
                                           DWORD a2, DWORD a3, DWORD a4, DWORD a5, DWORD a6, DWORD a7, PSID* sid)
{
    // The answer receives only the output pointer; the authority and sub-authorities are not
    // passed to it.
    if (g_answers.allocateAndInitializeSid)
        return g_answers.allocateAndInitializeSid(sid);
    return g_real.AllocateAndInitializeSid(authority, count, a0, a1, a2, a3, a4, a5, a6, a7, sid);
}

BOOL WINAPI AnswerLookupAccountSidA(LPCSTR system, PSID sid, LPSTR name, LPDWORD nameSize, LPSTR domain,
                                    LPDWORD domainSize, PSID_NAME_USE use)
{
    // The answer gets every argument except the system name.
    if (g_answers.lookupAccountSidA)
        return g_answers.lookupAccountSidA(sid, name, nameSize, domain, domainSize, use);
    return g_real.LookupAccountSidA(system, sid, name, nameSize, domain, domainSize, use);
}

}  // namespace

RecordingPlatform::RecordingPlatform(fake_task_scheduler::CallRecorder& recorder)
{
    g_recorder = &recorder;
    // Copies whatever table is installed now, so a second instance made while one lives would save
    // the first one's wrappers as the real functions.
    g_real = g_logonStartPlatform;
    // Answers left by an earlier test do not carry over.
    g_answers = Answers();
    g_logonStartPlatform.CreateThread = RecordCreateThread;
    g_logonStartPlatform.CoInitializeEx = RecordCoInitializeEx;
    g_logonStartPlatform.CoInitializeSecurity = RecordCoInitializeSecurity;
    g_logonStartPlatform.CoCreateInstance = RecordCoCreateInstance;
    g_logonStartPlatform.CoUninitialize = RecordCoUninitialize;
    g_logonStartPlatform.SysAllocString = AnswerSysAllocString;
    g_logonStartPlatform.AllocateAndInitializeSid = AnswerAllocateAndInitializeSid;
    g_logonStartPlatform.LookupAccountSidA = AnswerLookupAccountSidA;
}

RecordingPlatform::~RecordingPlatform()
{
    // Restores every entry at once, including those the constructor did not replace.
    g_logonStartPlatform = g_real;
    g_answers = Answers();
    // A wrapper called after this would dereference null, which is why the table is restored
    // first.
    g_recorder = nullptr;
}

RecordingPlatform::Answers& RecordingPlatform::answers()
{
    return g_answers;
}

const LogonStartPlatform& RecordingPlatform::real()
{
    // Lets answers reach the saved real functions; calling through g_logonStartPlatform instead
    // would reach the wrapper again.
    return g_real;
}
