/*
 * Keeps a shelf of books for each account, together with the reading position the client reports.
 * Adding and updating share storePosition, which writes just the position fields that were sent.
 * The statements that read, change or delete entries also name the account, so the id of someone
 * else's entry matches nothing.
 */
#include "LocalServer/Routes.h"
#include "LocalServer/Site.h"

namespace ql::server {

namespace {

/// NULL for a parameter that was not sent, which leaves the stored value alone.
QVariant ifSent(const Request &request, const QString &key)
{
    // The test is for the presence of the key, not for its value; coalesce in storePosition then
    // keeps the stored value wherever this gives NULL.
    return request.parameters.contains(key) ? QVariant(request.text(key)) : QVariant();
}

// Returns whether an entry was updated, which updatePosition relies on to tell a missing book from
// a stored position.
bool storePosition(const Call &call, qint64 entry)
{
    QVariantList values;
    // The values are bound by place, so this order must match the columns in the statement below.
    // A new field has to be added at the same position in both, ahead of the entry and account
    // ids.
    for (const char *key : {"lrc", "lrp", "lrpt", "lrbk", "lrt", "lvut"})
        values.append(ifSent(call.request, key));
    return call.site.database().execute(
        "UPDATE shelf SET lrc = coalesce(?, lrc), lrp = coalesce(?, lrp), lrpt = coalesce(?, lrpt),"
        " lrbk = coalesce(?, lrbk), lrt = coalesce(?, lrt), lvut = coalesce(?, lvut)"
        " WHERE bsid = ? AND account = ?",
        values << entry << call.account->id);
}

Response listShelf(const Call &call)
{
    // The id goes out as text, the same form in which addToShelf returns it, so a client can
    // compare the two directly.
    return answer::list(call.site.database().select(
        "SELECT CAST(bsid AS TEXT) AS bsid, bkid, bn, fm, obt, lrc, lrp, lrpt, lrbk, lrt, lvut"
        " FROM shelf WHERE account = ? ORDER BY shelf.bsid",
        {call.account->id}));
}

Response addToShelf(const Call &call)
{
    const Request &request = call.request;
    if (request.text("bkid").isEmpty())
        return answer::refusal("缺少书籍编号");

    // Adding a book again, as a second device does, must not lose the position of the first.
    Database &database = call.site.database();
    // Relies on a uniqueness rule in the table: for a book already on the shelf the insert is
    // ignored and isNew is false. The stored title and other columns then stay as they were too.
    const bool isNew = database.execute(
        "INSERT OR IGNORE INTO shelf (account, bkid, bn, fm, obt) VALUES (?, ?, ?, ?, ?)",
        {call.account->id, request.text("bkid"), request.text("bn"), request.text("fm"),
         request.text("obt")});
    // Looking the id up by account and book works for a new entry and an old one alike; an ignored
    // insert would have no new id to offer.
    const QJsonObject row =
        database.selectOne("SELECT bsid FROM shelf WHERE account = ? AND bkid = ?",
                           {call.account->id, request.text("bkid")});
    const qint64 entry = row["bsid"].toInteger();
    if (isNew)
        storePosition(call, entry);
    return answer::record({{"bsid", QString::number(entry)}});
}

Response updatePosition(const Call &call)
{
    return storePosition(call, call.request.number("bsid")) ? answer::list()
                                                            : answer::refusal("书架上没有这本书");
}

Response removeFromShelf(const Call &call)
{
    // "12,15" removes entries 12 and 15. A piece that is not a number converts to 0. The answer
    // does not depend on whether a row was found, so a client may repeat a removal.
    for (const QString &entry : call.request.text("bsids").split(',')) {
        call.site.database().execute("DELETE FROM shelf WHERE bsid = ? AND account = ?",
                                     {entry.toLongLong(), call.account->id});
    }
    return answer::list();
}

} // namespace

void addShelfRoutes(Router &router)
{
    router.addOperation("user/getuseronlinebookshelfs", Access::SignedIn, listShelf);
    router.addOperation("user/adduseronlinebookshelf", Access::SignedIn, addToShelf);
    router.addOperation("user/updateuseronlinebookshelf", Access::SignedIn, updatePosition);
    router.addOperation("user/deleteuseronlinebookshelf", Access::SignedIn, removeFromShelf);
}

} // namespace ql::server
