#pragma once
#include "CallRecorder.h"
#include "CallText.h"

#include <taskschd.h>

#include <atomic>
#include <map>
#include <mutex>
#include <string>

namespace fake_task_scheduler {

// What every fake object shares: its reference count, the property values
// put on it, and the way a call is logged and answered.
class FakeObject {
public:
    FakeObject(CallRecorder& recorder, std::string name) : recorder_(recorder), name_(std::move(name)) {}
    virtual ~FakeObject() = default;
    FakeObject(const FakeObject&) = delete;
    FakeObject& operator=(const FakeObject&) = delete;

    // The interface the object is known by: "ITaskFolder", "IExecAction"...
    const std::string& Name() const { return name_; }
    // References held by the code under test (0 once it released them all).
    LONG References() const { return references_; }

    // Values put through put_<Name>, as the log writes them; the key is <Name>.
    std::map<std::string, std::string> Properties() const;

protected:
    ULONG AddReference();
    ULONG ReleaseReference();

    // The answer to one call: the injected result for the method if there is
    // one, else `natural`; and whether an object is handed back.
    struct Outcome {
        HRESULT result;
        bool handsBack;
    };
    // Logs "<method>(<arguments>)" and answers it.
    Outcome Call(const std::string& method, const std::string& arguments, HRESULT natural = S_OK);
    // A put_<property> call: logged, and the value kept when it succeeds.
    HRESULT Put(const std::string& method, const std::string& property, const std::string& value);
    // A method the module never calls: logged, E_NOTIMPL.
    HRESULT NotImplemented(const std::string& method);

    template <typename I>
    static HRESULT HandOut(const Outcome& outcome, I* object, I** out)
    {
        if (!out)
            return E_POINTER;
        *out = nullptr;
        if (outcome.handsBack && object) {
            object->AddRef();
            *out = object;
        }
        return outcome.result;
    }

    CallRecorder& recorder_;

private:
    std::string name_;
    std::atomic<LONG> references_{0};
    mutable std::mutex mutex_;
    std::map<std::string, std::string> properties_;
};

// IUnknown and IDispatch for a fake of Interface (IDispatch is not needed:
// E_NOTIMPL). QueryInterface answers IUnknown, IDispatch, Interface and
// whatever Supports() adds.
template <typename Interface>
class FakeDispatch : public Interface, public FakeObject {
public:
    using FakeObject::FakeObject;

    HRESULT STDMETHODCALLTYPE QueryInterface(REFIID iid, void** out) override
    {
        if (!out)
            return E_POINTER;
        *out = nullptr;
        if (iid == __uuidof(IUnknown) || iid == __uuidof(IDispatch) || iid == __uuidof(Interface) || Supports(iid)) {
            *out = static_cast<Interface*>(this);
            AddRef();
            return S_OK;
        }
        return E_NOINTERFACE;
    }
    ULONG STDMETHODCALLTYPE AddRef() override { return AddReference(); }
    ULONG STDMETHODCALLTYPE Release() override { return ReleaseReference(); }

    HRESULT STDMETHODCALLTYPE GetTypeInfoCount(UINT*) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE GetTypeInfo(UINT, LCID, ITypeInfo**) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE GetIDsOfNames(REFIID, LPOLESTR*, UINT, LCID, DISPID*) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE Invoke(DISPID, REFIID, LCID, WORD, DISPPARAMS*, VARIANT*, EXCEPINFO*, UINT*) override
    {
        return E_NOTIMPL;
    }

protected:
    virtual bool Supports(REFIID) const { return false; }
};

}  // namespace fake_task_scheduler

// Property methods that only log and keep what they are given.
#define FAKE_PUT_STRING(Interface, Name) \
    HRESULT STDMETHODCALLTYPE put_##Name(BSTR value) override { return Put(#Interface "::put_" #Name, #Name, Quoted(value)); }
#define FAKE_PUT_BOOL(Interface, Name) \
    HRESULT STDMETHODCALLTYPE put_##Name(VARIANT_BOOL value) override \
    { \
        return Put(#Interface "::put_" #Name, #Name, BoolText(value)); \
    }
#define FAKE_PUT_NUMBER(Interface, Name, Type) \
    HRESULT STDMETHODCALLTYPE put_##Name(Type value) override \
    { \
        return Put(#Interface "::put_" #Name, #Name, std::to_string(static_cast<long>(value))); \
    }
#define FAKE_PUT_VARIANT(Interface, Name) \
    HRESULT STDMETHODCALLTYPE put_##Name(VARIANT value) override \
    { \
        return Put(#Interface "::put_" #Name, #Name, VariantText(value)); \
    }
#define FAKE_PUT_NOT_IMPLEMENTED(Interface, Name, Type) \
    HRESULT STDMETHODCALLTYPE put_##Name(Type) override { return NotImplemented(#Interface "::put_" #Name); }
#define FAKE_GET_NOT_IMPLEMENTED(Interface, Name, Type) \
    HRESULT STDMETHODCALLTYPE get_##Name(Type*) override { return NotImplemented(#Interface "::get_" #Name); }
