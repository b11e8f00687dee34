#include "widgets/kit/FileDialogDates.h"

#include <QApplication>
#include <QDateTime>
#include <QEvent>
#include <QFileDialog>
#include <QFileSystemModel>
#include <QHeaderView>
#include <QLocale>
#include <QStyledItemDelegate>
#include <QTreeView>

namespace {

// The detail list's columns as QFileSystemModel numbers them.
constexpr int kNameColumn = 0;
constexpr int kSizeColumn = 1;
constexpr int kDateColumn = 3;

// The widest texts the columns show: a long Chinese date, a size of four
// digits and two decimals, a name of some twenty characters.
QString widestDate()
{
    static const QLocale chinese(QLocale::Chinese, QLocale::China);
    return chinese.toString(QDateTime(QDate(2028, 12, 28), QTime(12, 58)), QLocale::ShortFormat);
}

// Qt sizes the columns for English dates ("10/29/81 02:02PM") and opens
// the dialog at a size that shows them only in part: each column gets the
// room of its widest text, and the dialog grows until the list shows the
// name, size, type and date columns whole, without scrolling sideways.
void fitColumns(QFileDialog *dialog, QTreeView *view)
{
    QHeaderView *header = view->header();
    const QFontMetrics metrics(view->font());
    const int padding = 2 * view->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, view) + 16;
    const QList<QPair<int, QString>> widest{{kNameColumn, QStringLiteral("房源实勘照片_客厅朝南采光_2026.jpg")},
                                            {kSizeColumn, QStringLiteral("1023.99 kB")},
                                            {kDateColumn, widestDate()}};
    for (const auto &column : widest) {
        const int needed = metrics.horizontalAdvance(column.second) + padding;
        if (header->sectionSize(column.first) < needed)
            header->resizeSection(column.first, needed);
    }
    int columns = 0;
    for (int column = 0; column < header->count(); ++column)
        columns += header->isSectionHidden(column) ? 0 : header->sectionSize(column);
    const int scrollBar = view->style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, view);
    const int short_ = columns + scrollBar + 2 * view->frameWidth() - view->width();
    if (short_ > 0)
        dialog->resize(dialog->width() + short_, dialog->height());
}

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
                    if (details && !dynamic_cast<FileDialogDateDelegate *>(view->itemDelegate())) {
                        view->setItemDelegate(new FileDialogDateDelegate(view));
                        fitColumns(dialog, view);
                    }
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
