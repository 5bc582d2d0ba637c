#include "LocalBooks/Registration.h"

namespace ql {

void registerLocalBooks() {}

} // namespace ql
