#pragma once
// Secrets in the desktop keyring, when one is running; otherwise the caller keeps the file store.
#include <memory>

#include "platform/secrets.h"

namespace marvolt {

class KeychainSecretStore : public SecretStore {
 public:
  // nullptr when no keyring answers.
  static std::unique_ptr<KeychainSecretStore> Open();
  std::optional<std::string> Get(const std::string& key) override;
  void Set(const std::string& key, const std::string& value) override;
  void Remove(const std::string& key) override;
};

}  // namespace marvolt
