#pragma once

#include <QJsonValue>
#include <QVariantMap>
#include <QWidget>

#include <memory>

namespace Ui {
class AcountSet_CompanyView;
class EditManagerMessageWidget;
}
class LatestRequest;

// The company card: full and short name, the administrator's account and
// the company's customer service; "修改" opens the name editor.
class AcountSet_CompanyView : public QWidget
{
    Q_OBJECT

public:
    explicit AcountSet_CompanyView(QWidget *parent = nullptr);
    ~AcountSet_CompanyView() override;

    QVariantMap companyData() const { return m_company; }

public slots:
    void downloadCompanyData();
    void deal_companyData(QJsonValue resultValue);
    void deal_EditWidget();

private:
    void showCompanyData();

    std::unique_ptr<Ui::AcountSet_CompanyView> ui;
    LatestRequest *m_request = nullptr;
    QVariantMap m_company;
};

// The editor of the company's full and short name.
class EditManagerMessageWidget : public QWidget
{
    Q_OBJECT

public:
    explicit EditManagerMessageWidget(QWidget *parent = nullptr);
    ~EditManagerMessageWidget() override;

    void setNames(const QString &name, const QString &shortName);

signals:
    void editSuccess();

public slots:
    void deal_sureButtonClick();

private:
    std::unique_ptr<Ui::EditManagerMessageWidget> ui;
    bool m_sending = false;
};
