#pragma once
#include <string>

// Tasks in the root folder of the prefix's real Task Scheduler service. Each
// call does its COM work on a thread of its own, in the multithreaded
// apartment, whatever the calling thread's apartment.
namespace tasks {

bool Register(const std::wstring& name, const std::wstring& program);
bool Exists(const std::wstring& name);
void Delete(const std::wstring& name);

}  // namespace tasks
