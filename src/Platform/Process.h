#pragma once

#include <QApplication>

namespace ql {

/// The QApplication of every program of ours that paints: it sets the process up, and at the end
/// closes the window and finishes the queued work.
class Process : public QApplication
{
public:
    Process(int &argc, char **argv);
    ~Process() override;

    /// The program's name and version, which its command line may ask for before it has a
    /// display.
    static void nameProgram();
};

} // namespace ql
