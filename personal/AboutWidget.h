#pragma once

#include <QWidget>

#include <memory>

namespace Ui {
class AboutWidget;
}

// Page 5 of the system settings: the product, the running version with a
// version check on request, and the vendor's web site. The check itself is
// the main window's (one request and one new-version pop-up at a time).
class AboutWidget : public QWidget
{
    Q_OBJECT

public:
    explicit AboutWidget(QWidget *parent = nullptr);
    ~AboutWidget() override;

signals:
    void closeWidget();

public slots:
    void checkVersion();

private:
    std::unique_ptr<Ui::AboutWidget> ui;
};
