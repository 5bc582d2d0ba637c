/*
 * Builds the rows for size, spacing, family and script, and reports each choice to the delegate as
 * a ReaderFontChange. The panel keeps no levels of its own: its buttons work out the new level
 * from the stored settings when tapped, and reloadMenu brings the controls in line with what is
 * stored. Its rows must exist before reloadMenu runs, so the constructor adds them. The other
 * half, applyFontChoice, writes such a change into the settings it is given, without saving them.
 */
#include "Reader/Menu/QLReaderSubMenuFontVC.h"

#include "Foundation/Config/AppSetting.h"
#include "Foundation/Config/ConfigDefine.h"
#include "Foundation/Reader/BookReaderSetting.h"
#include "Foundation/Text/STTransformer.h"
#include "PageEngine/Controls/MenuLook.h"
#include "PageEngine/Controls/PXLevelSlideView.h"
#include "PageEngine/Controls/ReaderButtons.h"
#include "Platform/Ui/Label.h"
#include "Platform/Ui/Scroller.h"
#include "Shell/Controls/Switch.h"
#include "Shell/Theme/QLAppThemeManager.h"

#include <QBoxLayout>
#include <QScrollArea>

namespace ql {

namespace {

constexpr int captionSize = 13;
constexpr int captionWidth = 42;
constexpr int buttonHeight = 30;

BookReaderSetting &setting()
{
    return BookReaderSetting::sharedBookReaderSetting();
}

Label *makeCaption(const QString &text)
{
    auto *label = new Label({}, captionSize, MenuLook::caption);
    label->setFixedWidth(captionWidth);
    followLanguage(label, [label, text] { label->setText(localized(text)); });
    return label;
}

// Each takes one choice into the settings, and is false when there was nothing to change.

bool applyFontChange(BookReaderSetting &setting, FontChange::Size change)
{
    // Levels are compared rather than the stored values, so choosing the present level leaves the
    // value exactly as it was.
    if (change.level == setting.fontSizeLevel())
        return false;
    setting.fontSize = BookReaderSetting::fontSizeFromFontSizeLevel(change.level);
    return true;
}

bool applyFontChange(BookReaderSetting &setting, FontChange::LineMargin change)
{
    if (change.level == setting.lineMarginLevel())
        return false;
    setting.lineHeight = BookReaderSetting::lineMarginFromLineMarginLevel(change.level);
    return true;
}

bool applyFontChange(BookReaderSetting &setting, FontChange::ParagraphMargin change)
{
    if (change.level == setting.paragraphMarginLevel())
        return false;
    // Unlike the two settings above, this one is written through a setter and not as a plain
    // field.
    setting.setParagraphMargin(
        BookReaderSetting::paragraphMarginFromParagraphMarginLevel(change.level));
    return true;
}

bool applyFontChange(BookReaderSetting &setting, const FontChange::Family &change)
{
    // This reports a change even for the same family. The font cells avoid that by not reporting a
    // font that is in use.
    setting.fontFamily = change.displayName;
    return true;
}

/// The script is the application's setting, not the reader's.
bool applyFontChange(BookReaderSetting &, FontChange::Script)
{
    return false;
}

} // namespace

QLReaderSubMenuFontVC::QLReaderSubMenuFontVC(QLReaderSubMenuFontVCDelegate &delegate)
    : m_delegate(delegate)
{
    addFontSizeRow();
    addMarginRow();
    addFontFamilyRow();
    // Without this row m_stSwitch and m_stTipLabel stay null, which reloadMenu has to allow for.
    if (!ConfigDefine::isOverSeaVersion())
        addScriptRow();
}

void QLReaderSubMenuFontVC::addFontSizeRow()
{
    const auto makeButton = [this](const QString &title, int fontSize, int step) {
        auto *button = new QLReaderSimpleBtn(title);
        button->setFontSize(fontSize);
        button->setFixedSize(captionWidth, 36);
        button->onClick([this, step] { handleFontSizeBtnAction(step); });
        return button;
    };

    m_fontSizeLevelSlideView = new PXLevelSlideView;
    m_fontSizeLevelSlideView->levelCount = BookReaderSetting::fontSizeLevelCount;
    m_fontSizeLevelSlideView->thumbImage = "reader_main_slider";
    m_fontSizeLevelSlideView->levelSlideViewDidChangeToLevel = [this](int level) {
        m_delegate.readerSubMenuFontVCChangeFontSubtypeTo(FontChange::Size{level});
    };

    QHBoxLayout *row = addRow();
    row->addWidget(makeButton("A-", 14, -1));
    row->addWidget(m_fontSizeLevelSlideView);
    row->addWidget(makeButton("A+", 19, 1));
}

void QLReaderSubMenuFontVC::addMarginRow()
{
    QHBoxLayout *row = addRow();
    // The lambdas capture nothing, so they convert to plain function pointers. The return type is
    // spelled out because it must be ReaderFontChange for MarginChange to accept them.
    m_lineMargin = addMarginButtons(
        *row, "行间距", [](int level) -> ReaderFontChange { return FontChange::LineMargin{level}; },
        [] { return setting().lineMarginLevel(); });
    row->addSpacing(8);
    m_paragraphMargin = addMarginButtons(
        *row, "段间距",
        [](int level) -> ReaderFontChange { return FontChange::ParagraphMargin{level}; },
        [] { return setting().paragraphMarginLevel(); });
}

QLReaderSubMenuFontVC::MarginButtons QLReaderSubMenuFontVC::addMarginButtons(QHBoxLayout &row,
                                                                             const QString &caption,
                                                                             MarginChange change,
                                                                             int (*level)())
{
    // This helper may capture by reference, as it runs only during this call. The click handler
    // inside outlives the call and therefore copies what it needs.
    const auto addButton = [&](const QString &image, const QString &verb, int step) {
        auto *button = new QLReaderWhiteBorderBtn;
        button->setImage(image, 16);
        button->setAccessibleName(localized(verb + caption));
        button->setPadding({6, 0});
        button->setFixedHeight(buttonHeight);
        button->onClick([this, change, level, step] {
            // The level is read at the time of the tap: at a stored 3, the smaller button reports
            // 2 and the bigger one 4. No range is checked here; enableFor keeps the buttons off at
            // the ends.
            m_delegate.readerSubMenuFontVCChangeFontSubtypeTo(change(level() + step));
        });
        row.addWidget(button, 1);
        return button;
    };
    row.addWidget(makeCaption(caption));
    // Braces evaluate their elements from left to right, so the smaller button is added to the row
    // first, matching the order of the struct's fields.
    return {addButton("reader_margin_smaller", "减小", -1),
            addButton("reader_margin_bigger", "增大", 1)};
}

void QLReaderSubMenuFontVC::addFontFamilyRow()
{
    auto *strip = new QWidget;
    m_fontList = new QHBoxLayout(strip);
    m_fontList->setContentsMargins({});
    m_fontList->setSpacing(8);
    // The stretch stays the last item and pushes the cells to the left. reloadFonts counts on it
    // when it inserts.
    m_fontList->addStretch();

    auto *scrollArea = new QScrollArea;
    new Scroller(scrollArea, Qt::Horizontal);
    // Lets the strip follow the size its layout asks for as cells come and go.
    scrollArea->setWidgetResizable(true);
    scrollArea->setWidget(strip);
    Look::setBackground(strip, MenuLook::background);

    auto *more = new QLReaderSimpleBtn;
    more->setFontSize(captionSize);
    more->setPadding({6, 6});
    more->setImage("disclosure", 11, Button::IconPlace::AfterTitle);
    more->onClick([this] { m_delegate.readerSubMenuFontVCDidSelectMoreFont(); });
    followLanguage(more, [more] { more->setText(localized("更多字体")); });

    QHBoxLayout *row = addRow();
    row->addWidget(makeCaption("字体"));
    // The list of fonts takes the width that the caption and the button leave, and scrolls within
    // it.
    row->addWidget(scrollArea, 1);
    row->addWidget(more);
}

void QLReaderSubMenuFontVC::addScriptRow()
{
    m_stTipLabel = new Label({}, captionSize, MenuLook::caption);
    m_stSwitch =
        new Switch(AppSetting::sharedAppSetting().appLanguage() != AppLanguage::SimplifiedChinese);
    connect(m_stSwitch, &Switch::clicked, this,
            [this] { m_delegate.readerSubMenuFontVCChangeFontSubtypeTo(FontChange::Script{}); });

    QHBoxLayout *row = addRow();
    row->addWidget(m_stTipLabel, 1);
    row->addWidget(m_stSwitch);
}

// Everything is read anew from the settings, so this has to run after a reported choice has been
// stored; until then the controls show the former state.
void QLReaderSubMenuFontVC::reloadMenu()
{
    m_fontSizeLevelSlideView->curLevelIndex = setting().fontSizeLevel();
    m_fontSizeLevelSlideView->loadContent();
    m_lineMargin.enableFor(setting().lineMarginLevel(), BookReaderSetting::lineMarginLevelCount);
    m_paragraphMargin.enableFor(setting().paragraphMarginLevel(),
                                BookReaderSetting::paragraphMarginLevelCount);
    reloadFonts();

    if (m_stSwitch) {
        const bool isSimplified =
            AppSetting::sharedAppSetting().appLanguage() == AppLanguage::SimplifiedChinese;
        // The text names the script that the switch would lead to, not the one in use.
        m_stTipLabel->setText(localized(isSimplified ? "切换成繁体" : "切换成简体"));
        m_stSwitch->setChecked(!isSimplified);
    }
}

/// The cells are reused, since a tap on one of them is what leads here.
void QLReaderSubMenuFontVC::reloadFonts()
{
    const QList<QLFontPtr> fonts = setting().allAvailableFonts();
    // deleteLater, because a cell taken out here may be the one whose click is still being
    // handled.
    while (m_fontCells.size() > fonts.size())
        m_fontCells.takeLast()->deleteLater();
    while (m_fontCells.size() < fonts.size()) {
        m_fontCells.append(new QLReaderMenuCell);
        // The last place belongs to the stretch. With three cells the layout counts four items, so
        // the new cell goes in at index 3, just before it.
        m_fontList->insertWidget(m_fontList->count() - 1, m_fontCells.last());
    }

    for (qsizetype index = 0; index < fonts.size(); ++index) {
        const QLFontPtr &font = fonts[index];
        QLReaderMenuCell &cell = *m_fontCells[index];
        // The system font goes by a fixed title here, while a tap still reports its displayName.
        cell.setTitle(font->fontSource == FontSource::System ? "系统" : font->displayName);
        cell.setSelected(font->isFontUsing(setting().fontFamily));
        // A reused cell may now stand for another font, so its action is set each time. The font
        // pointer is copied, since the list it comes from ends with this method.
        cell.clickBlock = [this, font] {
            if (!font->isFontUsing(setting().fontFamily)) {
                m_delegate.readerSubMenuFontVCChangeFontSubtypeTo(
                    FontChange::Family{font->displayName});
            }
        };
    }
}

void QLReaderSubMenuFontVC::handleFontSizeBtnAction(int step)
{
    const int level = setting().fontSizeLevel() + step;
    // A- and A+ are not disabled at the ends as the margin buttons are, so a step beyond the range
    // is dropped here. At level 0, A- gives -1 and nothing is reported.
    if (level >= 0 && level < BookReaderSetting::fontSizeLevelCount)
        m_delegate.readerSubMenuFontVCChangeFontSubtypeTo(FontChange::Size{level});
}

void QLReaderSubMenuFontVC::MarginButtons::enableFor(int level, int levelCount) const
{
    // Of five levels, 0 turns the smaller button off and 4 the bigger one; with a single level
    // both are off.
    smaller->setEnabled(level > 0);
    bigger->setEnabled(level < levelCount - 1);
}

bool applyFontChoice(BookReaderSetting &setting, const ReaderFontChange &change)
{
    // The type of the change picks the overload above, so a new kind of change needs an
    // applyFontChange of its own.
    return std::visit([&](const auto &each) { return applyFontChange(setting, each); }, change);
}

} // namespace ql
