#pragma once

#include <QString>

#include <variant>

namespace ql {

/// The commands of the reader's menu, a type each, so that a command carries what it needs.
namespace MenuCommand {

struct Exit
{
    bool operator==(const Exit &) const = default;
};
/// Contents, bookmarks and notes.
struct Contents
{
    bool operator==(const Contents &) const = default;
};
struct Search
{
    bool operator==(const Search &) const = default;
};
/// Buys the chapters after the one being read.
struct Subscribe
{
    bool operator==(const Subscribe &) const = default;
};
struct MoreSettings
{
    bool operator==(const MoreSettings &) const = default;
};
struct HomePage
{
    bool operator==(const HomePage &) const = default;
};
struct PreviousPage
{
    bool operator==(const PreviousPage &) const = default;
};
struct NextPage
{
    bool operator==(const NextPage &) const = default;
};
struct GoToChapter
{
    qsizetype chapterIndex = 0;
    bool operator==(const GoToChapter &) const = default;
};
struct GoToPercent
{
    /// Of the whole book, from 0 to 1.
    double percent = 0;
    bool operator==(const GoToPercent &) const = default;
};
/// Between simplified and traditional characters.
struct SwitchScript
{
    bool operator==(const SwitchScript &) const = default;
};
struct ReadAloud
{
    bool operator==(const ReadAloud &) const = default;
};
/// Adds a bookmark to the page, or takes its bookmarks away.
struct BookMark
{
    bool operator==(const BookMark &) const = default;
};

// What the menu does itself.

struct FontMenu
{
    bool operator==(const FontMenu &) const = default;
};
struct ThemeMenu
{
    bool operator==(const ThemeMenu &) const = default;
};
struct Share
{
    bool operator==(const Share &) const = default;
};
/// The pop-up with search, the book's details and its comments.
struct More
{
    bool operator==(const More &) const = default;
};

} // namespace MenuCommand

/// What the menu asks the reading screen to do.
using ReaderMenuCommand =
    std::variant<MenuCommand::Exit, MenuCommand::Contents, MenuCommand::Search,
                 MenuCommand::Subscribe, MenuCommand::MoreSettings, MenuCommand::HomePage,
                 MenuCommand::PreviousPage, MenuCommand::NextPage, MenuCommand::GoToChapter,
                 MenuCommand::GoToPercent, MenuCommand::SwitchScript, MenuCommand::ReadAloud,
                 MenuCommand::BookMark>;

/// What a button of the menu does: a command that it passes on, or one of its own.
using MenuButtonCommand =
    std::variant<ReaderMenuCommand, MenuCommand::FontMenu, MenuCommand::ThemeMenu,
                 MenuCommand::Share, MenuCommand::More>;

/// The changes that the font sub-menu reports, a type each.
namespace FontChange {

/// The levels count from 0, the smallest.
struct Size
{
    int level = 0;
};
struct LineMargin
{
    int level = 0;
};
struct ParagraphMargin
{
    int level = 0;
};
struct Family
{
    QString displayName;
};
/// Between simplified and traditional characters.
struct Script
{};

} // namespace FontChange

using ReaderFontChange =
    std::variant<FontChange::Size, FontChange::LineMargin, FontChange::ParagraphMargin,
                 FontChange::Family, FontChange::Script>;

} // namespace ql
