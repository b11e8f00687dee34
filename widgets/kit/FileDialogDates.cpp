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
constexpr int kSizeColumn = 1;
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
    static const QLocale chinese(QLocale::Chinese, QLocale::China);
    const auto *model = qobject_cast<const QFileSystemModel *>(index.model());
    if (!model)
        return;
    if (index.column() == kDateColumn)
        option->text = chinese.toString(model->lastModified(index), QLocale::ShortFormat);
    // A folder has no size; a file's reads "22 字节", "1.10 MB" as a Chinese
    // desktop's file manager tells it, not "22 bytes", "1.10 MiB".
    else if (index.column() == kSizeColumn && !model->isDir(index))
        option->text = chinese.formattedDataSize(model->size(index), 2, QLocale::DataSizeTraditionalFormat);
}

void installFileDialogDates()
{
    qApp->installEventFilter(new FileDialogDates(qApp));
}
