#pragma once
#include <windows.h>
#include <oleauto.h>

// A move-only owner of one Win32 resource: it releases what it holds when it
// goes out of scope, so every path out of a function releases it.
template <typename T, typename Traits>
class UniqueResource {
public:
    UniqueResource() = default;
    explicit UniqueResource(T value) : value_(value) {}
    ~UniqueResource() { reset(); }

    UniqueResource(const UniqueResource&) = delete;
    UniqueResource& operator=(const UniqueResource&) = delete;
    UniqueResource(UniqueResource&& other) noexcept : value_(other.release()) {}
    UniqueResource& operator=(UniqueResource&& other) noexcept
    {
        if (this != &other)
            reset(other.release());
        return *this;
    }

    T get() const { return value_; }
    bool valid() const { return Traits::IsValid(value_); }
    explicit operator bool() const { return valid(); }

    // For functions that hand the resource back through a pointer.
    T* put()
    {
        reset();
        return &value_;
    }
    T release()
    {
        T value = value_;
        value_ = Traits::Invalid();
        return value;
    }
    void reset(T value = Traits::Invalid())
    {
        if (Traits::IsValid(value_))
            Traits::Close(value_);
        value_ = value;
    }

private:
    T value_ = Traits::Invalid();
};

struct HandleTraits {
    static HANDLE Invalid() { return nullptr; }
    static bool IsValid(HANDLE h) { return h != nullptr && h != INVALID_HANDLE_VALUE; }
    static void Close(HANDLE h) { CloseHandle(h); }
};
using UniqueHandle = UniqueResource<HANDLE, HandleTraits>;

struct FindHandleTraits {
    static HANDLE Invalid() { return INVALID_HANDLE_VALUE; }
    static bool IsValid(HANDLE h) { return h != nullptr && h != INVALID_HANDLE_VALUE; }
    static void Close(HANDLE h) { FindClose(h); }
};
using UniqueFindHandle = UniqueResource<HANDLE, FindHandleTraits>;

struct RegKeyTraits {
    static HKEY Invalid() { return nullptr; }
    static bool IsValid(HKEY h) { return h != nullptr; }
    static void Close(HKEY h) { RegCloseKey(h); }
};
using UniqueHKey = UniqueResource<HKEY, RegKeyTraits>;

struct SidTraits {
    static PSID Invalid() { return nullptr; }
    static bool IsValid(PSID p) { return p != nullptr; }
    static void Close(PSID p) { FreeSid(p); }
};
// A SID built with AllocateAndInitializeSid.
using UniqueSid = UniqueResource<PSID, SidTraits>;

struct BstrTraits {
    static BSTR Invalid() { return nullptr; }
    static bool IsValid(BSTR b) { return b != nullptr; }
    static void Close(BSTR b) { SysFreeString(b); }
};
using UniqueBstr = UniqueResource<BSTR, BstrTraits>;

struct ProcessHeapTraits {
    static void* Invalid() { return nullptr; }
    static bool IsValid(void* p) { return p != nullptr; }
    static void Close(void* p) { HeapFree(GetProcessHeap(), 0, p); }
};
// Memory from HeapAlloc on the process heap.
using UniqueHeapMemory = UniqueResource<void*, ProcessHeapTraits>;

struct LocalMemoryTraits {
    static HLOCAL Invalid() { return nullptr; }
    static bool IsValid(HLOCAL p) { return p != nullptr; }
    static void Close(HLOCAL p) { LocalFree(p); }
};
// Memory that a call hands back to be freed with LocalFree
// (CommandLineToArgvW, the security descriptor conversions).
using UniqueLocalMemory = UniqueResource<HLOCAL, LocalMemoryTraits>;

struct ModuleTraits {
    static HMODULE Invalid() { return nullptr; }
    static bool IsValid(HMODULE h) { return h != nullptr; }
    static void Close(HMODULE h) { FreeLibrary(h); }
};
// A module loaded with LoadLibrary(Ex).
using UniqueModule = UniqueResource<HMODULE, ModuleTraits>;
