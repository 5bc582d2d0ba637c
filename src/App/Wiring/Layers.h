#pragma once

namespace ql::Wiring {

/// Fills the registries through which lower layers reach higher ones: record classes, reader
/// controllers and the providers of a book's text. It runs before the first frame, so it starts
/// nothing and reads nothing. Further calls do nothing.
void registerLayers();

} // namespace ql::Wiring
