#pragma once
// Passwords and account codes are never kept in the clear in the settings file. The screens
// install the desktop keyring (when one runs); otherwise a separate file readable only by the
// user holds them.
#include <filesystem>
#include <map>
#include <optional>
#include <string>

namespace marvolt {

class SecretStore {
 public:
  virtual ~SecretStore() = default;
  virtual std::optional<std::string> Get(const std::string& key) = 0;
  virtual void Set(const std::string& key, const std::string& value) = 0;
  virtual void Remove(const std::string& key) = 0;
};

// A file of key=value lines with mode 0600, written atomically. Keys are compared as given
// (callers pass them already normalised).
class FileSecretStore : public SecretStore {
 public:
  explicit FileSecretStore(std::filesystem::path file);
  std::optional<std::string> Get(const std::string& key) override;
  void Set(const std::string& key, const std::string& value) override;
  void Remove(const std::string& key) override;
  const std::filesystem::path& file() const { return file_; }

 private:
  void Load();
  void Save();
  std::filesystem::path file_;
  std::map<std::string, std::string> values_;
};

}  // namespace marvolt
