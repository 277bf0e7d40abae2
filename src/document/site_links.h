#pragma once

// The maker's web site: its pages are reached from the configured host name alone, so the
// name is checked before it becomes an address. Every command that opens a page of the site
// builds the address with sitePage() and is attached with attachSiteCommand().

#include <QString>

#include <optional>

namespace tw {

// A bare host name, with an optional port: letters, digits, dots and hyphens. Anything
// else (a scheme, a path, blanks, credentials) is refused so that configuration cannot
// turn the link into some other address.
bool isPlainHostName(const QString &host);

// "https://" + host + path; no value when the host is empty or not a plain host name.
std::optional<QString> sitePage(const QString &host, const QString &path = QStringLiteral("/"));

inline const QString onlineHelpPath = QStringLiteral("/labels/help/main_instructions.html");

// The tooltip of a site command that cannot work here.
inline const QString noSiteTip = QStringLiteral("No web site is configured for this installation.");

// Enables a command that opens a page of the site only when the host is usable; otherwise it
// is disabled and says why in its tooltip. Works on menu items and buttons alike.
template<typename Command>
void attachSiteCommand(Command &command, const QString &host)
{
    const bool known = sitePage(host).has_value();
    command.setEnabled(known);
    if (!known)
        command.setToolTip(noSiteTip);
}

} // namespace tw
