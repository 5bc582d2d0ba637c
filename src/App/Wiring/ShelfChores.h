#pragma once

namespace ql {
class BookShelfVC;
}

namespace ql::Wiring {

/// Gives the shelf the application's work that waits for it: the push registration, the online
/// shelf and its pending removals once it loads; the new user's gift each time it comes; the files
/// parked until a sign-in, the unfinished downloads and the first visit of every tab once it is
/// there; the update check after the online shelf changed, the recommendations for an empty one
/// and the store page of a book found by the system's search, for as long as it lives.
void giveShelfItsChores(BookShelfVC &shelf);

} // namespace ql::Wiring
