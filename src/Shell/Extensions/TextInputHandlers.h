#pragma once

#include <QString>

#include <functional>

class QLineEdit;
class QPlainTextEdit;

// Callbacks that veto the edits of a text input or follow its editing. They live as long as the
// input, and a later one replaces an earlier one of its kind.

namespace ql {

using EditCheck = std::function<bool(const QString &newText, const QString &currentText)>;

enum class TextFieldAction {
    ShouldBeginEditing = 1,
    DidBeginEditing = 2,
    ShouldEndEditing = 3,
    DidEndEditing = 4,
    ShouldClear = 5,
    ShouldReturn = 6,
};

enum class TextViewAction {
    ShouldBeginEditing = 1,
    ShouldEndEditing = 2,
    DidBeginEditing = 3,
    DidEndEditing = 4,
    DidChange = 5,
    DidChangeSelection = 6,
};

void setCheckEditContentBlock(QLineEdit *field, EditCheck check);
void setCheckEditContentBlock(QPlainTextEdit *view, EditCheck check);

/// The callback's answer decides each "should" and is ignored for each "did".
void setActionTypeBlock(QLineEdit *field, std::function<bool(TextFieldAction)> callback);
void setActionTypeBlock(QPlainTextEdit *view, std::function<bool(TextViewAction)> callback);

/// Asks the field's callback whether its clear button may empty it.
bool shouldClear(QLineEdit *field);

/// Refuses an edit that would make the text longer, as a whole. A negative maximum allows all.
template<typename Input>
void setMaxLength(Input *input, int maximum)
{
    setCheckEditContentBlock(input, [maximum](const QString &newText, const QString &) {
        return maximum < 0 || newText.size() <= maximum;
    });
}

} // namespace ql
