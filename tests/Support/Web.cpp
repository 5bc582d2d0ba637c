/*
 * Runs scripts in the web view on show and waits for each answer in the event loop, so that a test
 * reads the page as if by a plain call. A click waits for the text and for drawn frames, scrolls
 * the element into view and then uses the real pointer at its centre.
 */
#include "Support/Web.h"

#include "Platform/Web/WebView.h"
#include "Support/Ui.h"

#include <QJsonArray>
#include <QJsonDocument>

namespace ql::test {

namespace {

/// A script that applies the function to the text.
QString call(const QString &function, const QString &text)
{
    // JSON escapes the text, and the spread opens the array around it: for "a" the script is
    // (f)(...["a"]).
    return '(' + function + ")(..." + QJsonDocument(QJsonArray{text}).toJson() + ')';
}

/// A page takes clicks, and shows in a screenshot, only once its frames have been drawn.
bool waitForFrames()
{
    // The first count() runs at once and leaves 3, so three animation frames must pass.
    evaluateInPage(R"(window.framesLeft = 4;
        (function count() { if (--window.framesLeft > 0) requestAnimationFrame(count); })())");
    return waitUntil([] { return evaluateInPage("window.framesLeft || 0").toInt() <= 0; });
}

} // namespace

QVariant evaluateInPage(const QString &script)
{
    const QPointer<WebView> view = find<WebView>();
    // Shared with the callback, so that an answer after the timeout still has a place to go. A
    // view that is missing or deleted ends the wait with an invalid value.
    const auto result = std::make_shared<std::optional<QVariant>>();
    if (view)
        view->evaluate(script, [result](const QVariant &value) { *result = value; });
    const bool ended = waitUntil([&] { return !view || result->has_value(); });
    return ended ? result->value_or(QVariant()) : QVariant();
}

bool waitForPageText(const QString &text)
{
    const QString script = call("text => !!document.body?.innerText.includes(text)", text);
    const auto isShown = [&] {
        const WebView *view = find<WebView>();
        return view && !view->isLoading() && evaluateInPage(script).toBool();
    };
    return waitUntil(isShown) && waitForFrames();
}

bool clickPageText(const QString &text)
{
    // Exact matches win over elements that merely contain the text.
    const QString locate = call(R"(text => {
        const holders = [...document.body.querySelectorAll('*')].filter(e => e.offsetWidth && e.innerText?.includes(text));
        const exact = holders.filter(e => e.innerText.trim() === text);
        const matches = exact.length ? exact : holders;
        const element = matches.find(e => !matches.some(other => other !== e && e.contains(other)));
        element.scrollIntoView({block: 'center', behavior: 'instant'});
        const box = element.getClientRects()[0];
        return [box.x + box.width / 2, box.y + box.height / 2];
    })",
                                text);
    if (!waitForPageText(text))
        return false;
    settle();
    const QVariantList centre = evaluateInPage(locate).toList();
    // A script that failed gives no pair of coordinates.
    if (centre.size() != 2 || !waitForFrames())
        return false;
    click(find<WebView>(), {centre.first().toInt(), centre.last().toInt()});
    return true;
}

} // namespace ql::test
