/*
 * Each keyring call builds one QtKeychain job under a single service name and waits for it in a
 * local event loop; Open probes with a read so that a running keyring can be told apart from none.
 */
#include "platform/qt/KeychainSecrets.h"

#include <qt6keychain/keychain.h>

#include <QEventLoop>

#include "platform/errors.h"

namespace marvolt {

namespace {
const QString kService = QStringLiteral("Marvolt Individual");

template <class Job>
void RunJob(Job& job) {
  QEventLoop loop;
  // exec blocks here, while still handling other events, until the job emits finished.
  QObject::connect(&job, &QKeychain::Job::finished, &loop, &QEventLoop::quit);
  job.start();
  loop.exec();
}
}  // namespace

std::unique_ptr<KeychainSecretStore> KeychainSecretStore::Open() {
  QKeychain::ReadPasswordJob probe(kService);
  // The jobs live on the stack, so auto-deletion is switched off.
  probe.setAutoDelete(false);
  probe.setKey(QStringLiteral("probe"));
  RunJob(probe);
  // A missing probe entry still proves that the keyring answered; any other error gives null, so
  // the caller keeps the file store.
  if (probe.error() == QKeychain::NoError || probe.error() == QKeychain::EntryNotFound)
    return std::make_unique<KeychainSecretStore>();
  return nullptr;
}

std::optional<std::string> KeychainSecretStore::Get(const std::string& key) {
  QKeychain::ReadPasswordJob job(kService);
  job.setAutoDelete(false);
  job.setKey(QString::fromStdString(key));
  RunJob(job);
  // Any error, a missing entry included, reads as no value.
  if (job.error() != QKeychain::NoError) return std::nullopt;
  return job.textData().toStdString();
}

void KeychainSecretStore::Set(const std::string& key, const std::string& value) {
  QKeychain::WritePasswordJob job(kService);
  job.setAutoDelete(false);
  job.setKey(QString::fromStdString(key));
  job.setTextData(QString::fromStdString(value));
  RunJob(job);
  if (job.error() != QKeychain::NoError)
    throw MarvoltError(ErrPermissionDenied, "The keyring refused the password: " + job.errorString().toStdString());
}

void KeychainSecretStore::Remove(const std::string& key) {
  QKeychain::DeletePasswordJob job(kService);
  job.setAutoDelete(false);
  job.setKey(QString::fromStdString(key));
  RunJob(job);
}

}  // namespace marvolt
