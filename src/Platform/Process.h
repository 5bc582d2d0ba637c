#pragma once

namespace ql {

/// What every program of ours does before it makes its QApplication.
void prepareProcess();

/// What every program of ours does once its QApplication exists.
void prepareApplication();

} // namespace ql
