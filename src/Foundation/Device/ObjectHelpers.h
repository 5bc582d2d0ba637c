#pragma once

#include <QObject>
#include <QVariant>

#include <chrono>
#include <functional>

// Small helpers that any QObject can use: a callback run later, one extra value attached to it,
// and callbacks kept on it under names. They live in the object's own properties and timers, so
// they go with it.

namespace ql {

/// Runs the block once the delay has passed, on the object's thread; not if the object has gone.
void performBlock(QObject &object, std::function<void()> block, std::chrono::milliseconds delay);
/// The same with no object to tie it to, on the calling thread's event loop.
void runBlockAfterDelay(std::function<void()> block, std::chrono::milliseconds delay);

/// One extra value kept on the object; null until one is set.
void setCoObject(QObject &object, const QVariant &value);
QVariant coObject(const QObject &object);

/// A block that answers an event of the object by its identifier; a later one replaces it.
using EventBlock = std::function<QVariant(const QVariant &)>;
void handlerEventWithBlock(QObject &object, EventBlock block, const QString &identifier);
/// Empty when none is kept under the identifier.
EventBlock blockForEventWithIdentifier(const QObject &object, const QString &identifier);
void handlerDefaultEventWithBlock(QObject &object, EventBlock block);
EventBlock blockForDefaultEvent(const QObject &object);

/// A block that a later sendObject() with the same identifier calls with what it sends.
using ReceiveBlock = std::function<void(const QVariant &)>;
void receiveObject(QObject &object, ReceiveBlock block, const QString &identifier);
void receiveObject(QObject &object, ReceiveBlock block);
/// Whether a block was there to receive it.
bool sendObject(const QObject &object, const QVariant &value, const QString &identifier);
bool sendObject(const QObject &object, const QVariant &value);

} // namespace ql
