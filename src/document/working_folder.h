#pragma once

// Every file and folder the program keeps in its working folder, named in one place. The
// folder's layout is shared by every installation (a template library copied from one
// machine works on another), so these names never change.

#include <QString>

namespace tw {

class WorkingFolder
{
public:
    WorkingFolder() = default;
    explicit WorkingFolder(const QString &root);

    const QString &root() const { return root_; }
    bool isEmpty() const { return root_.isEmpty(); }
    // Any file below the folder, by its path relative to it.
    QString file(const QString &relative) const;

    // The template library: a layout ".txc", a scrambled picture ".twl" and a thumbnail
    // ".gif" for each template.
    QString templates() const;
    QString layout(const QString &templateName) const;
    QString picture(const QString &templateName) const;
    QString thumbnail(const QString &templateName) const;
    // The loaded template's picture, decoded; it goes when the program ends.
    QString workingPicture() const;

    // Textures ("bg"), signatures ("sigs") and the saved labels of small and large sheets.
    QString textures() const;
    QString texture(const QString &fileName) const;
    QString signatures() const;
    QString signature(const QString &fileName) const;
    QString smallLabels() const;
    QString largeLabels() const;

    // The local help pages ("instructions") and the program's own pictures ("pictures").
    QString instructions(const QString &page) const;
    QString pictures() const;
    QString programPicture(const QString &fileName) const;
    // Where printouts go as PDF files when there is no printer ("printed").
    QString printed() const;
    // Where the online update puts downloaded templates until they are checked
    // ("update_downloads"); it holds nothing between updates.
    QString updateDownloads() const;

    // The folders' own names, for what names them relative to the working folder (the
    // uninstall's list of what stayed, the installer that makes them).
    static QString templatesName();
    static QString texturesName();
    static QString signaturesName();
    static QString smallLabelsName();
    static QString largeLabelsName();
    static QString instructionsName();
    static QString picturesName();
    static QString updateDownloadsName();

    // The remembered values, the print offsets, the maker's set-aside list and the
    // configuration read at start.
    QString settingsFile() const;
    QString offsetsFile() const;
    QString setAsideFile() const;
    QString configurationFile() const;
    // The installer's note, where the installation leaves it on Linux and macOS: it names the
    // medium the first start imports from and belongs to this folder alone.
    QString installerNote() const;
    // The choices remembered for the next run beyond the settings file ("choices.ini"), the
    // measured printer corrections ("calibration.txt") and the user's own sheet stocks
    // ("sheets", gLabels template files).
    QString choicesFile() const;
    QString calibrationFile() const;
    QString sheets() const;
    static QString sheetsName();

    bool operator==(const WorkingFolder &) const = default;

private:
    QString root_;
};

// A name that may stand for one file inside one of the folders above: no separators, no
// "." or "..", no drive mark and no NUL, so that a name read from a file cannot reach
// outside the folder.
bool isPlainFileName(const QString &name);

} // namespace tw
