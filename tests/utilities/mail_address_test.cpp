/*
 * Checks that a mail link is built only from a plain address, and that the link, the address test
 * and the reason shown to the user agree on each refused address.
 */
#include "utilities/mail_address.h"

#include <gtest/gtest.h>

namespace tw {
namespace {

TEST(AuthorMail, PlainAddressWithTheSubjectEncoded)
{
    // An unencoded "&" would end the subject and begin another field, so it becomes %26.
    EXPECT_EQ(authorMailTarget(QStringLiteral("maker@rolls.example"), QStringLiteral("Roll Labels & More")),
              QStringLiteral("mailto:maker@rolls.example?subject=Files%20for%20Roll%20Labels%20%26%20More"));
    EXPECT_EQ(authorMailTarget(QStringLiteral("a@b.example"), QString()), QStringLiteral("mailto:a@b.example?subject=Files%20for%20"));
}

TEST(AuthorMail, AnAddressThatIsNotPlainIsNotUsed)
{
    // Covers added fields, line breaks, a space, a fragment and an encoded "@".
    for (const char *address : {"", "a@b.example?cc=x@y.example", "a@b.example&body=hi", "a @b.example",
                                "a@b.example\r\nBcc: x@y.example", "a@b.example\n", "a@b.example#x", "a%40b.example"}) {
        EXPECT_FALSE(isPlainMailAddress(QString::fromLatin1(address))) << address;
        EXPECT_TRUE(authorMailTarget(QString::fromLatin1(address), QStringLiteral("Site")).isEmpty()) << address;
        EXPECT_FALSE(authorMailUnavailableReason(QString::fromLatin1(address)).isEmpty()) << address;
    }
    EXPECT_TRUE(authorMailUnavailableReason(QStringLiteral("maker@rolls.example")).isEmpty());
}

} // namespace
} // namespace tw
