/*
 * Keeps secrets in the system's key store through QtKeychain, all under one service name. Each
 * call creates a job, sets it up, starts it and returns; the answer comes later through the
 * callback, from the job's finished signal. The job deletes itself after that, so the store keeps
 * no list of running jobs.
 */
#include "platform/ui/keychain_credential_store.h"

#include <qt6keychain/keychain.h>

namespace tw {

KeychainCredentialStore::KeychainCredentialStore(QString service)
    : service_(std::move(service))
{
}

void KeychainCredentialStore::readSecret(const QString &key, ReadDone done)
{
    auto *job = new QKeychain::ReadPasswordJob(service_);
    job->setAutoDelete(true);
    // Without a key store the job fails rather than fall back to plain-text storage.
    job->setInsecureFallback(false);
    job->setKey(key);
    // No context object ties this callback to the store, so what `done` refers to must live until
    // the job ends.
    QObject::connect(job, &QKeychain::Job::finished, [done = std::move(done)](QKeychain::Job *finished) {
        auto *read = static_cast<QKeychain::ReadPasswordJob *>(finished);
        ReadResult result;
        if (read->error() == QKeychain::NoError) {
            result.status = Status::Found;
            result.secret = read->textData();
        } else if (read->error() == QKeychain::EntryNotFound) {
            result.status = Status::NotFound;
        } else {
            result.status = Status::Failed;
            result.error = read->errorString();
        }
        done(result);
    });
    job->start();
}

void KeychainCredentialStore::writeSecret(const QString &key, const QString &secret, WriteDone done)
{
    auto *job = new QKeychain::WritePasswordJob(service_);
    job->setAutoDelete(true);
    job->setInsecureFallback(false);
    job->setKey(key);
    job->setTextData(secret);
    QObject::connect(job, &QKeychain::Job::finished, [done = std::move(done)](QKeychain::Job *finished) {
        done(finished->error() == QKeychain::NoError, finished->errorString());
    });
    job->start();
}

void KeychainCredentialStore::deleteSecret(const QString &key, WriteDone done)
{
    auto *job = new QKeychain::DeletePasswordJob(service_);
    job->setAutoDelete(true);
    job->setInsecureFallback(false);
    job->setKey(key);
    QObject::connect(job, &QKeychain::Job::finished, [done = std::move(done)](QKeychain::Job *finished) {
        // A missing entry counts as success, since the secret is gone either way.
        const bool gone = finished->error() == QKeychain::NoError || finished->error() == QKeychain::EntryNotFound;
        done(gone, gone ? QString() : finished->errorString());
    });
    job->start();
}

} // namespace tw
