#pragma once

#include "Platform/Ui/Look.h"

#include <QAbstractButton>
#include <QMap>

#include <functional>

namespace ql {

/// A flat button with a title, an icon or both. It dims while pressed, or changes its background
/// where it has a colour for that. "Selected" is Qt's checked state, which only the owner sets.
class Button : public QAbstractButton
{
public:
    struct Colors
    {
        /// Invalid for the application's accent colour.
        QColor foreground;
        QColor background = Qt::transparent;
        QColor border = Qt::transparent;
    };

    enum class State { Normal, Pressed, Selected, Disabled };
    enum class IconPlace { BeforeTitle, AboveTitle, AfterTitle };

    explicit Button(const QString &title = {}, QWidget *parent = nullptr);

    /// A button that shows only an icon; `description` is for screen readers and tests.
    static Button *withIcon(const QString &imageName, const QString &description,
                            QWidget *parent = nullptr);

    /// The icon takes the foreground colour.
    void setImage(const QString &imageName, int size = 20,
                  IconPlace place = IconPlace::BeforeTitle);
    QString imageName() const { return m_imageName; }

    void setColors(State state, const Colors &colors);
    /// Those of the normal state where the given one has none.
    Colors colors(State state) const
    {
        return m_colors.value(state, m_colors.value(State::Normal));
    }
    void setColor(const QColor &foreground);
    void setFontSize(int size);
    void setCornerRadius(double radius);
    void setPadding(QSize padding);

    void setSelected(bool selected);
    bool isSelected() const { return isChecked(); }

    /// Adds a handler for the tap.
    void onClick(std::function<void()> handler);

    QSize sizeHint() const override;

protected:
    State state() const;
    void paintEvent(QPaintEvent *event) override;
    void nextCheckState() override {}

private:
    QSize contentSize() const;
    void paintContent(QPainter &painter, const QColor &color) const;

    QMap<State, Colors> m_colors;
    QString m_imageName;
    int m_imageSize = 0;
    IconPlace m_iconPlace = IconPlace::BeforeTitle;
    double m_cornerRadius = 0;
    QSize m_padding{12, 8};
};

} // namespace ql
