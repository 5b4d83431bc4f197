#pragma once

// Changes the letters A to Z into a to z in place; every other character,
// letters outside that range included, stays as it is.
void LowerCaseAToZ(wchar_t* szText);

// True when szName equals a whole entry of szList. Entries are bounded by
// the start and end of the list, blank, tab, comma, semicolon and the
// characters that cannot stand in a file name (< > : " / \ | ? * and the
// control characters 1 to 31). Characters compare exactly.
bool IsWholeListEntry(const wchar_t* szList, const wchar_t* szName);
