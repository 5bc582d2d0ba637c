#pragma once

namespace ql {

/// Makes the two operators' readers and chapter lists those of their books.
void registerPartners();

} // namespace ql
