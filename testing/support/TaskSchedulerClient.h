#pragma once
#include <windows.h>
#include <taskschd.h>

#include <string>

#include "ComPtr.h"

// A test's own way into the Task Scheduler service of its prefix, or into
// the recording fake registered there in its place, independent of the
// code under test.
namespace task_scheduler {

// The local service and its root folder, reached when the object is made
// on a thread in COM's multithreaded apartment, and used on that thread.
class Client {
public:
    Client();
    ~Client();
    Client(const Client&) = delete;
    Client& operator=(const Client&) = delete;

    // Whether the service handed back its root folder. As for the programs
    // under test, a folder handed back counts, whatever GetFolder returned.
    bool Ready() const { return static_cast<bool>(root_); }
    ITaskFolder* Root() const { return root_.get(); }

    // Registers a task of that name, replacing one that stands, that runs
    // program, with no trigger: what Wine's service can store. The HRESULT
    // of the first step that fails.
    HRESULT Register(const std::wstring& name, const std::wstring& program);
    bool Exists(const std::wstring& name) const;
    // DeleteTask's own result: S_OK, or 0x80070002 when there is no such
    // task.
    HRESULT Delete(const std::wstring& name) const;

private:
    ComPtr<ITaskService> service_;
    ComPtr<ITaskFolder> root_;
};

// The same for a caller on a thread in any apartment, or in none: each call
// connects anew on a thread of its own in the multithreaded apartment.
// False where the root folder cannot be reached.
bool RegisterTask(const std::wstring& name, const std::wstring& program);
bool TaskExists(const std::wstring& name);
void DeleteTask(const std::wstring& name);

}  // namespace task_scheduler
