#pragma once

#include <QString>

// What callers hand to the content server's operations. Every field is plain text, never escaped;
// one that is left null is not sent. docs/PROTOCOL.md gives the meaning of each.

namespace ql {

struct BookVolumeListRequest
{
    QString bid;
    /// The page, from 1, and its size.
    QString pi, ps;
};

struct AddOnlineBookRequest
{
    /// The book's id, title and cover address.
    QString bkid, bn, fm;
    QString obt;
    /// The reading position.
    QString lrbk, lrc, lrp, lrpt;
    /// The dates of the last reading and of the newest chapter.
    QString lrt, lvut;
};

struct UpdateOnlineBookRequest
{
    /// The entry of the online shelf. The other fields are as in AddOnlineBookRequest.
    QString bsid;
    QString lrbk, lrc, lrp, lrpt;
    QString lrt, lvut;
};

/// Asks what `rgc` chapters cost, from the chapter with `vid` and `oid` on.
struct VolumePaymentInfoRequest
{
    QString bid, vid, oid, rgc;
    /// Sent for a run only.
    QString isc;
    /// Sent for a single chapter only.
    QString pmd;
};

/// Pays for `rgc` chapters from the chapter with `vid` and `oid` on.
struct BuyChaptersRequest
{
    QString bid, vid, oid, rgc;
    QString isrm, rnd, isc;
    /// As the PaymentInfo gave them. Nothing is bought without `pmd`.
    QString pmd, pst, pmid, upmid;
};

struct LoginAndRegisterRequest
{
    /// For a social sign-in.
    QString thirdUserId, thirdType, nickName, imageUrl, sex, bth, personalText;
    /// For an account.
    QString userName, password, emailAddress;
    /// For a guest.
    QString idfa, mac, travellerType;
};

struct ChangePasswordRequest
{
    /// The new password, the old one and the user name.
    QString npw, opw, un;
};

struct FeedBackRequest
{
    /// The text, and the reader's phone and QQ numbers.
    QString usgt, mob, qq;
};

struct UpdateUserInfoRequest
{
    /// The e-mail address, the nickname and the avatar's address.
    QString email, nn, ic;
};

struct UserLabelsRequest
{
    QString labels, sex;
};

/// Names a book and its first chapter.
struct WholeReadBookRequest
{
    QString bid, svid, soid;
};

struct ChapterAddressRequest
{
    QString bid, vid;
};

} // namespace ql
