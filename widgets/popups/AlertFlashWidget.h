#pragma once

#include <QString>
#include <QWidget>

#include <memory>

namespace Ui {
class AlertFlashWidget;
}

// A green one-line notice inside a page that closes and deletes itself after
// msec milliseconds (2000 when msec is 0 or less). The caller places and
// shows it and keeps no pointer to it.
//
//   auto *notice = new AlertFlashWidget("房源图片下载成功！", 1500, page);
//   notice->move((page->width() - notice->width()) / 2, 35);
//   notice->show();
class AlertFlashWidget : public QWidget
{
    Q_OBJECT

public:
    AlertFlashWidget(const QString &text, int msec, QWidget *parent);
    ~AlertFlashWidget() override;

private:
    std::unique_ptr<Ui::AlertFlashWidget> ui;
};
