/*
 * Keeps the shared state of a fake Task Scheduler behind a single mutex: the call log, the
 * injected results, the task names, the registrations and the objects handed out. It also converts
 * injections to and from the text form held in FAKE_TASK_SCHEDULER_FAIL. Record appends each line
 * in memory and, when a log file was given, to that file. The queries over objects take a snapshot
 * of pointers under the lock and then read the objects outside it.
 */
#include "CallRecorder.h"

#include "CallText.h"
#include "FakeObjects.h"
#include "TextFiles.h"

#include <cstdlib>

namespace fake_task_scheduler {

// For example, {"ITaskFolder::DeleteTask", 0x80070005, Always} gives
// "ITaskFolder::DeleteTask=0x80070005,object"; OnSuccess adds no suffix, so ParseInjections reads
// it back as the default.
std::string FormatInjections(const std::vector<Injection>& injections)
{
    std::string text;
    for (const Injection& injection : injections) {
        if (!text.empty())
            text += ';';
        text += injection.method + "=" + HresultText(injection.result);
        if (injection.handBack == HandBack::Always)
            text += ",object";
        else if (injection.handBack == HandBack::Never)
            text += ",no-object";
    }
    return text;
}

std::vector<Injection> ParseInjections(const std::string& text)
{
    std::vector<Injection> injections;
    size_t start = 0;
    while (start < text.size()) {
        size_t end = text.find(';', start);
        if (end == std::string::npos)
            end = text.size();
        std::string entry = text.substr(start, end - start);
        start = end + 1;
        size_t equals = entry.find('=');
        // An entry without '=' is skipped, and so is an empty one between two ';'.
        if (equals == std::string::npos)
            continue;
        Injection injection;
        injection.method = entry.substr(0, equals);
        std::string value = entry.substr(equals + 1);
        size_t comma = value.find(',');
        // An unknown suffix is still cut off, and the entry keeps HandBack::OnSuccess.
        if (comma != std::string::npos) {
            std::string handBack = value.substr(comma + 1);
            if (handBack == "object")
                injection.handBack = HandBack::Always;
            else if (handBack == "no-object")
                injection.handBack = HandBack::Never;
            value.resize(comma);
        }
        // Base 0 accepts "0x80070005", "0" and "1" alike, in C notation; text that is not a number
        // gives 0, which is S_OK.
        injection.result = static_cast<HRESULT>(strtoul(value.c_str(), nullptr, 0));
        injections.push_back(injection);
    }
    return injections;
}

CallRecorder::CallRecorder(std::wstring logFile) : logFile_(std::move(logFile)) {}

CallRecorder::~CallRecorder() = default;

void CallRecorder::Record(const std::string& line)
{
    std::lock_guard<std::mutex> lock(mutex_);
    calls_.push_back(line);
    // The file is written while the lock is held, so the lines in the file keep the order of
    // calls_ within one process.
    AppendToLogFile(line);
}

void CallRecorder::AppendToLogFile(const std::string& line) const
{
    if (logFile_.empty())
        return;
    // Opened for each line and closed again, so that every line is on disk at
    // once and several processes can append to the same file.
    std::string text = line + "\n";
    // Up to 50 tries, 10 ms apart, wait out another process holding the file; after that, the line
    // stays only in calls_.
    for (int attempt = 0; attempt < 50; ++attempt) {
        if (testing_files::AppendTextFile(logFile_, text))
            return;
        Sleep(10);
    }
}

std::vector<std::string> CallRecorder::Calls() const
{
    std::lock_guard<std::mutex> lock(mutex_);
    return calls_;
}

void CallRecorder::Inject(const Injection& injection)
{
    std::lock_guard<std::mutex> lock(mutex_);
    // Keyed by method name, so only the most recent injection per method counts.
    injections_[injection.method] = injection;
}

void CallRecorder::Inject(const std::string& method, HRESULT result, HandBack handBack)
{
    Inject(Injection{method, result, handBack});
}

std::optional<Injection> CallRecorder::InjectionFor(const std::string& method) const
{
    std::lock_guard<std::mutex> lock(mutex_);
    auto found = injections_.find(method);
    if (found == injections_.end())
        return std::nullopt;
    // Returns a copy, so the caller keeps its value after a later Inject.
    return found->second;
}

void CallRecorder::AddTask(const std::wstring& name)
{
    std::lock_guard<std::mutex> lock(mutex_);
    tasks_.insert(name);
}

bool CallRecorder::HasTask(const std::wstring& name) const
{
    std::lock_guard<std::mutex> lock(mutex_);
    return tasks_.count(name) != 0;
}

bool CallRecorder::RemoveTask(const std::wstring& name)
{
    std::lock_guard<std::mutex> lock(mutex_);
    // The result tells whether the task existed, which a caller can map to the missing-task error.
    return tasks_.erase(name) != 0;
}

void CallRecorder::AddRegistration(const Registration& registration)
{
    std::lock_guard<std::mutex> lock(mutex_);
    registrations_.push_back(registration);
}

std::vector<Registration> CallRecorder::Registrations() const
{
    std::lock_guard<std::mutex> lock(mutex_);
    return registrations_;
}

std::vector<const FakeObject*> CallRecorder::Objects() const
{
    std::lock_guard<std::mutex> lock(mutex_);
    std::vector<const FakeObject*> objects;
    // The raw pointers stay valid after the lock is released, because objects_ is only appended to
    // while the recorder lives.
    for (const auto& object : objects_)
        objects.push_back(object.get());
    return objects;
}

std::vector<FakeTaskDefinition*> CallRecorder::Definitions() const
{
    std::lock_guard<std::mutex> lock(mutex_);
    std::vector<FakeTaskDefinition*> definitions;
    for (const auto& object : objects_)
        if (auto* definition = dynamic_cast<FakeTaskDefinition*>(object.get()))
            definitions.push_back(definition);
    return definitions;
}

bool CallRecorder::IsOurDefinition(const void* definition) const
{
    for (FakeTaskDefinition* ours : Definitions())
        if (static_cast<const void*>(static_cast<ITaskDefinition*>(ours)) == definition)
            return true;
    return false;
}

std::vector<std::string> CallRecorder::UnreleasedObjects() const
{
    std::vector<std::string> unreleased;
    // Iterates over the snapshot from Objects, so the lock is not held while each object's count
    // is read.
    for (const FakeObject* object : Objects())
        if (object->References() != 0)
            unreleased.push_back(object->Name() + " (" + std::to_string(object->References()) + " references)");
    return unreleased;
}

void CallRecorder::RecordUnreleasedObjects()
{
    for (const FakeObject* object : Objects())
        if (object->References() != 0)
            Record(object->Name() + " not released (" + std::to_string(object->References()) + " references)");
}

}  // namespace fake_task_scheduler
