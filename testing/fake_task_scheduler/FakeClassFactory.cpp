#include "FakeClassFactory.h"

#include "FakeObjects.h"

namespace fake_task_scheduler {

const CLSID kClsidTaskScheduler = {0x0f87369f, 0xa4e5, 0x4cfc, {0xbd, 0x3e, 0x73, 0xe6, 0x15, 0x45, 0x72, 0xdd}};

namespace {

class FakeTaskSchedulerFactory : public IClassFactory {
public:
    explicit FakeTaskSchedulerFactory(CallRecorder& recorder) : recorder_(recorder) {}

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
    virtual ~FakeTaskSchedulerFactory() = default;

    CallRecorder& recorder_;
    LONG references_ = 1;
};

}  // namespace

IClassFactory* NewFakeTaskSchedulerFactory(CallRecorder& recorder)
{
    return new FakeTaskSchedulerFactory(recorder);
}

ScopedFakeTaskSchedulerClass::ScopedFakeTaskSchedulerClass(CallRecorder& recorder)
{
    IClassFactory* factory = NewFakeTaskSchedulerFactory(recorder);
    result_ = CoRegisterClassObject(kClsidTaskScheduler, factory, CLSCTX_INPROC_SERVER, REGCLS_MULTIPLEUSE, &cookie_);
    factory->Release();  // COM holds its own reference while registered
}

ScopedFakeTaskSchedulerClass::~ScopedFakeTaskSchedulerClass()
{
    if (SUCCEEDED(result_))
        CoRevokeClassObject(cookie_);
}

}  // namespace fake_task_scheduler
