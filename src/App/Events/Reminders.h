#pragma once

/// The notifications that the application schedules for itself. None falls before 08:00.
namespace ql::Reminders {

/// Twelve invitations to come back, the first in two days and then one every three days.
/// They replace any earlier ones.
void setupLocalNotification();

/// Cancels those invitations.
void deleteLocalNotification();

/// One reminder three days before the VIP membership ends, once for each end date.
void addLocalNotification();

} // namespace ql::Reminders
