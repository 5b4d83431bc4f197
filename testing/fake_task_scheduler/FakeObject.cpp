/*
 * Gives every fake its common behaviour: each call is logged first and then answered with the
 * result injected for the method, or else with its natural one. put_ values are kept in a map
 * under a mutex.
 */
#include "FakeObject.h"

namespace fake_task_scheduler {

std::map<std::string, std::string> FakeObject::Properties() const
{
    std::lock_guard<std::mutex> lock(mutex_);
    return properties_;
}

ULONG FakeObject::AddReference()
{
    return static_cast<ULONG>(++references_);
}

ULONG FakeObject::ReleaseReference()
{
    // The object is not freed at zero. Reaching zero is logged, and so is going below it; a
    // negative count is reported as 0.
    LONG left = --references_;
    if (left == 0)
        recorder_.Record(name_ + " released");
    else if (left < 0)
        recorder_.Record(name_ + " released once too often");
    return static_cast<ULONG>(left < 0 ? 0 : left);
}

FakeObject::Outcome FakeObject::Call(const std::string& method, const std::string& arguments, HRESULT natural)
{
    recorder_.Record(method + "(" + arguments + ")");
    HRESULT result = natural;
    HandBack handBack = HandBack::OnSuccess;
    if (auto injection = recorder_.InjectionFor(method)) {
        result = injection->result;
        handBack = injection->handBack;
    }
    // With an injected E_FAIL, HandBack::OnSuccess hands nothing back, while HandBack::Always
    // still hands the object back with the failure.
    bool handsBack = handBack == HandBack::Always || (handBack == HandBack::OnSuccess && SUCCEEDED(result));
    return Outcome{result, handsBack};
}

HRESULT FakeObject::Put(const std::string& method, const std::string& property, const std::string& value)
{
    Outcome outcome = Call(method, value);
    if (SUCCEEDED(outcome.result)) {
        std::lock_guard<std::mutex> lock(mutex_);
        properties_[property] = value;
    }
    return outcome.result;
}

HRESULT FakeObject::NotImplemented(const std::string& method)
{
    return Call(method, "...", E_NOTIMPL).result;
}

}  // namespace fake_task_scheduler
