// The module's trace sink. It is compiled empty: the module writes no trace
// output. Refusals pass their text alone, worker failures a text with one
// "%x" and the failing HRESULT.
#pragma once

void LogonStartTrace(const wchar_t* format, ...);
