#include "platform/library.h"

#include <dlfcn.h>
#include <stdlib.h>

#include <cstdio>
#include <iostream>
#include <mutex>

namespace marvolt {

std::unique_ptr<SharedLibrary> SharedLibrary::Open(const std::vector<std::string>& names, std::string& why) {
  why = "no library named";
  for (const std::string& name : names) {
    // RTLD_LOCAL: the library's names never stand in for our own or another library's.
    if (void* h = ::dlopen(name.c_str(), RTLD_NOW | RTLD_LOCAL)) return std::unique_ptr<SharedLibrary>(new SharedLibrary(h, name));
    const char* e = ::dlerror();
    why = e ? e : name + " cannot be opened";
  }
  return nullptr;
}

SharedLibrary::~SharedLibrary() {
  // A library's threads and memory may outlive every caller's use (the solver keeps worker
  // threads); it is left loaded until the process ends, which is also what the system does with
  // a library linked at build time.
}

void SharedLibrary::SkipEarlierExitCode() {
  static std::once_flag once;
  std::call_once(once, [] {
    // Exit code runs last registered, first run: this runs before everything registered earlier
    // and ends the process there.
    ::on_exit(
        [](int status, void*) {
          std::cout.flush();
          std::cerr.flush();
          std::clog.flush();
          std::fflush(nullptr);
          std::_Exit(status);
        },
        nullptr);
  });
}

void* SharedLibrary::Symbol(const char* name, std::string& why) const {
  ::dlerror();
  void* p = ::dlsym(handle_, name);
  if (!p) {
    const char* e = ::dlerror();
    why = e ? e : std::string(name) + " is missing from " + name_;
  }
  return p;
}

}  // namespace marvolt
