#pragma once

// What the program holds of its working folder while it runs, without any window: the
// folder's paths, the settings and offsets behind their store, the configuration, the
// template catalogue and the one label session. The application makes one and hands its
// parts on by reference; no part reaches back for the whole.

#include "document/label_document.h"
#include "document/settings_store.h"
#include "document/template_catalogue.h"
#include "document/working_folder.h"
#include "document/configuration.h"

namespace tw {

class Workspace
{
public:
    Workspace();
    Workspace(const Workspace &) = delete;
    Workspace &operator=(const Workspace &) = delete;

    const WorkingFolder &folder() const { return folder_; }
    // The start moves to the installation folder when the installer's note names one.
    void moveTo(const QString &root) { folder_ = WorkingFolder(root); }

    SettingsStore &store() { return store_; }
    Configuration &configuration() { return configuration_; }
    const Configuration &configuration() const { return configuration_; }
    TemplateCatalogue &catalogue() { return catalogue_; }
    LabelSession &session() { return session_; }

    // Reads the catalogue from the thumbnails (at start) or the pictures (after an import).
    void rebuildCatalogueFromThumbnails() { catalogue_.buildFromThumbnails(folder_.templates()); }
    void rebuildCatalogueFromPictures() { catalogue_.buildFromPictures(folder_.templates()); }

private:
    WorkingFolder folder_;
    SettingsStore store_;
    Configuration configuration_;
    TemplateCatalogue catalogue_;
    LabelSession session_;
};

} // namespace tw
