#include "widgets/kit/FileDialogDates.h"

#include <QApplication>
#include <QDateTime>
#include <QEvent>
#include <QFileDialog>
#include <QFileSystemModel>
#include <QLocale>
#include <QStyledItemDelegate>
#include <QTreeView>

namespace {

// The detail list's columns as QFileSystemModel numbers them.
constexpr int kDateColumn = 3;

class FileDialogDates : public QObject
{
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::Show) {
            if (auto *dialog = qobject_cast<QFileDialog *>(watched)) {
                for (QTreeView *view : dialog->findChildren<QTreeView *>()) {
                    const bool details = qobject_cast<QFileSystemModel *>(view->model());
                    if (details && !dynamic_cast<FileDialogDateDelegate *>(view->itemDelegate()))
                        view->setItemDelegate(new FileDialogDateDelegate(view));
                }
            }
        }
        return QObject::eventFilter(watched, event);
    }
};

} // namespace

void FileDialogDateDelegate::initStyleOption(QStyleOptionViewItem *option, const QModelIndex &index) const
{
    QStyledItemDelegate::initStyleOption(option, index);
    if (index.column() != kDateColumn)
        return;
    static const QLocale chinese(QLocale::Chinese, QLocale::China);
    if (const auto *model = qobject_cast<const QFileSystemModel *>(index.model()))
        option->text = chinese.toString(model->lastModified(index), QLocale::ShortFormat);
}

void installFileDialogDates()
{
    qApp->installEventFilter(new FileDialogDates(qApp));
}
