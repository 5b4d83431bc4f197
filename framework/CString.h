#pragma once
#include <windows.h>

// A small wide-character string with value semantics, in the manner of the
// application framework's string class. Memory comes from the process heap;
// when none can be had the string stays empty and GetBuffer returns null,
// so no failure ever throws.
class CString {
public:
    CString() = default;
    CString(PCWSTR text);
    CString(const CString& other);
    CString(CString&& other) noexcept;
    ~CString();

    CString& operator=(PCWSTR text);
    CString& operator=(const CString& other);
    CString& operator=(CString&& other) noexcept;

    int GetLength() const { return length_; }
    bool IsEmpty() const { return length_ == 0; }
    void Empty();
    operator PCWSTR() const { return data_ ? data_ : L""; }

    // Room for at least minLength characters and a terminator; the caller
    // writes into it and then calls ReleaseBuffer. Null when no memory.
    PWSTR GetBuffer(int minLength);
    // Takes the length up to the first null (newLength < 0) or newLength.
    void ReleaseBuffer(int newLength = -1);

    // Index of the last occurrence of ch, or -1.
    int ReverseFind(wchar_t ch) const;
    // Keeps the first newLength characters.
    void Truncate(int newLength);
    CString Left(int count) const;

private:
    bool Reserve(int capacity);
    void Assign(PCWSTR text, int length);

    PWSTR data_ = nullptr;
    int length_ = 0;
    int capacity_ = 0;  // characters, not counting the terminator
};

bool operator==(const CString& a, PCWSTR b);
