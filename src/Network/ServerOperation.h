#pragma once

#include "Foundation/Text/SecretMasking.h"
#include "Network/NetworkEntity.h"
#include "Network/NetworkResult.h"

#include <QList>

#include <chrono>
#include <functional>
#include <type_traits>
#include <variant>

namespace ql {

namespace NetworkService {

/// Called once on the main thread. The result carries the error too.
template<typename Result>
using Completion = std::function<void(const NetworkError &error, const Result &result)>;

} // namespace NetworkService

/// What an operation that takes no values is called with.
struct NoRequest
{};

/// What a request carries besides its own parameters.
enum class Credentials {
    /// Only the parameters that every request carries.
    None,
    /// Also the user's token, empty before sign-in.
    Token,
    /// Also the device's system, model, screen and push token, for the sign-ins.
    Device,
};

/// Whether the result tells the address of its request, for the error log.
enum class Address { Omitted, Reported };

/// The objects of an accepted answer's "dt", in order.
using Elements = QList<QJsonObject>;

namespace ServerOperationSupport {

/// What the main thread still has to do about an answer once it is read.
enum class Followup {
    None,
    AlertDeveloper,
    /// And tell the application that the user's token ran out.
    ReportOverdueToken,
};

/// An answer, checked and taken apart. Safe for any bytes and on any thread.
struct Checked
{
    NetworkResult result;
    /// "dt" as it came, when the server accepted.
    QJsonValue content;
    Elements elements;
    Followup followup = Followup::None;
    /// The answer as it came, when the server refused for any reason but an overdue token.
    QJsonObject refusal;
    /// The objects of that refusal's "dt", which some refusals give to say what stands instead.
    Elements refusedElements;
};

Checked check(const QByteArray &body);

/// Records a refusal in the error log, with the address that it answered. Any thread.
void logRefusal(const QString &url, const Checked &checked);

/// Main thread only. The body is what a developer is shown of a refusal.
void follow(Followup followup, const QString &body);

/// The request to `path` with the parameters, escaped, and those that the credentials add.
NetworkEntity entityFor(const char *path, Credentials credentials,
                        NetworkEntity::Parameters parameters);

/// "key=value&key=value", escaped, for a form.
QByteArray formOf(const NetworkEntity::Parameters &parameters);

/// Sends to the content server. The body of an answer, whatever its status, goes to `read` off
/// the main thread, in the order of the answers; what that gives goes to `done` on the main
/// thread, unless the session is gone. When no answer came, `done` gets the error and nothing.
void send(const NetworkEntity &entity,
          std::function<std::shared_ptr<void>(const QByteArray &)> read,
          std::function<void(const NetworkError &, const std::shared_ptr<void> &)> done);

} // namespace ServerOperationSupport

/// One operation of the content server: where it goes, how its parameters are built and how its
/// answer becomes a model. Call it like a function with the request, if it takes one, and a
/// completion, which may be null. The answer is read off the main thread.
template<typename Request, typename Model>
struct ServerOperation
{
    using Result = std::conditional_t<std::is_void_v<Model>, NetworkResult, NetworkResultOf<Model>>;
    using Completion = NetworkService::Completion<Result>;
    /// The model, or a stand-in when the operation has none.
    using Value = std::conditional_t<std::is_void_v<Model>, std::monostate, Model>;

    /// The module and the operation, as in "/v1/book/?vw=nml&op=getbookvolumelist".
    const char *path;
    Credentials credentials = Credentials::Token;
    NetworkEntity::Parameters (*parameters)(const Request &request) = nullptr;
    /// Builds the model from "dt"'s objects, when there are any.
    Value (*fromElements)(const Elements &elements) = nullptr;
    /// Or from "dt" as it came, which may be undefined.
    Value (*fromContent)(const QJsonValue &content) = nullptr;
    /// Builds the model of a refusal from its "dt"'s objects, for an operation whose refusals say
    /// what stands instead. The result stays refused.
    Value (*fromRefusedElements)(const Elements &elements) = nullptr;
    /// An accepted answer whose model fails this counts as refused, with the server's message.
    bool (*isUsable)(const Value &model) = nullptr;
    /// Keeps what an accepted answer gave, on the main thread.
    void (*keep)(const Value &model) = nullptr;
    /// Makes it a POST with these as its form.
    NetworkEntity::Parameters (*form)(const Request &request) = nullptr;
    /// Zero for the sender's own.
    std::chrono::milliseconds timeout{};
    Address address = Address::Omitted;

    NetworkEntity entity(const Request &request) const
    {
        NetworkEntity entity = ServerOperationSupport::entityFor(
            path, credentials, parameters ? parameters(request) : NetworkEntity::Parameters());
        if (form) {
            entity.method = HttpMethod::Post;
            entity.bodyData = ServerOperationSupport::formOf(form(request));
        }
        entity.timeout = timeout;
        return entity;
    }

    /// What the completion would get for this body, with the main thread's part done at once.
    Result parse(const QByteArray &body) const
    {
        Reading reading = read(body);
        settle(reading);
        return reading.result;
    }

    void operator()(const Request &request, Completion completion) const
    {
        const NetworkEntity entity = this->entity(request);
        const QString url = address == Address::Reported ? maskSecrets(entity.url) : QString();
        // Copies, so that the operation may be a temporary; it is a few pointers.
        ServerOperationSupport::send(
            entity,
            [operation = *this, sentTo = entity.url](const QByteArray &body) {
                return std::make_shared<Reading>(operation.read(body, sentTo));
            },
            [operation = *this, url, completion = std::move(completion)](
                const NetworkError &error, const std::shared_ptr<void> &reading) {
                operation.finish(reading ? std::move(*static_cast<Reading *>(reading.get()))
                                         : Reading{.result = failed(error)},
                                 url, completion);
            });
    }

    void operator()(Completion completion) const requires std::is_same_v<Request, NoRequest>
    {
        (*this)(NoRequest(), std::move(completion));
    }

private:
    struct Reading
    {
        Result result;
        ServerOperationSupport::Followup followup = ServerOperationSupport::Followup::None;
    };

    static Result failed(const NetworkError &error)
    {
        Result result;
        result.error = error;
        return result;
    }

    /// With the address that the body answered, a refusal is logged as well.
    Reading read(const QByteArray &body, const QString &sentTo = {}) const
    {
        ServerOperationSupport::Checked checked = ServerOperationSupport::check(body);
        if (!sentTo.isEmpty())
            ServerOperationSupport::logRefusal(sentTo, checked);
        Reading reading{.followup = checked.followup};
        static_cast<NetworkResult &>(reading.result) = std::move(checked.result);
        if constexpr (!std::is_void_v<Model>) {
            Result &result = reading.result;
            if (fromElements && !checked.elements.isEmpty())
                result.resultModel = fromElements(checked.elements);
            if (fromContent && result.isSucceed)
                result.resultModel = fromContent(checked.content);
            if (fromRefusedElements && !checked.refusedElements.isEmpty())
                result.resultModel = fromRefusedElements(checked.refusedElements);
            if (isUsable && result.isSucceed && !isUsable(result.resultModel)) {
                result.isSucceed = false;
                result.errorStr = result.resultDic.value("em").toString();
                result.resultModel = {};
            }
        }
        return reading;
    }

    void settle(const Reading &reading) const
    {
        ServerOperationSupport::follow(reading.followup, reading.result.resultStr);
        if constexpr (!std::is_void_v<Model>) {
            if (keep && reading.result.isSucceed)
                keep(reading.result.resultModel);
        }
    }

    void finish(Reading reading, const QString &url, const Completion &completion) const
    {
        settle(reading);
        // Also after a failure, which is when the log wants it most.
        reading.result.requestUrl = url;
        if (completion)
            completion(reading.result.error, reading.result);
    }
};

} // namespace ql
