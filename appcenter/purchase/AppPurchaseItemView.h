#pragma once

#include "CompanyBuyAppList_Model.h"

#include <QVariantMap>
#include <QWidget>

#include <memory>

namespace Ui {
class AppPurchaseItemView;
}

// One app on the company purchase page: a click chooses it (and, for an app
// sold in packages, opens its configuration), the detail link opens its page.
class AppPurchaseItemView : public QWidget
{
    Q_OBJECT

public:
    explicit AppPurchaseItemView(QWidget *parent = nullptr);
    ~AppPurchaseItemView() override;

    void setAppCode(qint64 code);
    void setAppName(const QString &name);
    void setAppTitle(const QString &title);
    void setAppRemark(const QString &remark);
    void setShowPack(bool show);
    void setDetailUrl(const QString &url);
    void setPackList(const QList<CompanyBuyAppList_Model::PackItem> &packs);

    bool isChosen() const { return chosen; }
    void setChosen(bool on);
    // The tile's entry of the price request and of the order; empty while
    // not chosen.
    QVariantMap getPriceData() const;
    QVariantMap getBuyData() const;
    const CompanyBuyAppList_Model::PackItem &chosenPack() const { return pack; }
    // Opens the dialog; the pop-up's content, for tests.
    QWidget *configDialog() const { return dialog; }

signals:
    void priceCouldChange();

public slots:
    void seeDetailURL();
    void chooseConfig();

protected:
    void mousePressEvent(QMouseEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void enterEvent(QEvent *event) override;
    void leaveEvent(QEvent *event) override;

private:
    enum class Look { Plain, Hover, Chosen };
    // A press chooses the tile or lets it go; a chosen app with packages
    // asks for its package.
    void toggle();
    void updateChooseStyle();
    void applyLook(Look look);
    QVariantMap entry(bool forOrder) const;
    void takeConfig(const CompanyBuyAppList_Model::PackItem &item);

    std::unique_ptr<Ui::AppPurchaseItemView> ui;
    QWidget *dialog = nullptr;
    qint64 appCode = 0;
    bool showPack = true;
    bool chosen = false;
    QString detailUrl;
    QList<CompanyBuyAppList_Model::PackItem> packs;
    CompanyBuyAppList_Model::PackItem pack;
};
