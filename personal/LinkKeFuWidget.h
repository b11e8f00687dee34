#pragma once

#include <QWidget>

#include <memory>

namespace Ui {
class LinkKeFuWidget;
}

// Page 4 of the system settings: the service contacts that came with the
// user record at sign-in (QQ number, hotline, complaint line, working
// hours). A click on the QQ number opens a chat with it in the messenger.
class LinkKeFuWidget : public QWidget
{
    Q_OBJECT

public:
    explicit LinkKeFuWidget(QWidget *parent = nullptr);
    ~LinkKeFuWidget() override;

    // The messenger's chat link for number, signed with the build's service
    // token; the number is percent-encoded so it adds no key of its own.
    static QString chatLink(const QString &number);

private:
    std::unique_ptr<Ui::LinkKeFuWidget> ui;
};
