#pragma once
#include "CallRecorder.h"
#include "LogonStartPlatform.h"

#include <functional>
#include <string>

// Puts wrappers in the module's platform table for as long as it lives.
// CreateThread, CoInitializeEx, CoInitializeSecurity, CoCreateInstance and
// CoUninitialize are logged into the fake's log as they are called, e.g.
// "CoInitializeEx(null, 0)". Each call then does what the test chose in
// answers(), or else the real call.
class RecordingPlatform {
public:
    struct Answers {
        std::function<HANDLE()> createThread;
        std::function<HRESULT()> coInitializeEx;
        std::function<HRESULT()> coInitializeSecurity;
        std::function<BSTR(const OLECHAR*)> sysAllocString;
        std::function<BOOL(PSID*)> allocateAndInitializeSid;
        std::function<BOOL(PSID, LPSTR, LPDWORD, LPSTR, LPDWORD, PSID_NAME_USE)> lookupAccountSidA;
    };

    explicit RecordingPlatform(fake_task_scheduler::CallRecorder& recorder);
    ~RecordingPlatform();
    RecordingPlatform(const RecordingPlatform&) = delete;
    RecordingPlatform& operator=(const RecordingPlatform&) = delete;

    static Answers& answers();
    // The real functions, for answers that do the real thing and more.
    static const LogonStartPlatform& real();
};

// Lines the wrappers log.
extern const char kCoInitializeExLine[];
extern const char kCoInitializeSecurityLine[];
extern const char kCoCreateInstanceLine[];
extern const char kCoUninitializeLine[];
std::string CreateThreadLine(const char* workerName);
