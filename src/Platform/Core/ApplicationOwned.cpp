#include "Platform/Core/ApplicationOwned.h"

#include "Platform/Core/Queues.h"

#include <QCoreApplication>
#include <QList>
#include <QPointer>

namespace ql {

namespace {

struct Owned
{
    QList<QPointer<QObject>> objects;
    /// The application's end calls each routine once, so a later application needs it again.
    bool isRoutineAdded = false;
};

Owned &owned()
{
    static Owned state;
    return state;
}

/// In the order given, as the application would delete its children.
void deleteOwned()
{
    owned().isRoutineAdded = false;
    for (const QPointer<QObject> &object : std::exchange(owned().objects, {}))
        delete object.data();
}

} // namespace

void giveObjectToTheApplication(QObject *object)
{
    Q_ASSERT(isMainThread());
    object->setParent(QCoreApplication::instance());
    if (!std::exchange(owned().isRoutineAdded, true))
        qAddPostRoutine(deleteOwned);
    owned().objects.removeIf([](const QPointer<QObject> &given) { return given.isNull(); });
    owned().objects.append(object);
}

} // namespace ql
