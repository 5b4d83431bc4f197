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
