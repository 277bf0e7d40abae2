#pragma once

// Writes the whole sample library: the installation medium (templates and signatures) and
// the files the installation puts into the working folder (textures, placeholders, the
// program's own pictures). The same bytes on every run.

#include <QString>

namespace tw::samples {

struct LibraryFolders
{
    QString medium;    // gets "templates/" and "sigs/"
    QString workfiles; // gets "bg/", "pictures/" and the pictures of the working folder itself
};

bool writeSampleLibrary(const LibraryFolders &folders, QString *error = nullptr, int *templateCount = nullptr);

} // namespace tw::samples
