#pragma once

#include <QWidget>

#include <memory>

namespace Ui {
class MicroWebSiteScrollAdsItemView;
}

// One carousel advert row: the picture, the link line and the delete,
// modify, up and down buttons, whose clicks it only passes on.
class MicroWebSiteScrollAdsItemView : public QWidget
{
    Q_OBJECT

public:
    explicit MicroWebSiteScrollAdsItemView(QWidget *parent = nullptr);
    ~MicroWebSiteScrollAdsItemView() override;

    void setPhoto(const QString &address);
    void setLinkText(const QString &text);
    QString linkText() const;
    void hideOperateButtons();
    bool operationsShown() const;

signals:
    void modifyClick();
    void deleteClick();
    void moveToUp();
    void moveToDown();

private:
    std::unique_ptr<Ui::MicroWebSiteScrollAdsItemView> ui;
};
