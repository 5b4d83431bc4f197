#pragma once
#include <windows.h>

#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <set>
#include <string>
#include <vector>

namespace fake_task_scheduler {

class FakeObject;
class FakeTaskDefinition;

// Whether a call that hands back an object (GetFolder, NewTask, get_...,
// Create, QueryInterface) puts one into its out-parameter.
enum class HandBack {
    OnSuccess,  // when the result succeeds (what a sound server does)
    Always,     // also with a failing result
    Never,      // not even with a succeeding result
};

// A chosen result for every call of one method, named as in the log, for
// instance "ITaskFolder::DeleteTask", "IAction::QueryInterface" or
// "IClassFactory::CreateInstance" (the latter is not logged).
struct Injection {
    std::string method;
    HRESULT result = S_OK;
    HandBack handBack = HandBack::OnSuccess;
};

// The text form of injections, as FAKE_TASK_SCHEDULER_FAIL holds them:
// entries separated by ';', each "<method>=<HRESULT>" with the HRESULT in
// C notation (0x80070005, 0, 1), optionally followed by ",object" (hand an
// object back even so) or ",no-object" (hand none back even so).
std::string FormatInjections(const std::vector<Injection>& injections);
std::vector<Injection> ParseInjections(const std::string& text);

// One call of ITaskFolder::RegisterTaskDefinition, with the definition's
// properties as they stood at that moment.
struct Registration {
    std::string path;                // Quoted()
    std::string definition;          // "ITaskDefinition" (one of ours), "null" or "foreign"
    long flags = 0;
    std::string user;                // VariantText()
    std::string password;            // VariantText()
    long logonType = 0;
    std::string securityDescriptor;  // VariantText()
    std::map<std::string, std::string> properties;  // see FakeTaskDefinition::Properties
};

// The shared state of one fake Task Scheduler: the call log, the injected
// results, the tasks of its root folder and every object it handed out.
// Objects are never freed before the recorder, so a test can read them
// back after the code under test has released them. Thread-safe.
class CallRecorder {
public:
    // logFile, when not empty: every log line is also appended to that file
    // at once, UTF-8, one line per call.
    explicit CallRecorder(std::wstring logFile = std::wstring());
    ~CallRecorder();
    CallRecorder(const CallRecorder&) = delete;
    CallRecorder& operator=(const CallRecorder&) = delete;

    // The log, in order: one line per call ("ITaskFolder::DeleteTask(\"Quillon\", 0)")
    // and one "<interface> released" line when an object's count returns to 0.
    void Record(const std::string& line);
    std::vector<std::string> Calls() const;

    void Inject(const Injection& injection);  // replaces an earlier one for the same method
    void Inject(const std::string& method, HRESULT result, HandBack handBack = HandBack::OnSuccess);
    std::optional<Injection> InjectionFor(const std::string& method) const;

    // Tasks in the root folder: DeleteTask removes one (a missing one gives
    // 0x80070002), RegisterTaskDefinition with TASK_CREATE adds one (an
    // existing one gives 0x800700B7).
    void AddTask(const std::wstring& name);
    bool HasTask(const std::wstring& name) const;
    bool RemoveTask(const std::wstring& name);

    void AddRegistration(const Registration& registration);
    std::vector<Registration> Registrations() const;

    // Takes ownership of a new fake object.
    template <typename T, typename... Args>
    T* Make(Args&&... args)
    {
        auto object = std::make_unique<T>(*this, std::forward<Args>(args)...);
        T* raw = object.get();
        std::lock_guard<std::mutex> lock(mutex_);
        objects_.push_back(std::move(object));
        return raw;
    }

    // Every object handed out so far, in the order made.
    std::vector<const FakeObject*> Objects() const;
    std::vector<FakeTaskDefinition*> Definitions() const;
    bool IsOurDefinition(const void* definition) const;
    // "<interface> (<n> references)" for each object whose count is not 0.
    std::vector<std::string> UnreleasedObjects() const;
    // Logs "<interface> not released (<n> references)" for each of them.
    void RecordUnreleasedObjects();

private:
    void AppendToLogFile(const std::string& line) const;

    mutable std::mutex mutex_;
    std::wstring logFile_;
    std::vector<std::string> calls_;
    std::map<std::string, Injection> injections_;
    std::set<std::wstring> tasks_;
    std::vector<Registration> registrations_;
    std::vector<std::unique_ptr<FakeObject>> objects_;
};

}  // namespace fake_task_scheduler
