#pragma once

#include "core/RecordId.h"

#include <QJsonValue>
#include <QVariantMap>
#include <QWidget>

#include <functional>
#include <memory>

class ApplicationItemChooseView;
class LoadGate;
class QLineEdit;
class QPushButton;
class QRadioButton;

namespace Ui {
class EleContractSetWidget;
}

// The company's e-contract settings: review switch, source of the company
// block, the company block itself and the certificate picture types. Rows
// the user may not change are hidden; their loaded values go back unchanged.
class EleContractSetWidget : public QWidget
{
    Q_OBJECT
public:
    explicit EleContractSetWidget(QWidget *parent = nullptr);
    ~EleContractSetWidget() override;

    // For tests and the stack.
    QLineEdit *cerNumEdit() const;
    QLineEdit *companyNameEdit() const;
    QLineEdit *simpleNameEdit() const;
    QLineEdit *telEdit() const;
    QRadioButton *reviewOpenButton() const;
    QRadioButton *reviewCloseButton() const;
    QRadioButton *companyButton() const;
    QRadioButton *selfButton() const;
    ApplicationItemChooseView *photoTypesView() const;

signals:
    void closeWidget();
    void setSuccess();

public slots:
    void downloadEleSet();
    void deal_EleSetData(QJsonValue value);
    void addCerPhotosType();
    void modifyPhotosType(QVariantMap map);
    void deletePhotosType(RecordId id);
    void submitData();

private:
    // The one-line entry pop-up of the picture types; accepted(text) runs
    // with a non-empty entry after the pop-up closed.
    void askTypeName(const QString &title, const QString &preset, const std::function<void(QString)> &accepted);
    void post(const QString &path, const QByteArray &body, const std::function<void()> &onSuccess);
    // The reload after a picture type was stored: the types and the local
    // copy follow the server, the entries not yet applied stay.
    void reloadTypes();

    // While set, a reply shows only the picture types (a page that holds a
    // whole load keeps what the user typed and chose).
    bool typesOnly = false;

    std::unique_ptr<Ui::EleContractSetWidget> ui;
    LoadGate *gate = nullptr;
};
