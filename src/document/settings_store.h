#pragma once

// The one copy of the settings and offsets while the program runs. Every change goes through
// here: the store rewrites the file, tells the caller whether that worked, reports the first
// failure of a run of failures (a read-only folder would otherwise raise a box at every
// command) and announces each successful change.

#include "document/settings_file.h"
#include "document/working_folder.h"

#include <QObject>

namespace tw {

class SettingsStore : public QObject
{
    Q_OBJECT
public:
    // The store follows the folder: a start that moves to the installation folder moves it.
    explicit SettingsStore(const WorkingFolder &folder, QObject *parent = nullptr);

    Settings &settings() { return settings_; }
    const Settings &settings() const { return settings_; }
    Offsets &offsets() { return offsets_; }
    const Offsets &offsets() const { return offsets_; }

    // Reads twl.ini into the store (the earlier values stay where a line fails).
    SettingsReadResult readSettings();
    // Reads offset.amt, making it anew when it cannot be read.
    void readOffsets();

    // Rewrite the files from the store's copies.
    [[nodiscard]] bool saveSettings();
    [[nodiscard]] bool saveOffsets();

    // Why the last write failed; empty after a success.
    const QString &lastError() const { return lastError_; }

Q_SIGNALS:
    // A file now holds the store's values.
    void changed();
    // The first failure after a success (or after the start); `message` is for the user.
    void writeFailed(const QString &message);

private:
    bool finish(bool written, const QString &fileName, const QString &error);

    const WorkingFolder &folder_;
    Settings settings_;
    Offsets offsets_;
    QString lastError_;
    bool failing_ = false;
};

} // namespace tw
