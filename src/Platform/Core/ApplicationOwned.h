#pragma once

class QObject;

namespace ql {

/// Gives the object to the application, which deletes it as it ends, while events are still
/// delivered on every thread. Qt deletes the application's own children only after it has stopped
/// delivering them, so an object that puts its work away on another thread, as a network manager
/// does, would leave that work there for good. Main thread only.
void giveObjectToTheApplication(QObject *object);

/// The same, and returns the object.
template<typename Object>
Object *giveToTheApplication(Object *object)
{
    giveObjectToTheApplication(object);
    return object;
}

} // namespace ql
