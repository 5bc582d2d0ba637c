#pragma once

#include <QWidget>

class QVBoxLayout;

namespace ql {

class Button;
class Label;
class TextField;

/// A caption and a field in one frame, as the account screens show them. The frame turns red to
/// point at the field that a check refused, and back when the field is edited.
class FieldBox : public QWidget
{
public:
    enum class Input { Text, Password, Email };

    FieldBox(const QString &caption, const QString &placeholder, Input input = Input::Text,
             QWidget *parent = nullptr);

    TextField *field() const { return m_field; }
    Label *caption() const { return m_caption; }
    QString text() const;

    void setCornerRadius(double radius);
    void setErrorShown(bool shown);
    bool isErrorShown() const { return m_isErrorShown; }

    /// A control at the far end, such as the drop-down of earlier accounts.
    void setAccessory(QWidget *accessory);

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    Label *m_caption;
    TextField *m_field;
    double m_cornerRadius = 0;
    bool m_isErrorShown = false;
};

/// The accent-coloured button that ends a form.
Button *makePrimaryButton(const QString &title);

/// A button with an accent outline, for the second choice.
Button *makeSecondaryButton(const QString &title);

/// A small text button in the secondary colour.
Button *makeLinkButton(const QString &title);

/// Gives the column of an account form the margins and spacing that all of them have.
void setUpFormColumn(QVBoxLayout *column);

/// Ends a form's column with its button, set apart from the fields, and room below.
void endFormColumn(QVBoxLayout *column, Button *button);

/// Puts every frame back to normal whenever one of their fields is being edited.
void clearErrorsOnEditing(const QList<FieldBox *> &boxes);

} // namespace ql
