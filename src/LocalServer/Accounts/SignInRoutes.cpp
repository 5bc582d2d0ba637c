/*
 * Signs users in by password or by device identity, registers them, and changes or resets
 * passwords. Successful sign-ins and registrations end in signedIn, which adds a token to the
 * profile. Lookups by name go through rowOfName, so both spellings of a guest name reach one
 * account. A reset takes two requests: forgetPassword stores a second hash beside the first, and
 * signInWithPassword makes it the real one when it is used.
 */
#include "LocalServer/Routes.h"
#include "LocalServer/Site.h"

#include <QDir>
#include <QRandomGenerator>
#include <QSaveFile>

namespace ql::server {

namespace {

// Measured with QString::size, which counts UTF-16 units, so a character such as an emoji takes
// two or more.
constexpr qsizetype longestName = 64;
constexpr qsizetype shortestPassword = 6;
// A reset asked for at 10:00:00 works through 10:59:59, since the sign-in test demands a time
// strictly before the stored end.
constexpr int resetLifetimeSeconds = 60 * 60;
constexpr char passwordTooShort[] = "密码至少需要6位";

/// The name of a guest, which the client also knows as "traveller" and the same digits.
const QRegularExpression &guestNamePattern()
{
    // The anchors make the whole name count: "书友12" matches and "书友12a" does not. The one
    // capturing group holds the digits that rowOfName puts back, so adding a group before it would
    // break the replacement.
    static const QRegularExpression pattern(R"(^(?:书友|traveller)(\d+)$)",
                                            QRegularExpression::CaseInsensitiveOption);
    return pattern;
}

QJsonObject rowOfName(Site &site, QString name)
{
    // "Traveller12345678" becomes "书友12345678", the form unusedGuestName creates. Names that do
    // not match the pattern are looked up unchanged.
    name.replace(guestNamePattern(), "书友\\1");
    return site.database().selectOne("SELECT * FROM accounts WHERE name = ?", {name});
}

QString unusedGuestName(Site &site)
{
    while (true) {
        // The upper bound is exclusive, so the number runs from 10000000 to 99999999 and has eight
        // digits without padding. A name already taken leads to another draw.
        const int digits = QRandomGenerator::system()->bounded(10'000'000, 100'000'000);
        const QString name = QString("书友%1").arg(digits);
        if (rowOfName(site, name).isEmpty())
            return name;
    }
}

Response signedIn(Site &site, const QJsonObject &row)
{
    // Just the id of the row is used, which is why callers may pass the result of RETURNING id. An
    // empty row, as from an insert that returned nothing, gives id 0 and normally ends in the
    // refusal below.
    const std::optional<Account> account = accountWithId(site, row["id"].toInteger());
    if (!account)
        return answer::refusal("登录失败");
    QJsonObject profile = account->toProfile();
    // The token is added here and not in toProfile, so the profile route, which shares that
    // method, does not send one.
    profile["tk"] = issueToken(site, *account);
    return answer::record(profile);
}

// Clearing reset_hash with the change means a password from a pending reset letter stops working
// as soon as any new password is set. If hashing fails, the row stays untouched and the result is
// false.
[[nodiscard]] bool setPassword(Site &site, qint64 account, const QString &password)
{
    const QString hash = hashPassword(password);
    return !hash.isEmpty()
           && site.database().execute(
               "UPDATE accounts SET password_hash = ?, reset_hash = NULL WHERE id = ?",
               {hash, account});
}

Response signInWithPassword(const Call &call)
{
    const QJsonObject row = rowOfName(call.site, call.request.text("un"));
    const QString password = call.request.text("pw");
    // The current password is tried first and signs in without touching a pending reset, so a
    // reset requested by somebody else does not lock the owner out.
    if (matchesPassword(row["password_hash"].toString(), password))
        return signedIn(call.site, row);

    // The password of a reset letter replaces the old one only once it is used.
    if (call.site.now().toSecsSinceEpoch() < row["reset_until"].toInteger()
        && matchesPassword(row["reset_hash"].toString(), password)
        && setPassword(call.site, row["id"].toInteger(), password)) {
        return signedIn(call.site, row);
    }
    return answer::refusal("用户名或密码错误");
}

/// A guest and a social user alike are known by `imei`, and get an account at first sight.
Response signInWithIdentity(const Call &call)
{
    const Request &request = call.request;
    // An identity ending in an underscore counts as missing: "x_" is refused, while "x_1" is
    // accepted.
    if (request.text("imei").isEmpty() || request.text("imei").endsWith('_'))
        return answer::refusal("缺少设备标识");

    Database &database = call.site.database();
    // The table holds this digest and not the identity itself. Changing the "device" label or the
    // way digests are made would turn known devices into strangers, who would then get new, empty
    // accounts.
    const QString digest = call.site.signer().digest("device", request.text("imei"));
    QJsonObject row =
        database.selectOne("SELECT id FROM accounts WHERE device_digest = ?", {digest});
    if (row.isEmpty()) {
        // Nickname, avatar and sex are taken from the request at this point alone. Later sign-ins
        // with the same identity leave the stored values, which the user may have edited since.
        row = database.selectOne(
            "INSERT INTO accounts (name, device_digest, created, nickname, avatar, sex)"
            " VALUES (?, ?, ?, ?, ?, ?) RETURNING id",
            {unusedGuestName(call.site), digest, toWire(call.site.now()), request.text("nn"),
             request.text("ic"), request.text("sex")});
    }
    return signedIn(call.site, row);
}

Response signIn(const Call &call)
{
    // Any "lw" other than "ul" selects sign-in by identity.
    return call.request.text("lw") == "ul" ? signInWithPassword(call) : signInWithIdentity(call);
}

Response signUp(const Call &call)
{
    const QString name = call.request.text("un");
    const QString password = call.request.text("pw");
    // Guest-shaped names are refused because rowOfName rewrites them: an account registered as
    // "traveller123" would be searched for as "书友123" and never found.
    if (name.trimmed().isEmpty() || name.size() > longestName || name.contains(guestNamePattern()))
        return answer::refusal("用户名格式不正确");
    if (password.size() < shortestPassword)
        return answer::refusal(passwordTooShort);
    if (!rowOfName(call.site, name).isEmpty())
        return answer::refusal("该用户名已被注册");

    const QString hash = hashPassword(password);
    // Stopping here keeps an account with an empty hash from being created; changePassword would
    // treat it as a guest and ask for no old password.
    if (hash.isEmpty())
        return answer::refusal("注册失败");
    const QJsonObject row = call.site.database().selectOne(
        "INSERT INTO accounts (name, password_hash, email, created) VALUES (?, ?, ?, ?)"
        " RETURNING id",
        {name, hash, call.request.text("eml"), toWire(call.site.now())});
    return signedIn(call.site, row);
}

// Account carries no hash, so the row is read once more by name. The checks run from the old
// password to the new one's length, and nothing is written until both pass.
Response changePassword(const Call &call)
{
    // A guest has no password yet, and so sets the first one with the token alone.
    const QString hash = rowOfName(call.site, call.account->name).value("password_hash").toString();
    if (!hash.isEmpty() && !matchesPassword(hash, call.request.text("opw")))
        return answer::refusal("原密码不正确");
    if (call.request.text("npw").size() < shortestPassword)
        return answer::refusal(passwordTooShort);
    if (!setPassword(call.site, call.account->id, call.request.text("npw")))
        return answer::refusal("修改失败");
    return answer::list();
}

/// The server sends no mail: it leaves the letter in its outbox folder.
bool writeResetLetter(Site &site, const QJsonObject &row, const QString &password)
{
    const QString outbox = site.options().dataFolder + "/outbox";
    // The file is named after the account id, so a new letter replaces the last one, just as the
    // new hash replaces the old in the row. Only the latest password can then be used.
    QSaveFile letter(QString("%1/%2.txt").arg(outbox).arg(row["id"].toInteger()));
    const QString text = QString("收件人：%1\n\n%2，你好。请在一小时内用这个新密码登录：\n%3\n")
                             .arg(row["email"].toString(), row["name"].toString(), password);
    // The order matters: the folder must exist before the file opens, and commit puts the letter
    // in place only after the text was written. A failure earlier in the chain leaves a previous
    // letter intact.
    return QDir().mkpath(outbox) && letter.open(QFile::WriteOnly) && letter.write(text.toUtf8()) > 0
           && letter.commit();
}

Response forgetPassword(const Call &call)
{
    const QJsonObject row = rowOfName(call.site, call.request.text("un"));
    const QString email = row["email"].toString();
    // This one test covers an unknown name, whose row is empty, and an account without an address.
    // It also guarantees the '@' that the masked answer below cuts at.
    if (!email.contains('@'))
        return answer::refusal("该用户不存在或没有绑定邮箱");

    const QString password = randomHex(8);
    const QString hash = hashPassword(password);
    // The letter is written before the row changes. If it fails, an earlier reset keeps both its
    // password and its end time.
    if (hash.isEmpty() || !writeResetLetter(call.site, row, password))
        return answer::refusal("邮件发送失败");
    // The ordinary password_hash is left alone, so the old password goes on working. Asking again
    // starts a fresh hour.
    call.site.database().execute(
        "UPDATE accounts SET reset_hash = ?, reset_until = ? WHERE id = ?",
        {hash, call.site.now().toSecsSinceEpoch() + resetLifetimeSeconds, row["id"].toInteger()});

    // Anyone may ask, so the answer only hints at the address.
    return answer::record({{"eml", email.left(1) + "***" + email.mid(email.lastIndexOf('@'))}});
}

} // namespace

// The first three handlers do not use call.account and so can be open to anyone. changePassword
// reads it and needs Access::SignedIn.
void addSignInRoutes(Router &router)
{
    router.addOperation("system/login", Access::Anyone, signIn);
    router.addOperation("user/register", Access::Anyone, signUp);
    router.addOperation("user/forgetpassword", Access::Anyone, forgetPassword);
    router.addOperation("user/changepassword", Access::SignedIn, changePassword);
}

} // namespace ql::server
