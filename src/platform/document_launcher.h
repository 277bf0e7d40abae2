#pragma once

// Opens help pages, web pages and mail messages with the user's default program.

#include <QString>
#include <QUrl>

namespace tw {

class DocumentLauncher
{
public:
    virtual ~DocumentLauncher() = default;

    // `target` is a local file path, a web address with or without its scheme
    // ("www.example.com/labels/") or a "mailto:" address. False when nothing could open it;
    // most callers do not look, since a page that cannot be opened is not reported.
    virtual bool open(const QString &target) = 0;
};

// How a target becomes something the desktop can open:
// - "mailto:" and anything with "scheme://" are taken as they are;
// - an absolute path, or a relative path naming an existing file, is a local file;
// - anything else is a web address without its scheme and gets "http://", since the site
//   host is configured as a bare host name.
QUrl launchUrl(const QString &target);

class SystemDocumentLauncher : public DocumentLauncher
{
public:
    bool open(const QString &target) override;
};

} // namespace tw
