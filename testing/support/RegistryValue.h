#pragma once
#include <windows.h>

#include <string>
#include <vector>

// Changes one registry value for the life of the object and puts back what
// was there before (or deletes the value when there was none).
class RegistryValue {
public:
    RegistryValue(HKEY root, const wchar_t* key, const wchar_t* name) : name_(name ? name : L"")
    {
        RegCreateKeyExW(root, key, 0, nullptr, 0, KEY_QUERY_VALUE | KEY_SET_VALUE, nullptr, &key_, nullptr);
        DWORD size = 0;
        had_ = RegQueryValueExW(key_, ValueName(), nullptr, &type_, nullptr, &size) == ERROR_SUCCESS;
        if (had_) {
            data_.resize(size);
            RegQueryValueExW(key_, ValueName(), nullptr, &type_, data_.data(), &size);
        }
    }
    ~RegistryValue()
    {
        if (had_)
            RegSetValueExW(key_, ValueName(), 0, type_, data_.data(), static_cast<DWORD>(data_.size()));
        else
            RegDeleteValueW(key_, ValueName());
        RegCloseKey(key_);
    }
    RegistryValue(const RegistryValue&) = delete;
    RegistryValue& operator=(const RegistryValue&) = delete;

    void Set(DWORD type, const std::wstring& text)
    {
        RegSetValueExW(key_, ValueName(), 0, type, reinterpret_cast<const BYTE*>(text.c_str()),
                       static_cast<DWORD>((text.size() + 1) * sizeof(wchar_t)));
    }

private:
    const wchar_t* ValueName() const { return name_.empty() ? nullptr : name_.c_str(); }

    HKEY key_ = nullptr;
    std::wstring name_;  // empty: the key's default value
    bool had_ = false;
    DWORD type_ = 0;
    std::vector<BYTE> data_;
};
