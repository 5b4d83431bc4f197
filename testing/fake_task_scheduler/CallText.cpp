/*
 * Renders call arguments as text for the fake scheduler's log: strings, VARIANT_BOOLs, VARIANTs,
 * GUIDs and HRESULTs each get a fixed form.
 */
#include "CallText.h"

#include <cstdio>

namespace fake_task_scheduler {

std::string Quoted(const wchar_t* text)
{
    // A null pointer prints as unquoted null, so it stays distinguishable from an empty string,
    // which prints as "".
    if (!text)
        return "null";
    std::string out = "\"";
    for (char c : Utf8(text)) {
        // The cast keeps bytes of 128 and above as they are; only control bytes are escaped, for
        // instance a tab becomes \x09.
        if (static_cast<unsigned char>(c) < 32) {
            char escaped[8];
            snprintf(escaped, sizeof(escaped), "\\x%02X", static_cast<unsigned>(static_cast<unsigned char>(c)));
            out += escaped;
        } else {
            out += c;
        }
    }
    return out + "\"";
}

std::string Quoted(const std::wstring& text)
{
    return Quoted(text.c_str());
}

std::string BoolText(VARIANT_BOOL value)
{
    if (value == VARIANT_FALSE)
        return "VARIANT_FALSE";
    if (value == VARIANT_TRUE)
        return "VARIANT_TRUE";
    // Any other value prints as its number, so a stray 1 shows up as "1".
    return std::to_string(value);
}

std::string VariantText(const VARIANT& value)
{
    switch (V_VT(&value)) {
    case VT_EMPTY:
        return "VT_EMPTY";
    case VT_NULL:
        return "VT_NULL";
    case VT_BSTR:
        return "VT_BSTR(" + Quoted(V_BSTR(&value)) + ")";
    case VT_I4:
        return "VT_I4(" + std::to_string(V_I4(&value)) + ")";
    default:
        // Types without a case print by number, for instance VT_BOOL as "VT(11)".
        return "VT(" + std::to_string(V_VT(&value)) + ")";
    }
}

std::string GuidText(REFGUID guid)
{
    char text[40];
    // The braced form takes 38 characters, which leaves room for the terminator in 40.
    snprintf(text, sizeof(text), "{%08lX-%04X-%04X-%02X%02X-%02X%02X%02X%02X%02X%02X}",
             static_cast<unsigned long>(guid.Data1), guid.Data2, guid.Data3, guid.Data4[0], guid.Data4[1],
             guid.Data4[2], guid.Data4[3], guid.Data4[4], guid.Data4[5], guid.Data4[6], guid.Data4[7]);
    return text;
}

std::string HresultText(HRESULT result)
{
    char text[16];
    // Printed as unsigned, so E_ACCESSDENIED reads 0x80070005, the same notation ParseInjections
    // accepts.
    snprintf(text, sizeof(text), "0x%08lX", static_cast<unsigned long>(result));
    return text;
}

}  // namespace fake_task_scheduler
