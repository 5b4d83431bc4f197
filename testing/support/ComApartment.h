#pragma once
#include <objbase.h>

namespace testing_support {

// COM on the calling thread for the object's life, in the apartment asked
// for: CoInitializeEx when it is made, and the CoUninitialize that a success
// (S_FALSE included) owes when it goes. Declared before the COM objects of
// its scope, it goes after them.
class ComApartment {
public:
    explicit ComApartment(DWORD model) : result_(CoInitializeEx(nullptr, model)) {}
    ~ComApartment()
    {
        if (SUCCEEDED(result_))
            CoUninitialize();
    }
    ComApartment(const ComApartment&) = delete;
    ComApartment& operator=(const ComApartment&) = delete;

    // What CoInitializeEx returned.
    HRESULT result() const { return result_; }

private:
    HRESULT result_;
};

}  // namespace testing_support
