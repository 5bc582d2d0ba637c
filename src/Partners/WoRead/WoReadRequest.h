/*
 * Holds the parameters of one service call as optional texts, with a compile-time table that pairs
 * each member with the name it travels under. Code that sends a request can walk the table and
 * read through the pointers to members, with no branch per parameter. Struct and table are kept in
 * step by hand: a member left out of the table still compiles, but a loop over the table passes it
 * by.
 */
#pragma once

#include <QString>

#include <array>
#include <optional>

namespace ql {

/// One call of the WoRead interface. Every field that is set, even to an empty text, travels as a
/// parameter of its own name.
struct WoReadRequest
{
    std::optional<QString> clientid;
    std::optional<QString> channelid;
    std::optional<QString> oth_userid;
    std::optional<QString> oth_sign_name;
    std::optional<QString> oth_nick_name;
    std::optional<QString> access_token;
    std::optional<QString> cntindex;
    std::optional<QString> page_num;
    std::optional<QString> page_count;
    std::optional<QString> sort_type;
    std::optional<QString> chapterallindex;
    std::optional<QString> volumeallindex;
    std::optional<QString> chapterseno;
    std::optional<QString> lock_type;
    std::optional<QString> actionFlag;
    std::optional<QString> othBackUrl;
    // A parameter apart from access_token: filling one leaves the other unset.
    std::optional<QString> accessToken;
    std::optional<QString> source;

    using Field = std::optional<QString> WoReadRequest::*;
    // For a request r and an entry e, r.*(e.field) is the optional to test and e.name is the
    // parameter's name.
    struct NamedField
    {
        // Points at a string literal, so the table owns no memory.
        const char *name;
        Field field;
    };
    /// In the order of declaration.
    static constexpr std::array fields{
        NamedField{"clientid", &WoReadRequest::clientid},
        NamedField{"channelid", &WoReadRequest::channelid},
        NamedField{"oth_userid", &WoReadRequest::oth_userid},
        NamedField{"oth_sign_name", &WoReadRequest::oth_sign_name},
        NamedField{"oth_nick_name", &WoReadRequest::oth_nick_name},
        NamedField{"access_token", &WoReadRequest::access_token},
        NamedField{"cntindex", &WoReadRequest::cntindex},
        NamedField{"page_num", &WoReadRequest::page_num},
        NamedField{"page_count", &WoReadRequest::page_count},
        NamedField{"sort_type", &WoReadRequest::sort_type},
        NamedField{"chapterallindex", &WoReadRequest::chapterallindex},
        NamedField{"volumeallindex", &WoReadRequest::volumeallindex},
        NamedField{"chapterseno", &WoReadRequest::chapterseno},
        NamedField{"lock_type", &WoReadRequest::lock_type},
        NamedField{"actionFlag", &WoReadRequest::actionFlag},
        NamedField{"othBackUrl", &WoReadRequest::othBackUrl},
        NamedField{"accessToken", &WoReadRequest::accessToken},
        NamedField{"source", &WoReadRequest::source},
    };
};

} // namespace ql
