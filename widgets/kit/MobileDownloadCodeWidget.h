#pragma once

#include <QWidget>

#include <memory>

namespace Ui {
class MobileDownloadCodeWidget;
}

// Body of the mobile download pop-up: the scannable code of the mini program
// with its title. The switch to the Android app's code stays hidden; the
// Android code shows only when androidApp() is called.
//
//   auto *box = new CommonAddWidget(this);
//   box->insertContent(0, new MobileDownloadCodeWidget(this));
class MobileDownloadCodeWidget : public QWidget
{
    Q_OBJECT

public:
    explicit MobileDownloadCodeWidget(QWidget *parent = nullptr);
    ~MobileDownloadCodeWidget() override;

public slots:
    void wechatApp();
    void androidApp();

private:
    std::unique_ptr<Ui::MobileDownloadCodeWidget> ui;
};
