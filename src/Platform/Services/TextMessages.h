#pragma once

#include <QString>
#include <QStringList>

#include <functional>

namespace ql {

/// How a text message that the user was shown ended.
enum class MessageComposeResult { Cancelled = 0, Sent = 1, Failed = 2 };

/// The device's text messages. A message goes to the carrier, which here is a stand-in that
/// takes it over HTTP: the machine has no modem. Main thread only.
namespace TextMessages {

/// Whether a carrier takes messages; without one the device cannot send.
bool canSendText();

/// Tells, at each use, the address that takes each message as a form of "to" and "body"; an
/// empty address is no carrier.
void setCarrierAddress(std::function<QString()> address);

/// The completion gets Sent once the carrier has taken the message, else Failed.
void send(const QStringList &recipients, const QString &body,
          std::function<void(MessageComposeResult)> completion);

} // namespace TextMessages

} // namespace ql
