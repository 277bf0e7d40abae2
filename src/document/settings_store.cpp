/*
 * Holds the settings and offsets in memory and passes them to the free functions that read and
 * write the two files. Callers change the values through the references the store gives out and
 * then call a save, since a change in memory alone writes nothing and sends no signal. Both saves,
 * and a remade offsets file, end in finish(), which keeps the error state and sends the signals.
 */
#include "document/settings_store.h"

namespace tw {

// The folder is held by reference, so it must outlive the store; its paths are asked for anew at
// each read or save.
SettingsStore::SettingsStore(const WorkingFolder &folder, QObject *parent) : QObject(parent), folder_(folder) {}

SettingsReadResult SettingsStore::readSettings()
{
    return tw::readSettings(folder_.settingsFile(), settings_);
}

void SettingsStore::readOffsets()
{
    bool recreated = false;
    QString error;
    offsets_ = tw::readOffsets(folder_.offsetsFile(), &recreated, &error);
    // A file that was read normally is no write, so it leaves lastError_ and the failure state
    // alone.
    if (recreated)
        finish(error.isEmpty(), QStringLiteral("offset.amt"), error);
}

bool SettingsStore::saveSettings()
{
    QString error;
    const bool written = writeSettings(folder_.settingsFile(), settings_, &error);
    return finish(written, QStringLiteral("twl.ini"), error);
}

bool SettingsStore::saveOffsets()
{
    QString error;
    const bool written = writeOffsets(folder_.offsetsFile(), offsets_, &error);
    return finish(written, QStringLiteral("offset.amt"), error);
}

bool SettingsStore::finish(bool written, const QString &fileName, const QString &error)
{
    // The failure state is shared by both files: a good save of one makes the next failure of the
    // other be reported again. Fail, fail, succeed, fail gives two messages.
    if (written) {
        lastError_.clear();
        failing_ = false;
        Q_EMIT changed();
        return true;
    }
    // Set before the signal goes out, so that a slot can already read lastError().
    lastError_ = error;
    if (!failing_) {
        failing_ = true;
        Q_EMIT writeFailed(QStringLiteral("The settings file %1 could not be written:\n\n%2\n\n"
                                          "Changes to the settings will not be kept after the program ends.")
                               .arg(fileName, error));
    }
    return false;
}

} // namespace tw
