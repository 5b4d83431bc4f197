#include "MachineState.h"

#include <objbase.h>
#include <shlobj.h>
#include <shlwapi.h>
#include <taskschd.h>

#include <algorithm>
#include <functional>

namespace road {
namespace {

const GUID kClsidTaskScheduler = {0x0f87369f, 0xa4e5, 0x4cfc, {0xbd, 0x3e, 0x73, 0xe6, 0x15, 0x45, 0x72, 0xdd}};
const GUID kIidTaskService = {0x2faba4c7, 0x4da9, 0x4013, {0x96, 0x97, 0x20, 0xcc, 0x3f, 0xd4, 0x0f, 0x85}};
const GUID kIidExecAction = {0x4c3d624d, 0xfd6b, 0x49a3, {0xb9, 0xb7, 0x09, 0xcb, 0x3c, 0xd3, 0xf0, 0x47}};

class Key {
public:
    Key(HKEY root, const std::wstring& path, REGSAM access, bool create = false)
    {
        LONG result = create ? RegCreateKeyExW(root, path.c_str(), 0, nullptr, 0, access, nullptr, &key_, nullptr)
                             : RegOpenKeyExW(root, path.c_str(), 0, access, &key_);
        if (result != ERROR_SUCCESS)
            key_ = nullptr;
    }
    ~Key()
    {
        if (key_)
            RegCloseKey(key_);
    }
    Key(const Key&) = delete;
    Key& operator=(const Key&) = delete;
    HKEY get() const { return key_; }
    explicit operator bool() const { return key_ != nullptr; }

private:
    HKEY key_ = nullptr;
};

template <typename T>
struct Com {
    T* p = nullptr;
    ~Com()
    {
        if (p)
            p->Release();
    }
    T* operator->() const { return p; }
};

struct Apartment {
    HRESULT hr = CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED);
    ~Apartment()
    {
        if (SUCCEEDED(hr))
            CoUninitialize();
    }
};

struct Bstr {
    BSTR b;
    explicit Bstr(const std::wstring& text) : b(SysAllocString(text.c_str())) {}
    ~Bstr() { SysFreeString(b); }
};

// Runs work with the connected service and its root task folder; false
// when they cannot be reached.
bool WithRootTaskFolder(const std::function<bool(ITaskService*, ITaskFolder*)>& work)
{
    Apartment apartment;
    Com<ITaskService> service;
    if (FAILED(CoCreateInstance(kClsidTaskScheduler, nullptr, CLSCTX_INPROC_SERVER, kIidTaskService,
                                reinterpret_cast<void**>(&service.p))))
        return false;
    VARIANT empty;
    VariantInit(&empty);
    if (FAILED(service->Connect(empty, empty, empty, empty)))
        return false;
    Com<ITaskFolder> folder;
    Bstr root(L"\\");
    if (FAILED(service->GetFolder(root.b, &folder.p)))
        return false;
    return work(service.p, folder.p);
}

}  // namespace

bool KeyExists(HKEY root, const std::wstring& path, REGSAM view)
{
    return static_cast<bool>(Key(root, path, KEY_READ | view));
}

void DeleteKeyTree(HKEY root, const std::wstring& path, REGSAM view)
{
    {
        Key key(root, path, KEY_ALL_ACCESS | view);
        if (!key)
            return;
        RegDeleteTreeW(key.get(), nullptr);
    }
    RegDeleteKeyExW(root, path.c_str(), view, 0);
}

bool SetStringValue(HKEY root, const std::wstring& path, const std::wstring& name, const std::wstring& value,
                    REGSAM view)
{
    Key key(root, path, KEY_SET_VALUE | view, true);
    return key && RegSetValueExW(key.get(), name.c_str(), 0, REG_SZ, reinterpret_cast<const BYTE*>(value.c_str()),
                                 static_cast<DWORD>((value.size() + 1) * sizeof(wchar_t))) == ERROR_SUCCESS;
}

bool SetDwordValue(HKEY root, const std::wstring& path, const std::wstring& name, DWORD value, REGSAM view)
{
    Key key(root, path, KEY_SET_VALUE | view, true);
    return key && RegSetValueExW(key.get(), name.c_str(), 0, REG_DWORD, reinterpret_cast<const BYTE*>(&value),
                                 sizeof(value)) == ERROR_SUCCESS;
}

std::optional<std::wstring> GetStringValue(HKEY root, const std::wstring& path, const std::wstring& name)
{
    Key key(root, path, KEY_QUERY_VALUE);
    if (!key)
        return std::nullopt;
    DWORD type = 0;
    DWORD bytes = 0;
    if (RegQueryValueExW(key.get(), name.c_str(), nullptr, &type, nullptr, &bytes) != ERROR_SUCCESS || type != REG_SZ)
        return std::nullopt;
    std::wstring value(bytes / sizeof(wchar_t) + 1, L'\0');
    if (RegQueryValueExW(key.get(), name.c_str(), nullptr, &type, reinterpret_cast<BYTE*>(&value[0]), &bytes) !=
        ERROR_SUCCESS)
        return std::nullopt;
    value.resize(wcslen(value.c_str()));
    return value;
}

bool ValueExists(HKEY root, const std::wstring& path, const std::wstring& name)
{
    Key key(root, path, KEY_QUERY_VALUE);
    return key && RegQueryValueExW(key.get(), name.c_str(), nullptr, nullptr, nullptr, nullptr) == ERROR_SUCCESS;
}

void DeleteValue(HKEY root, const std::wstring& path, const std::wstring& name)
{
    Key key(root, path, KEY_SET_VALUE);
    if (key)
        RegDeleteValueW(key.get(), name.c_str());
}

std::vector<std::wstring> SubkeyNames(HKEY root, const std::wstring& path)
{
    std::vector<std::wstring> names;
    Key key(root, path, KEY_READ);
    if (!key)
        return names;
    wchar_t name[256];
    for (DWORD i = 0;; ++i) {
        DWORD length = 256;
        if (RegEnumKeyExW(key.get(), i, name, &length, nullptr, nullptr, nullptr, nullptr) != ERROR_SUCCESS)
            break;
        names.emplace_back(name, length);
    }
    return names;
}

bool PathExists(const std::wstring& path) { return GetFileAttributesW(path.c_str()) != INVALID_FILE_ATTRIBUTES; }

bool CreateFolders(const std::wstring& path)
{
    int result = SHCreateDirectoryExW(nullptr, path.c_str(), nullptr);
    return result == ERROR_SUCCESS || result == ERROR_ALREADY_EXISTS;
}

std::vector<std::wstring> ListTree(const std::wstring& path)
{
    std::vector<std::wstring> entries;
    std::function<void(const std::wstring&)> walk = [&](const std::wstring& relative) {
        WIN32_FIND_DATAW data;
        std::wstring folder = relative.empty() ? path : path + L"\\" + relative;
        HANDLE find = FindFirstFileW((folder + L"\\*").c_str(), &data);
        if (find == INVALID_HANDLE_VALUE)
            return;
        do {
            std::wstring name = data.cFileName;
            if (name == L"." || name == L"..")
                continue;
            std::wstring entry = relative.empty() ? name : relative + L"\\" + name;
            if (data.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) {
                entries.push_back(entry + L"\\");
                walk(entry);
            } else {
                entries.push_back(entry);
            }
        } while (FindNextFileW(find, &data));
        FindClose(find);
    };
    walk(L"");
    std::sort(entries.begin(), entries.end());
    return entries;
}

std::wstring SpecialFolder(int csidl)
{
    wchar_t path[MAX_PATH] = L"";
    SHGetSpecialFolderPathW(nullptr, path, csidl, FALSE);
    return path;
}

std::wstring TempFolder()
{
    wchar_t path[MAX_PATH] = L"";
    DWORD length = GetTempPathW(MAX_PATH, path);
    std::wstring folder(path, length);
    while (!folder.empty() && folder.back() == L'\\')
        folder.pop_back();
    return folder;
}

bool CreateShortcut(const std::wstring& lnkPath, const std::wstring& targetPath)
{
    Apartment apartment;
    Com<IShellLinkW> link;
    if (FAILED(CoCreateInstance(CLSID_ShellLink, nullptr, CLSCTX_INPROC_SERVER, IID_IShellLinkW,
                                reinterpret_cast<void**>(&link.p))))
        return false;
    if (FAILED(link->SetPath(targetPath.c_str())))
        return false;
    Com<IPersistFile> file;
    if (FAILED(link->QueryInterface(IID_IPersistFile, reinterpret_cast<void**>(&file.p))))
        return false;
    return SUCCEEDED(file->Save(lnkPath.c_str(), TRUE));
}

bool RegisterTask(const std::wstring& name, const std::wstring& executablePath)
{
    return WithRootTaskFolder([&](ITaskService* service, ITaskFolder* folder) {
        Com<ITaskDefinition> definition;
        if (FAILED(service->NewTask(0, &definition.p)))
            return false;
        VARIANT empty;
        VariantInit(&empty);
        Com<IActionCollection> actions;
        Com<IAction> action;
        Com<IExecAction> exec;
        if (FAILED(definition->get_Actions(&actions.p)) || FAILED(actions->Create(TASK_ACTION_EXEC, &action.p)) ||
            FAILED(action->QueryInterface(kIidExecAction, reinterpret_cast<void**>(&exec.p))))
            return false;
        Bstr path(executablePath);
        if (FAILED(exec->put_Path(path.b)))
            return false;
        Bstr taskName(name);
        Com<IRegisteredTask> registered;
        return SUCCEEDED(folder->RegisterTaskDefinition(taskName.b, definition.p, TASK_CREATE_OR_UPDATE, empty, empty,
                                                        TASK_LOGON_INTERACTIVE_TOKEN, empty, &registered.p));
    });
}

bool TaskExists(const std::wstring& name)
{
    return WithRootTaskFolder([&](ITaskService*, ITaskFolder* folder) {
        Bstr taskName(name);
        Com<IRegisteredTask> task;
        return SUCCEEDED(folder->GetTask(taskName.b, &task.p));
    });
}

void DeleteTask(const std::wstring& name)
{
    WithRootTaskFolder([&](ITaskService*, ITaskFolder* folder) {
        Bstr taskName(name);
        return SUCCEEDED(folder->DeleteTask(taskName.b, 0));
    });
}

}  // namespace road
