#pragma once

#include <QDialog>
#include <QPoint>
#include <QString>

#include <memory>

namespace Ui {
class BaseBackgroundDialog;
}

// A frameless dialog with a drawn 40-pixel title bar, a close button, a soft
// shadow and a body for one page; dragged by its title bar. While its page is
// in, its panel stands in openPopupFrames(), so pop-ups opened from the page
// shade the dialog rather than the main window. It deletes itself when it
// ends.
//
//   auto *dialog = new BaseBackgroundDialog(this, "房源详情", true);
//   dialog->resize(862, 650);
//   dialog->insertContentWidget(0, detailPage);
//   dialog->exec();
class BaseBackgroundDialog : public QDialog
{
    Q_OBJECT

public:
    BaseBackgroundDialog(QWidget *parent, const QString &title, bool translucent);
    ~BaseBackgroundDialog() override;

    void insertContentWidget(int index, QWidget *page);

    // Ends the dialog on every path (close button, Escape, accept or reject):
    // the panel leaves the open pop-ups and the dialog goes away.
    void done(int result) override;

signals:
    void hasClose();

public slots:
    void closeWidget();

protected:
    void keyPressEvent(QKeyEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;

private:
    std::unique_ptr<Ui::BaseBackgroundDialog> ui;
    bool dragging = false;
    QPoint pressOffset;
};
