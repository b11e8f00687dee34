#pragma once

#include "microsite/profile/MicroWebsite_CompanyProfile_Model.h"

#include <QJsonValue>
#include <QWidget>

#include <memory>

class LatestRequest;

namespace Ui {
class CompanyProfileWidget;
}

// The company profile of the micro website: a carousel of the company's
// pictures, the introduction, address and telephone. A manager or a holder
// of item 68 edits it ("编辑信息"); after a save the page reads the profile
// from the server again.
class CompanyProfileWidget : public QWidget
{
    Q_OBJECT

public:
    explicit CompanyProfileWidget(QWidget *parent = nullptr);
    ~CompanyProfileWidget() override;

    MicroWebsite_CompanyProfile_Model::ProfileData profile() const;
    void downloadCompanyMessage();
    void showCompanyMessage();

public slots:
    void deal_companyMessage(QJsonValue value);
    void clickAds(int index);
    void editButtonClick();

private:
    std::unique_ptr<Ui::CompanyProfileWidget> ui;
    QString content;
    QString address;
    QString tel;
    QStringList photos;
    LatestRequest *request = nullptr;
};
