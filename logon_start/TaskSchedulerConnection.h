#pragma once
#include "ComPtr.h"
#include "TaskSchedulerIds.h"

// How a worker reaches the root task folder: COM in the multithreaded
// apartment and the process's security, the service object, the connection
// to the local service and the folder "\". Both workers run it, each with
// its own trace texts.

struct ConnectionTraceTexts {
    const wchar_t* coInitializeExFailed;
    const wchar_t* coInitializeSecurityFailed;
    const wchar_t* createServiceFailed;
    const wchar_t* connectFailed;
    const wchar_t* rootFolderFailed;
};

// The CoUninitialize that a worker owes when its CoInitializeEx did
// initialise COM on its thread; made when the holder ends.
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

// What the connection hands to its worker. com comes first so that it ends
// last: CoUninitialize follows the release of every COM object. The workers
// release the service and the folder themselves, in the order each exit
// requires.
struct TaskSchedulerConnection {
    OwedCoUninitialize com;
    ComPtr<ITaskService> service;
    ComPtr<ITaskFolder> rootFolder;
};

// Returns true when the root folder is held. Otherwise the service is
// released and *result is the HRESULT the worker ends with; the owed
// CoUninitialize is made when the connection ends.
bool ConnectToRootFolder(const ConnectionTraceTexts& texts, TaskSchedulerConnection& connection, HRESULT* result);

// Deletes the task named taskName from the held root folder. Whether there
// was such a task, or whether it could be deleted, does not matter to either
// worker. Fails only when the name cannot be allocated: then the service and
// the folder are released and *result is E_OUTOFMEMORY.
bool DeleteTaskFromRootFolder(TaskSchedulerConnection& connection, const wchar_t* taskName, HRESULT* result);
