#pragma once

#include <QWidget>

class MircroWebSiteSetWidget;
class MircroWebsiteStyleSetWidget;
class QPushButton;
class QStackedWidget;

// The micro website's settings window: "基本设置" (the site settings) and
// "风格设置" (the style, made on its first click). A change of the apps
// reloads the site settings and is passed on as refreshList().
class MircroWebSiteSetStackWidget : public QWidget
{
    Q_OBJECT

public:
    explicit MircroWebSiteSetStackWidget(QWidget *parent = nullptr);

    MircroWebSiteSetWidget *sitePage() const { return setWidget; }
    MircroWebsiteStyleSetWidget *stylePage() const { return styleWidget; }

signals:
    void closeWidget();
    void refreshList();

public slots:
    void showSitePage();
    void showStylePage();

private:
    void markCurrent(QPushButton *current);

    QPushButton *siteButton = nullptr;
    QPushButton *styleButton = nullptr;
    QStackedWidget *stack = nullptr;
    MircroWebSiteSetWidget *setWidget = nullptr;
    MircroWebsiteStyleSetWidget *styleWidget = nullptr;
};
