#pragma once

#include <QList>

#include <functional>

class QLabel;
class QScrollArea;
class QWidget;

namespace ql {

/// Makes any widget tappable; a tap on a button inside it does not count. A later callback replaces
/// the earlier one.
void addTagEvenBlock(QWidget *widget, std::function<void()> callback);

/// A tap on the widget ends the editing in each of the inputs.
void hideKeyboardWithOutTapTextFiledAndTextView(QWidget *widget, const QList<QWidget *> &inputs);

/// Calls back with the height of the window that an on-screen keyboard covers, whenever it changes.
void followKeyboard(const QWidget *owner, std::function<void(int coveredHeight)> callback);

/// Keeps the input that is being edited above an on-screen keyboard, and scrolls back afterwards.
void registerForKeyboardNotificationsWithScrollView(QScrollArea *area,
                                                    const QList<QWidget *> &inputs);

/// The height that the label's text needs at its width, and the width it needs on one line.
int sizeWithContent(const QLabel &label);
int widthWithContent(const QLabel &label);
void setAutoHeightWithContent(QLabel &label);

} // namespace ql
