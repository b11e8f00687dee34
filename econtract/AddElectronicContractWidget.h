#pragma once

#include "core/FieldProblem.h"
#include "econtract/EleContractList_Model.h"

#include <QJsonValue>
#include <QList>
#include <QVariantMap>
#include <QWidget>

class AddEleContractItemWidget;
class ImageShowLabel;
class QPushButton;
class QScrollArea;
class QVBoxLayout;

// The page on which an agent fills an e-contract in from a template's
// fields, grouped into sections, and saves it as its print map.
class AddElectronicContractWidget : public QWidget
{
    Q_OBJECT
public:
    explicit AddElectronicContractWidget(QWidget *parent = nullptr);

    // fields: the JSON text of the template's field items; no contractId
    // for a new contract of box. Called once, right after construction.
    void setContractData(const QString &fields, RecordId box, int type, RecordId contractId,
                         const EleContractList_Model::ListData &row);

    static QList<QVariantMap> getSectionList(const QList<QVariantMap> &items);

    // Builds printMap from the collected field values over the print map the
    // contract was opened with.
    void fillPrintMap(QList<QVariantMap> values);
    // The print keys a field of the form writes only with some values; a
    // save empties them before the field writes.
    static QStringList keysWrittenOnlyAtTimes(const QVariantMap &item);
    QVariantMap currentPrintMap() const { return printMap; }

    AddEleContractItemWidget *itemPage() const { return itemWidget; }
    QList<ImageShowLabel *> sectionLabels() const { return leftViewList; }
    int currentSection() const { return currentLeftIndex; }
    QPushButton *saveButton() const { return sureButton; }

    // An amount typed in 万 as whole yuan ("123.4567" → "1234567").
    static QString wanToYuan(const QString &wan);
    // The rule of every money field, required or not: a typed amount must be
    // a number ("inf", "1e400" or "1,000" is refused), so that no contract
    // stores or prints one that is not. Empty when the field passes.
    static QString moneyProblem(const QVariantMap &value);

    // Whether the signed-in user may change the saved contract row: a
    // manager, its signing agent, or item 44 for the whole company or the
    // row's store.
    static bool userMayModify(const EleContractList_Model::ListData &row);

signals:
    void closeWidget();
    void addSuccess();
    void editSuccess();

public slots:
    void changeLeftView(int index);
    void saveButtonClick();
    // Whether values may be saved; else the first refusal is shown, at the
    // input of views (the field views the values came from, in their order)
    // that it is about.
    bool checkDataIsCorrect(QList<QVariantMap> values, QList<QWidget *> views = {});
    QList<QList<QVariantMap>> stringToListList(QString jsonstr);
    QString getHtmlTabel(QList<QList<QVariantMap>> list);
    QVariantMap getChanQuanPrintMap(QString content);
    QVariantMap getMaiShouPrintMap(QString content);
    void submitData(QList<QVariantMap> values, QVariantMap map);
    void submitSuccess(const QJsonValue &value);

private:
    bool mayModify() const;
    // The values of the field views; valueViews, when given, gets the view
    // of each value.
    QList<QVariantMap> collectValues(QList<QWidget *> *valueViews = nullptr) const;
    // What a required field lacks, with the part of it refused (a person's
    // "name", "phone" or "cer_num" and the person's place from 0; empty for
    // the field as a whole).
    static FieldProblem checkMessage(const QVariantMap &value);
    // The input of view that a refusal of part is about.
    static QWidget *refusedInput(QWidget *view, const QString &part);
    // What is wrong with a number filled in, whether required or not.
    static QString numberMessage(const QVariantMap &value);
    QVariantMap peoplePrintMap(const QString &content, bool seller);
    void closingStep();

    RecordId boxid;
    int type = 0;
    RecordId id;   // none for a new contract
    EleContractList_Model::ListData listData;
    QVariantMap printMap;
    QList<ImageShowLabel *> leftViewList;
    int currentLeftIndex = -1;

    QVBoxLayout *leftLayout = nullptr;
    QWidget *leftContents = nullptr;
    AddEleContractItemWidget *itemWidget = nullptr;
    QPushButton *sureButton = nullptr;
    QPushButton *cancelButton = nullptr;
};
