/*
 * Checks the rules for user names and passwords without a screen or a server. For a name, the
 * function returns the text of the problem, or an empty string if the name is fine; for a password
 * it returns just yes or no. Several names break more than one rule, so the table also fixes which
 * problem is reported first.
 */
#include "Account/Forms/AccountChecks.h"
#include "Support/Test.h"

using namespace ql;

class AccountChecksTest : public QObject
{
    Q_OBJECT

private slots:
    void userNames_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("problem");
        // With the row of nineteen letters, this marks both sides of the allowed range of 6 to 18.
        QTest::newRow("five characters") << "abcde"
                                         << "用户名长度为6到18位";
        QTest::newRow("nineteen letters") << QString(19, 'a') << "用户名长度为6到18位";
        // An empty name is too short as well, but gets its own message.
        QTest::newRow("empty") << ""
                               << "用户名未填写";
        QTest::newRow("digit first") << "1abcdef"
                                     << "用户名不能以数字和中文开头";
        // This name also contains Chinese characters further than the first one, yet the message
        // about the beginning wins over the one about the inside.
        QTest::newRow("Chinese first") << "读者abcdef"
                                       << "用户名不能以数字和中文开头";
        QTest::newRow("Chinese inside") << "ab读者cdef"
                                        << "用户名不能含有中文";
        QTest::newRow("space inside") << "abc def"
                                      << "用户名不能含有特殊字符";
        // Four characters are too few, but the underscore changes the message: the same fault
        // without it, as in "abcde", is reported as a wrong length.
        QTest::newRow("short with underscore") << "ab_c"
                                               << "用户名不能含有特殊字符";
        QTest::newRow("full stop") << "abc.def"
                                   << "用户名格式不正确";
        // Six characters, the shortest length allowed. An underscore may come first, unlike a
        // digit or a Chinese character.
        QTest::newRow("underscore first") << "_abcde"
                                          << "";
        QTest::newRow("letters, digits, underscores") << "a1_b2_c3_d4"
                                                      << "";
    }

    void userNames()
    {
        QFETCH(QString, name);
        QFETCH(QString, problem);
        QCOMPARE(userNameProblem(name), problem);
    }

    void passwords_data()
    {
        QTest::addColumn<QString>("password");
        QTest::addColumn<bool>("isValid");
        QTest::newRow("punctuation") << "a&b#c%1+" << true;
        // Six characters are the lower limit, since five are refused below.
        QTest::newRow("six with ! and @") << "ab!@12" << true;
        // Seven characters, so the length is fine and the space is what is refused.
        QTest::newRow("space") << "abc def" << false;
        QTest::newRow("Chinese") << "abc读者def" << false;
        QTest::newRow("five") << "abcde" << false;
        QTest::newRow("nineteen") << QString(19, 'x') << false;
    }

    void passwords()
    {
        QFETCH(QString, password);
        QFETCH(bool, isValid);
        QCOMPARE(isValidPassword(password), isValid);
    }
};

QL_TEST(AccountChecksTest)
#include "AccountChecksTest.moc"
