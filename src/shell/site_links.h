#pragma once

// The maker's web site: its pages are reached from the configured host name alone, so the
// name is checked before it becomes an address.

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

} // namespace tw
