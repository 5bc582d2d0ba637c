#pragma once

#include "Shell/QLBaseViewController.h"

class QVBoxLayout;

namespace ql {

/// Shows the address at which a computer can send books, or why there is none. Opening it starts
/// the server, which then goes on without it (see WifiTransfer).
class WifiTransmissionVC : public QLBaseViewController
{
protected:
    void viewWillAppear() override;

private:
    QVBoxLayout *beginContent(const QString &status, const QString &detail);
    void createFirstView();
    void createSecondView(const QString &reason, const QStringList &tips);

    QWidget *m_content = nullptr;
};

} // namespace ql
