#pragma once
#include <windows.h>

// Points this program's own import of functionName from dllName (the slot
// of its import address table that the code linked into it calls through)
// at replacement while the object lives. Lets a test make a platform call
// fail that Wine never fails by itself.
class ImportPatch {
public:
    ImportPatch(const char* dllName, const char* functionName, void* replacement);
    ~ImportPatch();
    ImportPatch(const ImportPatch&) = delete;
    ImportPatch& operator=(const ImportPatch&) = delete;

    bool Applied() const { return slot_ != nullptr; }
    void* Original() const { return original_; }

private:
    void** slot_ = nullptr;
    void* original_ = nullptr;
};

// While it lives, HeapAlloc and HeapReAlloc (where this program imports it),
// as this program's own code calls them, find no memory on the thread that
// made it; other threads get theirs.
class NoHeapMemory {
public:
    NoHeapMemory();
    ~NoHeapMemory();
    NoHeapMemory(const NoHeapMemory&) = delete;
    NoHeapMemory& operator=(const NoHeapMemory&) = delete;

    bool Applied() const { return alloc_.Applied(); }

private:
    ImportPatch alloc_;
    ImportPatch reAlloc_;
};
