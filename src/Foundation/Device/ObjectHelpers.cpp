/*
 * Attaches values and callbacks to any QObject by storing them as dynamic properties, and offers
 * delayed calls. Each identifier names one slot for an event block and another for a receiver; the
 * overloads without an identifier use "default". What is attached lives until it is replaced or
 * the object goes.
 */
#include "Foundation/Device/ObjectHelpers.h"

#include <QTimer>

namespace ql {

namespace {

constexpr auto coObjectProperty = "coObject";
const QString defaultIdentifier = QStringLiteral("default");

QByteArray eventProperty(const QString &identifier)
{
    // The prefix keeps an event and a receiver of the same identifier apart: "default" becomes
    // "coEvent:default" here and "coReceiver:default" below.
    return "coEvent:" + identifier.toUtf8();
}

QByteArray receiverProperty(const QString &identifier)
{
    return "coReceiver:" + identifier.toUtf8();
}

template<typename Block>
Block blockOf(const QObject &object, const QByteArray &property)
{
    // A missing property yields an empty function, so callers must test the block before calling
    // it.
    return object.property(property.constData()).value<Block>();
}

} // namespace

void performBlock(QObject &object, std::function<void()> block, std::chrono::milliseconds delay)
{
    // The object is the timer's context: the block runs in its thread, and is dropped if the
    // object is destroyed first.
    QTimer::singleShot(delay, &object, std::move(block));
}

void runBlockAfterDelay(std::function<void()> block, std::chrono::milliseconds delay)
{
    // No context object here, so whatever the block refers to must outlive the delay.
    QTimer::singleShot(delay, std::move(block));
}

void setCoObject(QObject &object, const QVariant &value)
{
    object.setProperty(coObjectProperty, value);
}

QVariant coObject(const QObject &object)
{
    return object.property(coObjectProperty);
}

void handlerEventWithBlock(QObject &object, EventBlock block, const QString &identifier)
{
    object.setProperty(eventProperty(identifier).constData(), QVariant::fromValue(block));
}

EventBlock blockForEventWithIdentifier(const QObject &object, const QString &identifier)
{
    return blockOf<EventBlock>(object, eventProperty(identifier));
}

void handlerDefaultEventWithBlock(QObject &object, EventBlock block)
{
    handlerEventWithBlock(object, std::move(block), defaultIdentifier);
}

EventBlock blockForDefaultEvent(const QObject &object)
{
    return blockForEventWithIdentifier(object, defaultIdentifier);
}

void receiveObject(QObject &object, ReceiveBlock block, const QString &identifier)
{
    object.setProperty(receiverProperty(identifier).constData(), QVariant::fromValue(block));
}

void receiveObject(QObject &object, ReceiveBlock block)
{
    receiveObject(object, std::move(block), defaultIdentifier);
}

bool sendObject(const QObject &object, const QVariant &value, const QString &identifier)
{
    // This is a copy, so the receiver may replace its own registration while it runs.
    const ReceiveBlock receive = blockOf<ReceiveBlock>(object, receiverProperty(identifier));
    if (!receive)
        return false;
    receive(value);
    return true;
}

bool sendObject(const QObject &object, const QVariant &value)
{
    return sendObject(object, value, defaultIdentifier);
}

} // namespace ql
