#pragma once

#include <QStyledItemDelegate>

class QObject;

// Qt's own file dialog tells each file's date in the desktop's locale, which
// Qt reads before the program can choose one ("27 Dec 2026 15:40" on an
// English or C desktop), and each file's size in English units ("22 bytes",
// "1.10 MiB"). The program speaks Chinese: this process-wide filter gives
// every file dialog's detail list Chinese dates and sizes. Installed once by
// main().
void installFileDialogDates();

// The delegate the filter gives a dialog's detail list.
class FileDialogDateDelegate : public QStyledItemDelegate
{
public:
    using QStyledItemDelegate::QStyledItemDelegate;
    void initStyleOption(QStyleOptionViewItem *option, const QModelIndex &index) const override;
};
