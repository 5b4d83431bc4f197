#pragma once
#include "LogonStartPlatform.h"
#include "UniqueResource.h"

// Arguments of one Task Scheduler call. Each is made just before its call
// and freed right after it; a null string or a false SetString means that
// memory ran out (E_OUTOFMEMORY).

inline UniqueBstr MakeTaskString(const wchar_t* text)
{
    return UniqueBstr(g_logonStartPlatform.SysAllocString(text));
}

// A VARIANT argument, VT_EMPTY until a string is put in it; reset() clears it.
class ScopedVariant {
public:
    ScopedVariant() { VariantInit(&value_); }
    ~ScopedVariant() { reset(); }
    ScopedVariant(const ScopedVariant&) = delete;
    ScopedVariant& operator=(const ScopedVariant&) = delete;

    const VARIANT& get() const { return value_; }

    bool SetString(const wchar_t* text)
    {
        reset();
        BSTR string = g_logonStartPlatform.SysAllocString(text);
        if (!string)
            return false;
        V_VT(&value_) = VT_BSTR;
        V_BSTR(&value_) = string;
        return true;
    }

    void reset() { VariantClear(&value_); }

private:
    VARIANT value_;
};
