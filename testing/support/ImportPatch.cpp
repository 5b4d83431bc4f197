/*
 * Redirects one entry of the running executable's import address table to a replacement function
 * while an object lives, and uses that to make heap allocation fail on one thread. FindImportSlot
 * walks the main module's PE headers to the named DLL's import descriptor, then pairs name thunks
 * with address slots. The constructor saves the slot's pointer and WriteSlot overwrites it; the
 * destructor writes the saved pointer back. NoHeapMemory makes two such patches, then stores the
 * real functions and its thread id in globals that the replacements read, so other threads still
 * reach the real HeapAlloc and HeapReAlloc.
 */
#include "ImportPatch.h"

namespace {

// The slot's page may not be writable, so it is made writable for the single pointer write and its
// previous protection is put back; if VirtualProtect fails, the slot is left untouched.
void WriteSlot(void** slot, void* value)
{
    DWORD oldProtection = 0;
    if (VirtualProtect(slot, sizeof(void*), PAGE_READWRITE, &oldProtection)) {
        *slot = value;
        VirtualProtect(slot, sizeof(void*), oldProtection, &oldProtection);
    }
}

// Searches only the main executable, not the DLLs it loads. Null when it has no import directory,
// does not import from dllName, or imports functionName only by ordinal.
void** FindImportSlot(const char* dllName, const char* functionName)
{
    BYTE* base = reinterpret_cast<BYTE*>(GetModuleHandleW(nullptr));
    auto* dos = reinterpret_cast<IMAGE_DOS_HEADER*>(base);
    auto* nt = reinterpret_cast<IMAGE_NT_HEADERS*>(base + dos->e_lfanew);
    const IMAGE_DATA_DIRECTORY& imports = nt->OptionalHeader.DataDirectory[IMAGE_DIRECTORY_ENTRY_IMPORT];
    if (imports.VirtualAddress == 0)
        return nullptr;
    for (auto* descriptor = reinterpret_cast<IMAGE_IMPORT_DESCRIPTOR*>(base + imports.VirtualAddress);
         descriptor->Name != 0; ++descriptor) {
        // DLL names are compared without regard to case, function names with it. A descriptor
        // without OriginalFirstThunk has no name table to match its slots against.
        if (lstrcmpiA(reinterpret_cast<const char*>(base + descriptor->Name), dllName) != 0 ||
            descriptor->OriginalFirstThunk == 0)
            continue;
        // The two tables run in parallel: entry i of the name table names the function whose
        // address sits at entry i of the slot table, so both advance together.
        auto* names = reinterpret_cast<IMAGE_THUNK_DATA*>(base + descriptor->OriginalFirstThunk);
        auto* slots = reinterpret_cast<IMAGE_THUNK_DATA*>(base + descriptor->FirstThunk);
        for (; names->u1.AddressOfData != 0; ++names, ++slots) {
            if (IMAGE_SNAP_BY_ORDINAL(names->u1.Ordinal))
                continue;
            auto* byName = reinterpret_cast<IMAGE_IMPORT_BY_NAME*>(base + names->u1.AddressOfData);
            if (lstrcmpA(reinterpret_cast<const char*>(byName->Name), functionName) == 0)
                return reinterpret_cast<void**>(&slots->u1.Function);
        }
    }
    return nullptr;
}

// Zero while no NoHeapMemory is in effect.
DWORD g_threadWithoutMemory = 0;
void* g_realHeapAlloc = nullptr;
void* g_realHeapReAlloc = nullptr;

LPVOID WINAPI HeapAllocOrNothing(HANDLE heap, DWORD flags, SIZE_T bytes)
{
    if (GetCurrentThreadId() == g_threadWithoutMemory)
        return nullptr;
    return reinterpret_cast<decltype(&HeapAlloc)>(g_realHeapAlloc)(heap, flags, bytes);
}

LPVOID WINAPI HeapReAllocOrNothing(HANDLE heap, DWORD flags, LPVOID memory, SIZE_T bytes)
{
    if (GetCurrentThreadId() == g_threadWithoutMemory)
        return nullptr;
    return reinterpret_cast<decltype(&HeapReAlloc)>(g_realHeapReAlloc)(heap, flags, memory, bytes);
}

}  // namespace

ImportPatch::ImportPatch(const char* dllName, const char* functionName, void* replacement)
{
    slot_ = FindImportSlot(dllName, functionName);
    if (slot_) {
        // Kept before the overwrite so the destructor can restore it; when no slot is found,
        // nothing changes and Original() stays null.
        original_ = *slot_;
        WriteSlot(slot_, replacement);
    }
}

ImportPatch::~ImportPatch()
{
    if (slot_)
        WriteSlot(slot_, original_);
}

NoHeapMemory::NoHeapMemory()
    : alloc_("KERNEL32.dll", "HeapAlloc", reinterpret_cast<void*>(&HeapAllocOrNothing)),
      reAlloc_("KERNEL32.dll", "HeapReAlloc", reinterpret_cast<void*>(&HeapReAllocOrNothing))
{
    // The replacements call through these, taken from the slots before they were overwritten.
    g_realHeapAlloc = alloc_.Original();
    g_realHeapReAlloc = reAlloc_.Original();
    g_threadWithoutMemory = GetCurrentThreadId();
}

// Only the thread is released here; the member destructors then restore the slots, reAlloc_ before
// alloc_.
NoHeapMemory::~NoHeapMemory() { g_threadWithoutMemory = 0; }
