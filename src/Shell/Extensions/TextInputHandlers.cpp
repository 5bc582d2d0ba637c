/*
 * Gives a text input one handler object that holds both of its callbacks. The handler is a
 * QValidator child of the input, so the setters find it again by searching the children, and it
 * dies with the input. A line edit consults it before an edit takes effect; a text view has no
 * validator, so there the edit is checked afterwards and undone if refused. Focus and key events
 * reach the handler through an event filter.
 */
#include "Shell/Extensions/TextInputHandlers.h"

#include <QKeyEvent>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTimer>
#include <QValidator>

namespace ql {

namespace {

/// What both kinds of input share: the callbacks, and editing that begins and ends with the focus.
template<typename Action>
class Handler : public QValidator
{
public:
    EditCheck checkBlock;
    std::function<bool(Action)> actionTypeBlock;

    // Without a callback every question is answered with yes.
    bool ask(Action action) const { return !actionTypeBlock || actionTypeBlock(action); }

protected:
    explicit Handler(QWidget *input)
        : QValidator(input)
    {
        input->installEventFilter(this);
    }

    State validate(QString &text, int &) const override
    {
        // The text already accepted passes unasked, so the check runs only for a real change and
        // only if one is set.
        return text == acceptedText || !checkBlock || checkBlock(text, acceptedText) ? Acceptable
                                                                                     : Invalid;
    }

    bool eventFilter(QObject *watched, QEvent *event) override
    {
        auto *input = static_cast<QWidget *>(watched);
        // The flag keeps questions from repeating. When an ending is refused, the returning focus
        // finds editing still on and asks nothing; when a beginning is refused, the focus loss
        // that follows finds it off.
        if (event->type() == QEvent::FocusIn && !m_isEditing) {
            // On a refusal the focus is moved by a zero timer, after the current focus event has
            // been delivered. The input is the timer's context, so the call is dropped if the
            // input is gone by then.
            m_isEditing = ask(Action::ShouldBeginEditing);
            if (m_isEditing)
                ask(Action::DidBeginEditing);
            else
                QTimer::singleShot(0, input, [input] { input->clearFocus(); });
        } else if (event->type() == QEvent::FocusOut && m_isEditing) {
            m_isEditing = !ask(Action::ShouldEndEditing);
            if (m_isEditing)
                QTimer::singleShot(0, input, [input] { input->setFocus(); });
            else
                ask(Action::DidEndEditing);
        }
        // The event is only observed here; the input still handles it.
        return false;
    }

    // The last text let through, handed to the check as the current text.
    QString acceptedText;

private:
    // True from a granted beginning to a granted ending, which is not the same as having the
    // focus.
    bool m_isEditing = false;
};

class TextFieldHandler : public Handler<TextFieldAction>
{
public:
    explicit TextFieldHandler(QLineEdit *field)
        : Handler(field)
    {
        acceptedText = field->text();
        field->setValidator(this);
        // textChanged also fires for setText(), so text set by the program becomes the accepted
        // text too.
        connect(field, &QLineEdit::textChanged, this,
                [this](const QString &text) { acceptedText = text; });
    }

private:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() != QEvent::KeyPress)
            return Handler::eventFilter(watched, event);
        const int key = static_cast<QKeyEvent *>(event)->key();
        // Returning true swallows the key, so the field never sees a Return that the callback
        // refused.
        return (key == Qt::Key_Return || key == Qt::Key_Enter)
               && !ask(TextFieldAction::ShouldReturn);
    }
};

class TextViewHandler : public Handler<TextViewAction>
{
public:
    explicit TextViewHandler(QPlainTextEdit *view)
        : Handler(view)
    {
        acceptedText = view->toPlainText();
        connect(view, &QPlainTextEdit::textChanged, this, [this, view] { review(*view); });
        connect(view, &QPlainTextEdit::selectionChanged, this,
                [this] { ask(TextViewAction::DidChangeSelection); });
    }

private:
    /// A text view cannot be asked beforehand, so a refused edit is taken back.
    void review(QPlainTextEdit &view)
    {
        QString text = view.toPlainText();
        int cursor = view.textCursor().position();
        // Putting the old text back below fires textChanged again. That nested call ends here, so
        // an undone edit reports no DidChange.
        if (text == acceptedText)
            return;
        if (validate(text, cursor) == Acceptable) {
            acceptedText = text;
            ask(TextViewAction::DidChange);
            return;
        }
        // Works out where the cursor stood before the edit. With "abc" accepted and "de" pasted at
        // its end, the cursor is at 5 and the text grew by 2, which gives 3. It is needed because
        // setPlainText() resets the cursor; the clamp keeps the position inside the restored text.
        const qsizetype before = cursor - (text.size() - acceptedText.size());
        view.setPlainText(acceptedText);
        QTextCursor restored = view.textCursor();
        restored.setPosition(int(std::clamp<qsizetype>(before, 0, acceptedText.size())));
        view.setTextCursor(restored);
    }
};

template<typename InputHandler>
InputHandler *installedHandler(const QWidget *input)
{
    // The search is by QValidator because the handler classes have no meta-object of their own;
    // the cast then picks the right one, and yields null if there is none.
    return dynamic_cast<InputHandler *>(input->findChild<QValidator *>());
}

template<typename InputHandler, typename Input>
InputHandler &handlerOf(Input *input)
{
    auto *handler = installedHandler<InputHandler>(input);
    // The new handler's parent is the input, which owns it, so nothing is deleted here.
    return handler ? *handler : *new InputHandler(input);
}

} // namespace

void setCheckEditContentBlock(QLineEdit *field, EditCheck check)
{
    handlerOf<TextFieldHandler>(field).checkBlock = std::move(check);
}

void setCheckEditContentBlock(QPlainTextEdit *view, EditCheck check)
{
    handlerOf<TextViewHandler>(view).checkBlock = std::move(check);
}

void setActionTypeBlock(QLineEdit *field, std::function<bool(TextFieldAction)> callback)
{
    handlerOf<TextFieldHandler>(field).actionTypeBlock = std::move(callback);
}

void setActionTypeBlock(QPlainTextEdit *view, std::function<bool(TextViewAction)> callback)
{
    handlerOf<TextViewHandler>(view).actionTypeBlock = std::move(callback);
}

bool shouldClear(QLineEdit *field)
{
    // Only looks the handler up and never creates one; a field without a handler may be cleared.
    const auto *handler = installedHandler<TextFieldHandler>(field);
    return !handler || handler->ask(TextFieldAction::ShouldClear);
}

} // namespace ql
