#pragma once
// What the fuzz targets share: a data home of their own for the readers that consult settings or
// show messages, a check that stops the run with a message, and choices taken off the front of
// an input.
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>

#include "platform/dialogs.h"
#include "platform/environment.h"
#include "settings/SettingsTable.h"
#include "settings/modSettings.h"

namespace marvolt::fuzz {

// Answers every message with its default button; every input box and file dialog is cancelled.
class QuietDialogs : public Dialogs {
 public:
  Answer Message(const MessageBoxSpec& box) override { return box.defaultButton; }
  std::optional<std::string> Input(const std::string&, const std::string&, const std::string&) override {
    return std::nullopt;
  }
  std::optional<std::filesystem::path> OpenFile(const FileDialogSpec&) override { return std::nullopt; }
  std::optional<std::filesystem::path> SaveFile(const FileDialogSpec&) override { return std::nullopt; }
  std::optional<std::filesystem::path> ChooseFolder(const std::string&, const std::filesystem::path&) override {
    return std::nullopt;
  }
};

// A data home in the temporary folder with its own settings file, made once per run and removed
// when the run ends normally.
class FuzzHome {
 public:
  static FuzzHome& Open() {
    static FuzzHome home;
    return home;
  }
  const std::filesystem::path& home() const { return home_; }

 private:
  FuzzHome() {
    home_ = std::filesystem::temp_directory_path() / ("marvolt-fuzz-" + std::to_string(::getpid()));
    std::filesystem::create_directories(home_);
    SetProgramFolder(home_);
    SetDialogs(&dialogs_);
    settings_ = std::make_unique<SettingsStore>(home_ / "settings.ini", nullptr, home_);
    SetSettingsStore(settings_.get());
  }
  ~FuzzHome() {
    SetSettingsStore(nullptr);
    SetDialogs(nullptr);
    std::error_code ec;
    std::filesystem::remove_all(home_, ec);
  }
  std::filesystem::path home_;
  QuietDialogs dialogs_;
  std::unique_ptr<SettingsStore> settings_;
};

// A broken promise of the reader: says which and stops the run, so the fuzzer keeps the input.
[[noreturn]] inline void Fail(const std::string& what) {
  std::fprintf(stderr, "FUZZ CHECK FAILED: %s\n", what.c_str());
  std::abort();
}
inline void Check(bool ok, const std::string& what) {
  if (!ok) Fail(what);
}

// Choices taken off the front of an input; the rest is the reader's bytes. An input too short for
// its choices gives zeros.
class Input {
 public:
  Input(const uint8_t* data, std::size_t size) : rest_(reinterpret_cast<const char*>(data), size) {}
  uint8_t Byte() {
    if (rest_.empty()) return 0;
    auto b = static_cast<uint8_t>(rest_.front());
    rest_.remove_prefix(1);
    return b;
  }
  std::string_view rest() const { return rest_; }

 private:
  std::string_view rest_;
};

inline std::string_view Bytes(const uint8_t* data, std::size_t size) {
  return {reinterpret_cast<const char*>(data), size};
}

}  // namespace marvolt::fuzz

// Before the first input: the data home and the program's tables, so the first input's time is
// the reader's alone.
extern "C" int LLVMFuzzerInitialize(int*, char***) {
  marvolt::fuzz::FuzzHome::Open();
  marvolt::SettingsTable();
  marvolt::TransferList();
  return 0;
}
