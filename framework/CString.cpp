/*
 * Implements CString over one process-heap block: Reserve grows it, Assign copies into it, and
 * GetBuffer with ReleaseBuffer let callers write into it directly. data_ stays null until the
 * first nonempty assignment or reservation, so every reader must handle null; length_ and
 * capacity_ count characters, with capacity_ + 1 allocated for the terminator. A failed allocation
 * leaves the string empty instead of throwing.
 */
#include "CString.h"

namespace {
// A null text counts as empty, so it assigns nothing.
int TextLength(PCWSTR text) { return text ? lstrlenW(text) : 0; }
}  // namespace

CString::CString(PCWSTR text) { Assign(text, TextLength(text)); }
CString::CString(const CString& other) { Assign(other.data_, other.length_); }
// The source is left null and empty, so its destructor frees nothing.
CString::CString(CString&& other) noexcept : data_(other.data_), length_(other.length_), capacity_(other.capacity_)
{
    other.data_ = nullptr;
    other.length_ = other.capacity_ = 0;
}

CString::~CString()
{
    if (data_)
        HeapFree(GetProcessHeap(), 0, data_);
}

CString& CString::operator=(PCWSTR text)
{
    if (text >= data_ && data_ && text <= data_ + length_) {
        // Assigning a piece of ourselves: copy it first.
        CString copy(text);
        // The move frees our old block only once copy holds its own text.
        return *this = static_cast<CString&&>(copy);
    }
    Assign(text, TextLength(text));
    return *this;
}

CString& CString::operator=(const CString& other)
{
    // Assigning a string to itself is skipped, since copying its buffer onto itself changes
    // nothing.
    if (this != &other)
        Assign(other.data_, other.length_);
    return *this;
}

CString& CString::operator=(CString&& other) noexcept
{
    if (this != &other) {
        // Our block is freed before we take the other's, which is then left null and empty.
        if (data_)
            HeapFree(GetProcessHeap(), 0, data_);
        data_ = other.data_;
        length_ = other.length_;
        capacity_ = other.capacity_;
        other.data_ = nullptr;
        other.length_ = other.capacity_ = 0;
    }
    return *this;
}

void CString::Empty()
{
    // The block and capacity are kept for reuse; with no block there is nothing to terminate, and
    // the conversion gives "" instead.
    length_ = 0;
    if (data_)
        data_[0] = L'\0';
}

bool CString::Reserve(int capacity)
{
    if (capacity < 0)
        return false;
    // A null block with capacity 0 still allocates, so Reserve(0) yields a terminated block of one
    // character.
    if (capacity <= capacity_ && data_)
        return true;
    // One extra character holds the terminator: Reserve(5) asks for 12 bytes.
    SIZE_T bytes = (static_cast<SIZE_T>(capacity) + 1) * sizeof(wchar_t);
    // HeapReAlloc keeps the contents and, when it fails, leaves the old block in place, so data_
    // is untouched when grown is null.
    PWSTR grown = static_cast<PWSTR>(data_ ? HeapReAlloc(GetProcessHeap(), 0, data_, bytes)
                                           : HeapAlloc(GetProcessHeap(), 0, bytes));
    if (!grown)
        return false;
    // A new block starts as an empty text, so anything read before the caller writes is "".
    if (!data_)
        grown[0] = L'\0';
    data_ = grown;
    capacity_ = capacity;
    return true;
}

void CString::Assign(PCWSTR text, int length)
{
    // An empty text never allocates; an existing block is kept.
    if (length == 0) {
        Empty();
        return;
    }
    // When growing fails the old block stays, but the string is emptied.
    if (!Reserve(length)) {
        Empty();
        return;
    }
    CopyMemory(data_, text, static_cast<SIZE_T>(length) * sizeof(wchar_t));
    data_[length] = L'\0';
    length_ = length;
}

PWSTR CString::GetBuffer(int minLength)
{
    // The buffer never shrinks below the current length, so the text stays in it: GetBuffer(0) on
    // "abc" reserves 3.
    if (!Reserve(minLength > length_ ? minLength : length_))
        return nullptr;
    return data_;
}

void CString::ReleaseBuffer(int newLength)
{
    if (!data_) {
        length_ = 0;
        return;
    }
    // A negative length means scanning for the caller's null, bounded by capacity_ so that an
    // unterminated buffer stops at its end.
    if (newLength < 0) {
        newLength = 0;
        while (newLength < capacity_ && data_[newLength] != L'\0')
            ++newLength;
    } else if (newLength > capacity_) {
        // A longer length is clamped; index capacity_ is the terminator slot, which is always
        // allocated.
        newLength = capacity_;
    }
    data_[newLength] = L'\0';
    length_ = newLength;
}

int CString::ReverseFind(wchar_t ch) const
{
    // The search runs from the end; with length_ 0 the loop never touches a null data_.
    for (int i = length_ - 1; i >= 0; --i)
        if (data_[i] == ch)
            return i;
    return -1;
}

void CString::Truncate(int newLength)
{
    // Lengths outside 0 to length_ - 1 leave the string as it is.
    if (newLength >= 0 && newLength < length_) {
        data_[newLength] = L'\0';
        length_ = newLength;
    }
}

CString CString::Left(int count) const
{
    CString result;
    // A count beyond the length is clamped; zero or a negative count gives an empty string.
    if (count > length_)
        count = length_;
    if (count > 0)
        result.Assign(data_, count);
    return result;
}

// A null b compares as empty, and a CString with no block converts to "", so two empty strings
// match.
bool operator==(const CString& a, PCWSTR b) { return lstrcmpW(a, b ? b : L"") == 0; }
