/*
 * Draws short messages over the window that let input through and remove themselves when their
 * time is up. Toasts and prompts differ only in style and share one slot: each new one removes the
 * last, gets a fresh object and posts a notification. The big toast has a slot of its own and
 * keeps its object while it shows, so a new text restarts its time but not its entrance. Texts are
 * converted before they reach a Toast, which elides and wraps them anew at each painting.
 */
#include "Shell/Dialogs/ViewUtils.h"

#include "Foundation/Error.h"
#include "Foundation/Text/STTransformer.h"
#include "Platform/Ui/Animator.h"
#include "Platform/Ui/Look.h"
#include "Platform/Ui/Overlay.h"

#include <QPainter>
#include <QTextBoundaryFinder>
#include <QTimer>

#include <cmath>
#include <optional>

namespace ql {

namespace {

struct ToastStyle
{
    int fontSize;
    QMargins padding;
    /// Where its top edge lies, as a share of the window's height; without one it is centred.
    std::optional<double> top;
    int lifetimeMs;
};

// In a window 900 high, the top edge of a toast lies at 600 and that of a prompt at 300.
constexpr ToastStyle toastStyle{15, {16, 9, 16, 9}, 4.0 / 6, ViewUtils::toastLifetimeMs};
constexpr ToastStyle promptStyle{15, {16, 9, 16, 9}, 1.0 / 3, 3000};
constexpr ToastStyle bigToastStyle{20, {49, 27, 49, 27}, std::nullopt, 1000};

/// A run that no line break may cut, such as a long file name, is elided in its middle to half a
/// line, so that it neither leaves the toast nor loses its ending, and the rest of the text, which
/// may name other files, still has room beside it.
QString withRunsElided(const QString &text, const QFontMetrics &metrics, int lineWidth)
{
    const int width = lineWidth / 2;
    QString fitted;
    // Line boundaries are the places where a break is allowed, so the text between two of them is
    // one run. With a line width of 300, a run wider than 150 is elided to 150 and a narrower one
    // is copied as it is.
    QTextBoundaryFinder breaks(QTextBoundaryFinder::Line, text);
    for (qsizetype start = 0; start < text.size();) {
        qsizetype end = breaks.toNextBoundary();
        // With no boundary left the finder gives -1; the remainder then becomes the last run,
        // which also ends the loop.
        if (end < 0)
            end = text.size();
        const QString run = text.sliced(start, end - start);
        fitted += metrics.horizontalAdvance(run) > width
                      ? metrics.elidedText(run, Qt::ElideMiddle, width)
                      : run;
        start = end;
    }
    return fitted;
}

class Toast : public Overlay
{
public:
    explicit Toast(const ToastStyle &style)
        : Overlay(Level::Toast, Input::PassThrough)
        , m_style(style)
    {
        setFont(Look::font(style.fontSize));
        m_lifetime.setSingleShot(true);
        m_lifetime.callOnTimeout(this, [this] { remove(); });
        // The progress is kept in m_presence, from which paintEvent() takes both the opacity and
        // the scale.
        m_entrance.run(entranceMs, [this](double progress) {
            m_presence = progress;
            update();
        });
    }

    /// Starts the toast's time anew.
    void setText(const QString &text)
    {
        m_text = text;
        setAccessibleName(text);
        m_lifetime.start(m_style.lifetimeMs);
        update();
    }

private:
    static constexpr int entranceMs = 120;
    static constexpr int windowMargin = 10;
    static constexpr int mostLines = 2;
    static constexpr int textFlags = Qt::AlignCenter | Qt::TextWordWrap;

    void paintEvent(QPaintEvent *) override
    {
        const QFontMetrics metrics = fontMetrics();
        // For a window 400 wide and a side padding of 16, this gives 400 - 32 - 20 = 348.
        const int room = rect().marginsRemoved(m_style.padding).width() - 2 * windowMargin;
        // Word wrap leaves line ends unfilled, so each line is counted one text height short. A
        // room of 348 and a height of 20 give 2 * 328 = 656.
        const int capacity = mostLines * (room - metrics.height());
        // Long runs are shortened first. If the whole is still too wide for the capacity, its
        // beginning is cut and its end kept.
        const QString shown =
            metrics.elidedText(withRunsElided(m_text, metrics, room), Qt::ElideLeft, capacity);
        const QSize textSize = metrics.boundingRect(0, 0, room, 0, textFlags, shown).size();

        QRectF box({}, textSize.grownBy(m_style.padding));
        box.moveCenter(QRectF(rect()).center());
        if (m_style.top)
            box.moveTop(std::round(height() * *m_style.top));

        QPainter painter(this);
        const double scale = interpolate(0.95, 1.0, m_presence);
        painter.setOpacity(m_presence);
        // Shifting by the centre times (1 - scale) keeps the box's centre in place while it grows.
        // With a centre at 200 and a scale of 0.95, the shift is 10, and 200 * 0.95 + 10 is 200
        // again.
        painter.translate(box.center() * (1 - scale));
        painter.scale(scale, scale);
        Look::fillRounded(painter, box, 10, Look::withAlpha(Qt::black, 0.65));
        painter.setPen(Qt::white);
        // Uses the full room, not the narrower text width, so that the lines break just as they
        // did when the box was measured.
        painter.drawText(QRectF(box.center().x() - room / 2.0, box.top(), room, box.height()),
                         textFlags, shown);
    }

    ToastStyle m_style;
    QString m_text;
    QTimer m_lifetime;
    Animator m_entrance;
    double m_presence = 0;
};

QPointer<Toast> smallToast;
QPointer<Toast> bigToast;

void replaceSmallToast(const QString &text, const ToastStyle &style)
{
    if (smallToast)
        smallToast->remove();
    const QString shown = localized(text);
    smallToast = new Toast(style);
    smallToast->setText(shown);
    // Carries the converted text in full, before any eliding.
    NotificationCenter::post(kToastShownNotification, {}, shown);
}

} // namespace

void ViewUtils::showToast(const QString &text)
{
    replaceSmallToast(text, toastStyle);
}

void ViewUtils::showPrompt(const QString &text)
{
    replaceSmallToast(text, promptStyle);
}

void ViewUtils::showErrorTip(const Error &error)
{
    // An error of the loading domain gets this fixed advice to check the network, whatever its own
    // description says.
    showToast(error.domain == kUrlLoadingErrorDomain ? "网络未连接，请开启网络后重试"
                                                     : error.localizedDescription);
}

void NewlyViewUtils::showBigToast(const QString &text)
{
    // A big toast that has been hidden may still exist for a while; giving it a text would show
    // nothing, so a new one is made.
    if (!bigToast || bigToast->isHidden())
        bigToast = new Toast(bigToastStyle);
    bigToast->setText(localized(text));
}

void NewlyViewUtils::hideBigToastImmediately()
{
    if (bigToast)
        bigToast->remove();
}

} // namespace ql
