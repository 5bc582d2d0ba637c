#pragma once

namespace ql::server {

class Database;

/// Makes the tables that the database lacks.
void createTables(Database &database);

} // namespace ql::server
