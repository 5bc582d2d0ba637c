#pragma once

#include <QString>

#include <array>
#include <optional>

namespace ql {

/// One page of the HeRead site. Unless `completionURL` is set, every field that is set travels as
/// a parameter of its own name; with it the address is complete as given.
struct HeReadRequest
{
    std::optional<QString> layout;
    std::optional<QString> rm;
    std::optional<QString> redirect_uri;
    std::optional<QString> bid;
    std::optional<QString> cid;
    std::optional<QString> page;
    std::optional<QString> pageSize;
    std::optional<QString> orderType;
    std::optional<QString> cm;
    std::optional<QString> bt;
    std::optional<QString> vt;
    std::optional<QString> kw;
    std::optional<QString> ot;
    std::optional<QString> it;
    std::optional<QString> st;
    std::optional<QString> ssr;
    std::optional<QString> ftl_type;
    std::optional<QString> nid;
    std::optional<QString> startTime;
    std::optional<QString> endTime;
    std::optional<QString> completionURL;

    using Field = std::optional<QString> HeReadRequest::*;
    struct NamedField
    {
        const char *name;
        Field field;
    };
    /// In the order of declaration, less the switch.
    static constexpr std::array fields{
        NamedField{"layout", &HeReadRequest::layout},
        NamedField{"rm", &HeReadRequest::rm},
        NamedField{"redirect_uri", &HeReadRequest::redirect_uri},
        NamedField{"bid", &HeReadRequest::bid},
        NamedField{"cid", &HeReadRequest::cid},
        NamedField{"page", &HeReadRequest::page},
        NamedField{"pageSize", &HeReadRequest::pageSize},
        NamedField{"orderType", &HeReadRequest::orderType},
        NamedField{"cm", &HeReadRequest::cm},
        NamedField{"bt", &HeReadRequest::bt},
        NamedField{"vt", &HeReadRequest::vt},
        NamedField{"kw", &HeReadRequest::kw},
        NamedField{"ot", &HeReadRequest::ot},
        NamedField{"it", &HeReadRequest::it},
        NamedField{"st", &HeReadRequest::st},
        NamedField{"ssr", &HeReadRequest::ssr},
        NamedField{"ftl_type", &HeReadRequest::ftl_type},
        NamedField{"nid", &HeReadRequest::nid},
        NamedField{"startTime", &HeReadRequest::startTime},
        NamedField{"endTime", &HeReadRequest::endTime},
    };
};

} // namespace ql
