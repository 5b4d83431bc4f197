// The task definition and the objects reached from it.
#include "FakeObjects.h"

namespace fake_task_scheduler {

namespace {

// Copies each property under the prefix plus its own name and overwrites any key already there;
// with prefix "Settings.", a kept "Hidden" becomes "Settings.Hidden".
void AddWithPrefix(std::map<std::string, std::string>& all, const std::string& prefix,
                   const std::map<std::string, std::string>& properties)
{
    for (const auto& property : properties)
        all[prefix + property.first] = property.second;
}

// The object that a get_ call hands out: made on first use, the same one
// afterwards, as a real definition keeps its parts.
template <typename T>
T* PartOf(CallRecorder& recorder, std::mutex& mutex, T*& part)
{
    // The definition's mutex is held across both the null check and the Make, so two threads
    // asking at once get one part and not two; PartOf itself adds no reference, HandOut adds the
    // one handed out.
    std::lock_guard<std::mutex> lock(mutex);
    if (!part)
        part = recorder.Make<T>();
    return part;
}

}  // namespace

std::map<std::string, std::string> FakeTaskDefinition::AllProperties() const
{
    // Holding the definition's mutex keeps the part pointers fixed during the walk. The parts'
    // Properties, Triggers and Actions take their own mutexes, and the definition's own Properties
    // uses FakeObject's mutex, not this one, so no mutex is taken twice. A part never fetched is
    // null and adds nothing.
    std::lock_guard<std::mutex> lock(mutex_);
    std::map<std::string, std::string> all;
    AddWithPrefix(all, "", Properties());
    if (registrationInfo_)
        AddWithPrefix(all, "RegistrationInfo.", registrationInfo_->Properties());
    if (triggers_) {
        std::vector<FakeTrigger*> triggers = triggers_->Triggers();
        for (size_t i = 0; i < triggers.size(); ++i) {
            // The index is the place in Create order: the second trigger made gives
            // "Triggers[1].Type", "Triggers[1].Id"... Type is written as the decimal number passed
            // to Create, so type 2 gives "2".
            std::string prefix = "Triggers[" + std::to_string(i) + "].";
            all[prefix + "Type"] = std::to_string(static_cast<long>(triggers[i]->Type()));
            AddWithPrefix(all, prefix, triggers[i]->Properties());
        }
    }
    if (principal_)
        AddWithPrefix(all, "Principal.", principal_->Properties());
    if (settings_) {
        AddWithPrefix(all, "Settings.", settings_->Properties());
        // Idle settings appear only once get_IdleSettings has handed them out from this settings
        // object.
        if (FakeIdleSettings* idle = settings_->IdleSettings())
            AddWithPrefix(all, "Settings.IdleSettings.", idle->Properties());
    }
    if (actions_) {
        std::vector<FakeExecAction*> actions = actions_->Actions();
        for (size_t i = 0; i < actions.size(); ++i) {
            std::string prefix = "Actions[" + std::to_string(i) + "].";
            all[prefix + "Type"] = std::to_string(static_cast<long>(actions[i]->Type()));
            AddWithPrefix(all, prefix, actions[i]->Properties());
        }
    }
    return all;
}

HRESULT FakeTaskDefinition::get_RegistrationInfo(IRegistrationInfo** info)
{
    Outcome outcome = Call("ITaskDefinition::get_RegistrationInfo", "");
    // The part is made only when the outcome hands back. An injected failure with no hand-back
    // leaves the pointer null, so the part and its properties stay out of AllProperties until a
    // later call succeeds. Every get_ below works this way.
    return HandOut<IRegistrationInfo>(outcome, outcome.handsBack ? PartOf(recorder_, mutex_, registrationInfo_) : nullptr,
                                      info);
}

HRESULT FakeTaskDefinition::get_Triggers(ITriggerCollection** triggers)
{
    Outcome outcome = Call("ITaskDefinition::get_Triggers", "");
    return HandOut<ITriggerCollection>(outcome, outcome.handsBack ? PartOf(recorder_, mutex_, triggers_) : nullptr,
                                       triggers);
}

HRESULT FakeTaskDefinition::get_Settings(ITaskSettings** settings)
{
    Outcome outcome = Call("ITaskDefinition::get_Settings", "");
    return HandOut<ITaskSettings>(outcome, outcome.handsBack ? PartOf(recorder_, mutex_, settings_) : nullptr, settings);
}

HRESULT FakeTaskDefinition::get_Principal(IPrincipal** principal)
{
    Outcome outcome = Call("ITaskDefinition::get_Principal", "");
    return HandOut<IPrincipal>(outcome, outcome.handsBack ? PartOf(recorder_, mutex_, principal_) : nullptr, principal);
}

HRESULT FakeTaskDefinition::get_Actions(IActionCollection** actions)
{
    Outcome outcome = Call("ITaskDefinition::get_Actions", "");
    return HandOut<IActionCollection>(outcome, outcome.handsBack ? PartOf(recorder_, mutex_, actions_) : nullptr,
                                      actions);
}

FakeIdleSettings* FakeTaskSettings::IdleSettings() const
{
    std::lock_guard<std::mutex> lock(mutex_);
    return idleSettings_;
}

HRESULT FakeTaskSettings::get_IdleSettings(IIdleSettings** settings)
{
    Outcome outcome = Call("ITaskSettings::get_IdleSettings", "");
    return HandOut<IIdleSettings>(outcome, outcome.handsBack ? PartOf(recorder_, mutex_, idleSettings_) : nullptr,
                                  settings);
}

HRESULT FakeTrigger::get_Type(TASK_TRIGGER_TYPE2* type)
{
    Outcome outcome = Call("ITrigger::get_Type", "");
    // An injected failure leaves *type untouched; the value always comes from Create, never from a
    // put_.
    if (type && SUCCEEDED(outcome.result))
        *type = type_;
    return outcome.result;
}

std::vector<FakeTrigger*> FakeTriggerCollection::Triggers() const
{
    std::lock_guard<std::mutex> lock(mutex_);
    // A copy is returned so the caller walks it without holding the lock.
    return triggers_;
}

HRESULT FakeTriggerCollection::get_Item(LONG, ITrigger**)
{
    return NotImplemented("ITriggerCollection::get_Item");
}

HRESULT FakeTriggerCollection::Create(TASK_TRIGGER_TYPE2 type, ITrigger** trigger)
{
    // Logged with the type number as its argument, e.g. "ITriggerCollection::Create(2)".
    Outcome outcome = Call("ITriggerCollection::Create", std::to_string(static_cast<long>(type)));
    FakeTrigger* made = nullptr;
    // The trigger is added whenever the outcome hands back, which under an injected
    // HandBack::Always includes a failing result; it then still counts in the Triggers[i]
    // numbering. Make runs outside the lock and only the push is guarded.
    if (outcome.handsBack) {
        made = recorder_.Make<FakeTrigger>(type);
        std::lock_guard<std::mutex> lock(mutex_);
        triggers_.push_back(made);
    }
    return HandOut<ITrigger>(outcome, made, trigger);
}

HRESULT FakeTriggerCollection::Remove(VARIANT)
{
    return NotImplemented("ITriggerCollection::Remove");
}

HRESULT FakeTriggerCollection::Clear()
{
    return NotImplemented("ITriggerCollection::Clear");
}

std::vector<FakeExecAction*> FakeActionCollection::Actions() const
{
    std::lock_guard<std::mutex> lock(mutex_);
    return actions_;
}

HRESULT FakeActionCollection::get_Item(LONG, IAction**)
{
    return NotImplemented("IActionCollection::get_Item");
}

HRESULT FakeActionCollection::Create(TASK_ACTION_TYPE type, IAction** action)
{
    Outcome outcome = Call("IActionCollection::Create", std::to_string(static_cast<long>(type)));
    FakeExecAction* made = nullptr;
    if (outcome.handsBack) {
        made = recorder_.Make<FakeExecAction>(type);
        std::lock_guard<std::mutex> lock(mutex_);
        actions_.push_back(made);
    }
    return HandOut<IAction>(outcome, made, action);
}

HRESULT FakeActionCollection::Remove(VARIANT)
{
    return NotImplemented("IActionCollection::Remove");
}

HRESULT FakeActionCollection::Clear()
{
    return NotImplemented("IActionCollection::Clear");
}

HRESULT FakeExecAction::QueryInterface(REFIID iid, void** out)
{
    // Only an IExecAction query is logged and open to injection; IUnknown, IDispatch and IAction
    // go through FakeDispatch without a log line.
    if (iid != __uuidof(IExecAction))
        return FakeDispatch::QueryInterface(iid, out);
    Outcome outcome = Call("IAction::QueryInterface", "IExecAction");
    // this converts to IExecAction* because the class derives from it; whether it is handed back
    // follows the outcome, as for any get_.
    return HandOut<IExecAction>(outcome, this, reinterpret_cast<IExecAction**>(out));
}

HRESULT FakeExecAction::get_Type(TASK_ACTION_TYPE* type)
{
    Outcome outcome = Call("IAction::get_Type", "");
    if (type && SUCCEEDED(outcome.result))
        *type = type_;
    return outcome.result;
}

}  // namespace fake_task_scheduler
