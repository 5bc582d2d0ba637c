/*
 * Lets a signed-in user read and edit the profile, submit labels, and send and read back feedback.
 * The handlers use call.account without testing it, so their routes must stay registered with
 * Access::SignedIn. The statements here take the account id from there and not from a request
 * field, which confines each user to their own rows.
 */
#include "LocalServer/Routes.h"
#include "LocalServer/Site.h"

namespace ql::server {

namespace {

Response profile(const Call &call)
{
    return answer::record(call.account->toProfile());
}

Response updateProfile(const Call &call)
{
    // nullif turns an empty field into NULL, and coalesce then keeps the stored value. A request
    // with "nn" filled and "eml" and "ic" empty changes the nickname alone. It follows that this
    // route cannot clear a field.
    call.site.database().execute("UPDATE accounts SET email = coalesce(nullif(?, ''), email),"
                                 " nickname = coalesce(nullif(?, ''), nickname),"
                                 " avatar = coalesce(nullif(?, ''), avatar) WHERE id = ?",
                                 {call.request.text("eml"), call.request.text("nn"),
                                  call.request.text("ic"), call.account->id});
    return answer::list();
}

Response submitLabels(const Call &call)
{
    // Unlike updateProfile, this writes both columns as they arrive, without falling back to the
    // stored values.
    call.site.database().execute(
        "UPDATE accounts SET labels = ?, sex = ? WHERE id = ?",
        {call.request.text("ch"), call.request.text("s"), call.account->id});
    return answer::list();
}

constexpr const char *kAcknowledgement = "您好，我们已经收到您的反馈，会在三个工作日内处理，并通过"
                                         "您留下的联系方式回复。感谢您帮助墨屿变得更好！";

Response submitFeedback(const Call &call)
{
    const Request &request = call.request;
    // Trimming serves the test alone: a message of blanks is refused, but an accepted one is
    // stored with its spacing.
    if (request.text("usgt").trimmed().isEmpty())
        return answer::refusal("请填写反馈内容");
    // The desk acknowledges every message at once; a person answers later in the same place.
    const QString now = toWire(call.site.now());
    // Both dates take the same `now`, so the automatic reply bears the very time of the message.
    call.site.database().execute("INSERT INTO feedback (account, content, phone, qq, created,"
                                 " reply, replied) VALUES (?, ?, ?, ?, ?, ?, ?)",
                                 {call.account->id, request.text("usgt"), request.text("mob"),
                                  request.text("qq"), now, QString(kAcknowledgement), now});
    return answer::list();
}

Response listFeedback(const Call &call)
{
    // The aliases become the field names of the answer, so renaming one changes what clients
    // receive. The condition on the account keeps out other users' messages.
    return answer::list(call.site.database().select(
        "SELECT id, content AS nvContent, reply AS nvReply, created AS dCreateDate,"
        " replied AS dRepDate FROM feedback WHERE account = ? ORDER BY id",
        {call.account->id}));
}

} // namespace

void addProfileRoutes(Router &router)
{
    router.addOperation("user/getuserinfo", Access::SignedIn, profile);
    router.addOperation("user/updateuserinfo", Access::SignedIn, updateProfile);
    router.addOperation("user/submituserlabel", Access::SignedIn, submitLabels);
    router.addOperation("user/summitusersuggest", Access::SignedIn, submitFeedback);
    router.addOperation("user/getusersuggest", Access::SignedIn, listFeedback);
}

} // namespace ql::server
