#pragma once

// "Email file to author": the mail message to the maker, opened with the user's mail program.

#include <QString>

namespace tw {

// Whether a configured address can go into a "mailto:" address as it is: not empty and
// without "?", "&", "#", "%", blanks, line breaks or other control characters, any of which
// would add headers or a body of the configuration's making, or cut the address short.
bool isPlainMailAddress(const QString &address);

// "mailto:" + address + "?subject=Files for " + siteName, the subject percent-encoded. Empty
// when the address is not plain.
QString authorMailTarget(const QString &supportAddress, const QString &siteName);

// Why the command cannot be used, for its tooltip; empty when it can.
QString authorMailUnavailableReason(const QString &supportAddress);

} // namespace tw
