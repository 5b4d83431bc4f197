#include "FakeClassFactory.h"

#include "ComPtr.h"
#include "FakeObjects.h"
#include "TaskSchedulerIds.h"

namespace fake_task_scheduler {

namespace {

class FakeTaskSchedulerFactory : public IClassFactory {
public:
    // The factory lives from the reference handed out to the last Release;
    // when none can be handed out, it goes at once.
    static HRESULT Create(CallRecorder& recorder, REFIID iid, void** out)
    {
        auto* factory = new FakeTaskSchedulerFactory(recorder);
        const HRESULT hr = factory->QueryInterface(iid, out);
        if (FAILED(hr))
            delete factory;
        return hr;
    }

    HRESULT STDMETHODCALLTYPE QueryInterface(REFIID iid, void** out) override
    {
        if (!out)
            return E_POINTER;
        *out = nullptr;
        if (iid != __uuidof(IUnknown) && iid != __uuidof(IClassFactory))
            return E_NOINTERFACE;
        *out = static_cast<IClassFactory*>(this);
        AddRef();
        return S_OK;
    }
    ULONG STDMETHODCALLTYPE AddRef() override { return static_cast<ULONG>(InterlockedIncrement(&references_)); }
    ULONG STDMETHODCALLTYPE Release() override
    {
        LONG left = InterlockedDecrement(&references_);
        if (left == 0)
            delete this;
        return static_cast<ULONG>(left);
    }

    // Not logged, so that a log starts with the first call on the service;
    // "IClassFactory::CreateInstance" can still be made to fail.
    HRESULT STDMETHODCALLTYPE CreateInstance(IUnknown* outer, REFIID iid, void** out) override
    {
        if (!out)
            return E_POINTER;
        *out = nullptr;
        if (auto injection = recorder_.InjectionFor("IClassFactory::CreateInstance"))
            if (FAILED(injection->result))
                return injection->result;
        if (outer)
            return CLASS_E_NOAGGREGATION;
        FakeTaskService* service = recorder_.Make<FakeTaskService>();
        return service->QueryInterface(iid, out);
    }
    HRESULT STDMETHODCALLTYPE LockServer(BOOL) override { return S_OK; }

private:
    explicit FakeTaskSchedulerFactory(CallRecorder& recorder) : recorder_(recorder) {}
    virtual ~FakeTaskSchedulerFactory() = default;

    CallRecorder& recorder_;
    LONG references_ = 0;
};

}  // namespace

HRESULT CreateFakeTaskSchedulerFactory(CallRecorder& recorder, REFIID iid, void** out)
{
    return FakeTaskSchedulerFactory::Create(recorder, iid, out);
}

ScopedFakeTaskSchedulerClass::ScopedFakeTaskSchedulerClass(CallRecorder& recorder)
{
    // COM holds a reference of its own while the class is registered.
    ComPtr<IClassFactory> factory;
    result_ = CreateFakeTaskSchedulerFactory(recorder, __uuidof(IClassFactory), factory.put_void());
    if (SUCCEEDED(result_))
        result_ = CoRegisterClassObject(task_scheduler::kClsidTaskScheduler, factory.get(), CLSCTX_INPROC_SERVER,
                                        REGCLS_MULTIPLEUSE, &cookie_);
}

ScopedFakeTaskSchedulerClass::~ScopedFakeTaskSchedulerClass()
{
    if (SUCCEEDED(result_))
        CoRevokeClassObject(cookie_);
}

}  // namespace fake_task_scheduler
