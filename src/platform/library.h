#pragma once
// Shared libraries opened while the program runs. A library that only some commands need (the
// double-dummy solver) is opened on first use, so the others do not pay for loading it and for
// its start-up code, and a machine without it still runs everything else.
#include <memory>
#include <string>
#include <vector>

namespace marvolt {

class SharedLibrary {
 public:
  // Opens the first of names that loads (a file name is looked up as the system looks up
  // libraries, a path is taken as it stands). Null when none loads; why then says what the
  // system answered for the last one tried.
  static std::unique_ptr<SharedLibrary> Open(const std::vector<std::string>& names, std::string& why);
  ~SharedLibrary();
  SharedLibrary(const SharedLibrary&) = delete;
  SharedLibrary& operator=(const SharedLibrary&) = delete;

  // The address of an exported function or variable; null when the library has none of that
  // name, with why set.
  void* Symbol(const char* name, std::string& why) const;
  // The same, typed as the caller declares it.
  template <class T>
  T Function(const char* name, std::string& why) const {
    return reinterpret_cast<T>(Symbol(name, why));
  }

  const std::string& name() const { return name_; }

  // From this call on, the process ends without running the exit code registered before it (the
  // finalisers of the libraries opened so far among them); output is flushed and the exit status
  // kept. For a library whose own exit code breaks when it was opened at run time: libdds's
  // finaliser walks its thread tables after its static destructor has freed them.
  static void SkipEarlierExitCode();

 private:
  SharedLibrary(void* handle, std::string name) : handle_(handle), name_(std::move(name)) {}
  void* handle_;
  std::string name_;
};

}  // namespace marvolt
