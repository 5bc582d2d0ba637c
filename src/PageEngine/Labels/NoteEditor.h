#pragma once

#include <QString>

#include <functional>

namespace ql {

/// The card in which a note is written over the words it is about. Saving reports the note as it
/// stands, perhaps empty; cancelling reports nothing.
namespace NoteEditor {

void edit(const QString &quote, const QString &note, std::function<void(QString note)> saved);

} // namespace NoteEditor

} // namespace ql
