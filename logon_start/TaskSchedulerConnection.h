// How a worker reaches the root task folder, the Task Scheduler identifiers
// that the module uses, and the holders of the string and VARIANT arguments
// of its Task Scheduler calls.
#pragma once
#include <windows.h>
#include <taskschd.h>

#include "ComPtr.h"
#include "LogonStartPlatform.h"
#include "UniqueResource.h"

// taskschd.h declares the identifiers; TaskSchedulerConnection.cpp defines
// them, so no import library is needed.
//   CLSID_TaskScheduler  {0F87369F-A4E5-4CFC-BD3E-73E6154572DD}
//   IID_ITaskService     {2FABA4C7-4DA9-4013-9697-20CC3FD40F85}
//   IID_IExecAction      {4C3D624D-FD6B-49A3-B9B7-09CB3CD3F047}

// The CoUninitialize that a worker owes after its CoInitializeEx; made when
// the holder ends. Which results owe one is the module's own rule, not COM's
// pairing (TaskSchedulerConnection.cpp says why): every success but S_FALSE,
// and RPC_E_CHANGED_MODE. A worker declares it before its COM objects, so
// that it ends after all of them.
class OwedCoUninitialize {
public:
    OwedCoUninitialize() = default;
    ~OwedCoUninitialize();
    OwedCoUninitialize(const OwedCoUninitialize&) = delete;
    OwedCoUninitialize& operator=(const OwedCoUninitialize&) = delete;

    void Owe() { owed_ = true; }

private:
    bool owed_ = false;
};

struct ConnectionTraceTexts {
    const wchar_t* coInitializeExFailed;
    const wchar_t* coInitializeSecurityFailed;
    const wchar_t* createServiceFailed;
    const wchar_t* connectFailed;
    const wchar_t* rootFolderFailed;
};

// COM in the multithreaded apartment and the process's security, the service
// object, its connection to the local service and the folder "\". Returns
// S_OK once rootFolder holds the folder; otherwise, after the trace, the
// HRESULT that the worker ends with. What it obtained stays in the worker's
// holders, which release it.
HRESULT ConnectToRootFolder(const ConnectionTraceTexts& texts, OwedCoUninitialize& com,
                            ComPtr<ITaskService>& service, ComPtr<ITaskFolder>& rootFolder);

// Deletes the task named taskName from the root folder. Whether there was
// such a task, or whether it could be deleted, matters to neither worker:
// the result is S_OK, or E_OUTOFMEMORY when the name cannot be allocated.
HRESULT DeleteTaskFromRootFolder(ITaskFolder* rootFolder, const wchar_t* taskName);

// Makes a BSTR of text for one Task Scheduler call, passes it to call and
// frees it as the call returns, before its result is looked at. False when
// the BSTR cannot be made: then the call is not made, and the worker ends
// with E_OUTOFMEMORY.
template <typename Call>
bool CallWithString(const wchar_t* text, HRESULT* result, Call call)
{
    UniqueBstr string(g_logonStartPlatform.SysAllocString(text));
    if (!string)
        return false;
    *result = call(string.get());
    return true;
}

// A VARIANT argument, VT_EMPTY until a string is put in it; cleared when the
// holder ends. A temporary one is cleared as the call it is passed to
// returns.
class ScopedVariant {
public:
    ScopedVariant() { VariantInit(&value_); }
    ~ScopedVariant() { VariantClear(&value_); }
    ScopedVariant(const ScopedVariant&) = delete;
    ScopedVariant& operator=(const ScopedVariant&) = delete;

    const VARIANT& get() const { return value_; }

    // False when memory ran out; the VARIANT then stays empty.
    bool SetString(const wchar_t* text)
    {
        VariantClear(&value_);
        BSTR string = g_logonStartPlatform.SysAllocString(text);
        if (!string)
            return false;
        V_VT(&value_) = VT_BSTR;
        V_BSTR(&value_) = string;
        return true;
    }

private:
    VARIANT value_;
};
