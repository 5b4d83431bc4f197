// Setup's own resources as Windows reads them from the built programs: the
// Setup.exe beside this test (the x86_64 build's own, or the shipped one in
// the i686 test build), and the shipped Setup.exe in the folder that the
// build's QUILLON_SHIPPED_PROGRAMS names, handed over in the environment
// variable of that name. A build without that setting skips the shipped
// one; a build with it fails when the program is not there.
#include <windows.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "ProgramFolder.h"
#include "TestNames.h"
#include "UniqueResource.h"

namespace {

using testing_support::Narrow;

// The folder of the shipped programs; empty when the build names none.
std::wstring ShippedPrograms()
{
    const wchar_t* name = L"QUILLON_SHIPPED_PROGRAMS";
    // With no buffer, the call returns the size needed including the terminator, or 0 when the
    // variable is not set.
    DWORD size = GetEnvironmentVariableW(name, nullptr, 0);
    if (size == 0)
        return std::wstring();
    std::wstring folder(size, L'\0');
    // On success the result is the length without the terminator. If the value grew between the
    // two calls, the result is at least `size` and the folder is treated as not named.
    DWORD length = GetEnvironmentVariableW(name, &folder[0], size);
    folder.resize(length < size ? length : 0);
    return folder;
}

// Which Setup.exe a row reads.
struct BuildRow {
    const char* name;
    const char* reason;
    bool shipped;
};

// The shipped row is skipped in SetUp when the environment names no folder.
const BuildRow kBuilds[] = {
    {"beside the test", "this build's Setup.exe: the x86_64 build's own, or in the i686 test build the shipped one",
     false},
    {"deliverable", "the shipped Setup.exe that the deliverables check passed, in QUILLON_SHIPPED_PROGRAMS", true},
};

// Callbacks of the resource enumeration: stdcall on i686, which a lambda
// cannot be.
BOOL CALLBACK AddName(HMODULE, LPCWSTR, LPWSTR name, LONG_PTR param)
{
    auto* out = reinterpret_cast<std::vector<std::wstring>*>(param);
    // Integer names become "#n", the form the tests compare against, as in L"#1".
    out->push_back(IS_INTRESOURCE(name) ? L"#" + std::to_wstring(reinterpret_cast<ULONG_PTR>(name))
                                        : std::wstring(name));
    return TRUE;
}

BOOL CALLBACK AddLanguage(HMODULE, LPCWSTR, LPCWSTR, WORD language, LONG_PTR param)
{
    reinterpret_cast<std::vector<WORD>*>(param)->push_back(language);
    return TRUE;
}

class Program : public testing::TestWithParam<BuildRow> {
protected:
    void SetUp() override
    {
        const BuildRow& row = GetParam();
        if (row.shipped) {
            const std::wstring folder = ShippedPrograms();
            // The skip marks the test skipped and ends SetUp, so path_ stays empty and no module
            // is loaded.
            if (folder.empty())
                GTEST_SKIP() << "the build names no shipped programs: configure it with a test preset";
            path_ = folder + L"\\Setup.exe";
        } else {
            path_ = testing_files::ProgramFolder() + L"\\Setup.exe";
        }
        ASSERT_NE(INVALID_FILE_ATTRIBUTES, GetFileAttributesW(path_.c_str()))
            << "no " << Narrow(path_) << " (" << row.reason << "): build the deliverables first";
        // LOAD_LIBRARY_AS_DATAFILE maps the file only to read its resources; none of its code
        // runs.
        module_.reset(LoadLibraryExW(path_.c_str(), nullptr, LOAD_LIBRARY_AS_DATAFILE));
        ASSERT_NE(nullptr, module_.get()) << "error " << GetLastError();
    }

    std::vector<std::wstring> Names(LPCWSTR type) const
    {
        std::vector<std::wstring> names;
        // The result is empty when the type has no resources, because the callback is never
        // called.
        EnumResourceNamesW(module_.get(), type, AddName, reinterpret_cast<LONG_PTR>(&names));
        return names;
    }

    std::vector<WORD> Languages(LPCWSTR type, LPCWSTR name) const
    {
        std::vector<WORD> languages;
        EnumResourceLanguagesW(module_.get(), type, name, AddLanguage, reinterpret_cast<LONG_PTR>(&languages));
        return languages;
    }

    std::string ResourceText(LPCWSTR type, LPCWSTR name) const
    {
        HRSRC resource = FindResourceW(module_.get(), name, type);
        if (!resource)
            return std::string();
        HGLOBAL loaded = LoadResource(module_.get(), resource);
        const char* data = static_cast<const char*>(LockResource(loaded));
        // The data is returned with SizeofResource's length; resource data carries no terminator
        // of its own.
        return data ? std::string(data, SizeofResource(module_.get(), resource)) : std::string();
    }

    std::wstring path_;
    UniqueModule module_;
};

std::wstring VersionString(const std::vector<BYTE>& block, const std::wstring& name)
{
    LPVOID value = nullptr;
    UINT length = 0;
    // 040904b0 is language 0x0409 with code page 0x04b0, which is 1200, the same pair the
    // translation check expects.
    std::wstring query = L"\\StringFileInfo\\040904b0\\" + name;
    if (!VerQueryValueW(block.data(), query.c_str(), &value, &length) || !value)
        return L"<missing>";
    return std::wstring(static_cast<const wchar_t*>(value));
}

TEST_P(Program, VersionResourceIsUsEnglishVersion1_0_0_10)
{
    EXPECT_EQ((std::vector<std::wstring>{L"#1"}), Names(RT_VERSION));
    EXPECT_EQ((std::vector<WORD>{0x0409}), Languages(RT_VERSION, MAKEINTRESOURCEW(1)));

    DWORD size = GetFileVersionInfoSizeW(path_.c_str(), nullptr);
    ASSERT_GT(size, 0u);
    std::vector<BYTE> block(size);
    ASSERT_TRUE(GetFileVersionInfoW(path_.c_str(), 0, size, block.data()));

    VS_FIXEDFILEINFO* fixed = nullptr;
    UINT length = 0;
    ASSERT_TRUE(VerQueryValueW(block.data(), L"\\", reinterpret_cast<LPVOID*>(&fixed), &length));
    EXPECT_EQ(0x00010000u, fixed->dwFileVersionMS);
    EXPECT_EQ(0x0000000Au, fixed->dwFileVersionLS);
    EXPECT_EQ(0x00010000u, fixed->dwProductVersionMS);
    EXPECT_EQ(0x0000000Au, fixed->dwProductVersionLS);
    EXPECT_EQ(static_cast<DWORD>(VFT_APP), fixed->dwFileType);

    DWORD* translations = nullptr;
    ASSERT_TRUE(VerQueryValueW(block.data(), L"\\VarFileInfo\\Translation", reinterpret_cast<LPVOID*>(&translations),
                               &length));
    // Each translation entry is a single DWORD, so a length of 4 means exactly one entry.
    ASSERT_EQ(4u, length) << "one language and code page";
    EXPECT_EQ(0x0409u, LOWORD(translations[0]));
    EXPECT_EQ(1200u, HIWORD(translations[0]));

    EXPECT_EQ(L"Installer Application", VersionString(block, L"FileDescription"));
    EXPECT_EQ(L"Setup", VersionString(block, L"InternalName"));
    EXPECT_EQ(L"Setup.exe", VersionString(block, L"OriginalFilename"));
    EXPECT_EQ(L"1, 0, 0, 10", VersionString(block, L"FileVersion"));
    EXPECT_EQ(L"1, 0, 0, 10", VersionString(block, L"ProductVersion"));
}

// The element names of an XML text, without namespace prefixes, in order.
std::vector<std::string> ElementNames(const std::string& xml)
{
    std::vector<std::string> names;
    // Each '<' starts a tag. Declarations, closing tags and comments are skipped, and a name ends
    // at whitespace, '/' or '>'. For example, "<dpiAware/>" gives "dpiAware" and
    // "<asmv3:application ...>" gives "application".
    for (size_t at = xml.find('<'); at != std::string::npos; at = xml.find('<', at + 1)) {
        char next = at + 1 < xml.size() ? xml[at + 1] : '\0';
        if (next == '?' || next == '/' || next == '!')
            continue;
        size_t end = xml.find_first_of(" \t\r\n/>", at + 1);
        // When no terminating character follows, end is npos and the name runs to the end of the
        // text.
        std::string name = xml.substr(at + 1, end - at - 1);
        size_t colon = name.find(':');
        names.push_back(colon == std::string::npos ? name : name.substr(colon + 1));
    }
    return names;
}

TEST_P(Program, ManifestAsksForAdministratorAndDpiAwarenessOnly)
{
    EXPECT_EQ((std::vector<std::wstring>{L"#1"}), Names(RT_MANIFEST));
    std::string manifest = ResourceText(RT_MANIFEST, MAKEINTRESOURCEW(1));
    ASSERT_FALSE(manifest.empty());

    // The list is compared in order, so an added, removed or moved element fails the test.
    EXPECT_EQ((std::vector<std::string>{"assembly", "trustInfo", "security", "requestedPrivileges",
                                        "requestedExecutionLevel", "application", "windowsSettings", "dpiAware"}),
              ElementNames(manifest))
        << manifest;
    EXPECT_NE(std::string::npos, manifest.find("level=\"requireAdministrator\""));
    EXPECT_NE(std::string::npos, manifest.find("uiAccess=\"false\""));
    EXPECT_NE(std::string::npos, manifest.find(">true</dpiAware>"));
    EXPECT_NE(std::string::npos, manifest.find("<application xmlns=\"urn:schemas-microsoft-com:asm.v3\">"));
}

TEST_P(Program, HasOneIconGroup)
{
    EXPECT_EQ(1u, Names(RT_GROUP_ICON).size());
    EXPECT_FALSE(Names(RT_ICON).empty());
    std::vector<std::wstring> group = Names(RT_GROUP_ICON);
    ASSERT_FALSE(group.empty());
    HRSRC resource = FindResourceW(module_.get(),
                                   group[0][0] == L'#' ? MAKEINTRESOURCEW(std::stoi(group[0].substr(1)))
                                                       : group[0].c_str(),
                                   RT_GROUP_ICON);
    ASSERT_NE(nullptr, resource);
    // GRPICONDIR: reserved 0, type 1 (icon), then the number of images.
    const WORD* header = static_cast<const WORD*>(LockResource(LoadResource(module_.get(), resource)));
    ASSERT_NE(nullptr, header);
    EXPECT_EQ(0, header[0]);
    EXPECT_EQ(1, header[1]);
    EXPECT_GE(header[2], 1);
}

// Each test runs once for each build row; rows without a shipped folder are skipped.
INSTANTIATE_TEST_SUITE_P(Builds, Program, testing::ValuesIn(kBuilds), testing_support::RowName());

}  // namespace
