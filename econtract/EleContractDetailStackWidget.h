#pragma once

#include "econtract/EleContractList_Model.h"

#include <QWidget>

#include <memory>

namespace Ui {
class EleContractDetailStackWidget;
}

class AddElectronicContractWidget;
class AddVisualizationEleContractWidget;
class EleContractCertificatePhotosWidget;
class QPushButton;

// The window of one saved e-contract, with two tabs: "合同信息" holds the
// contract's fill-in page (the table form in mode 0, the visual page in
// mode 1) and "证件图片" the contract's certificate photos. Each page is
// made on first need and kept.
class EleContractDetailStackWidget : public QWidget
{
    Q_OBJECT
public:
    EleContractDetailStackWidget(int mode, QWidget *parent = nullptr);
    ~EleContractDetailStackWidget() override;

    // text: the field-list JSON (mode 0) or the template HTML (mode 1).
    void setContractData(const QString &text, RecordId box, int type, RecordId contractId,
                         const EleContractList_Model::ListData &row);

    // The fill-in form of mode 0; null in mode 1.
    AddElectronicContractWidget *fillInForm() const { return form; }
    // The visual page of mode 1; null in mode 0.
    AddVisualizationEleContractWidget *visualPage() const { return visual; }
    // The photo page, once "证件图片" was chosen.
    EleContractCertificatePhotosWidget *photoPage() const { return photos; }
    int currentPage() const { return current; }
    // The e-contract the window shows.
    RecordId shownContractId() const { return contractId; }
    QPushButton *tabButton(int page) const;

signals:
    void closeWidget();
    void editSuccess();

public slots:
    void childWidgetSwitch();
    void setCurrentPage(int chooseIndex);

private:
    std::unique_ptr<Ui::EleContractDetailStackWidget> ui;
    int mode;
    int current = 1;
    AddElectronicContractWidget *form = nullptr;
    AddVisualizationEleContractWidget *visual = nullptr;
    EleContractCertificatePhotosWidget *photos = nullptr;
    QString html;
    RecordId boxid;
    int type = 0;
    RecordId contractId;
};
