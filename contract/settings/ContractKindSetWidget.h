#pragma once

#include <QJsonValue>
#include <QList>
#include <QStringList>
#include <QVariantMap>
#include <QWidget>

class ApplicationItemChooseView;
class LoadGate;
class QPushButton;
class QToolButton;
class SortWidget;

// The settings of one kind of contract: its tags, its charge subjects and
// the columns of its list. The page loads the record once; "应用" sends it
// whole and keeps the column choice in the local dictionary, from which the
// contract lists take their columns. Tags and subjects travel joined by ",",
// so a new one holding "," is refused.
class ContractKindSetWidget : public QWidget
{
    Q_OBJECT

public:
    ~ContractKindSetWidget() override;

    QStringList tags() const { return tagList; }
    QStringList chargeTypes() const { return chargeTypeList; }
    SortWidget *columnGrid() const { return showSortWidget; }
    ApplicationItemChooseView *tagGrid() const { return tagWidget; }
    ApplicationItemChooseView *chargeTypeGrid() const { return chargeTypeWidget; }
    QWidget *managerRegion() const { return widget_manager; }
    QToolButton *addTagButton() const { return toolButton_addTag; }
    QToolButton *addChargeTypeButton() const { return toolButton_addTaxItem; }
    QPushButton *cancelButton() const { return canclePushButton; }
    QPushButton *applyButton() const { return surePushButton; }

    // The column items as they are sent: id and choose only.
    static QList<QVariantMap> gaiZaoData(const QList<QVariantMap> &list);

signals:
    void closeWidget();
    void setSuccess();

public slots:
    void downloadContractSet();
    void deal_contractSet(QJsonValue resultValue);
    void showTagsContent();
    void showChargeTypeContent();
    void addNewTags();
    void addNewChargeType();
    void submitSet();

protected:
    // What differs between the sale and the rent page.
    struct Kind
    {
        bool sale;
        QString formName;
        QString loadPath;
        QString savePath;
        QStringList defaultChargeTypes;
        QString tagButton, taxButton, tagGrid, taxGrid, cancelButton, sureButton, scrollArea;
    };
    ContractKindSetWidget(const Kind &kind, QWidget *parent);

private:
    void buildForm();
    void addEntry(bool tag);
    QString showSortColumn() const;
    QString setColumn() const;
    QList<QVariantMap> storedColumns() const;

    const Kind kind;
    QStringList tagList;
    QStringList chargeTypeList;
    SortWidget *showSortWidget = nullptr;
    ApplicationItemChooseView *tagWidget = nullptr;
    ApplicationItemChooseView *chargeTypeWidget = nullptr;
    QWidget *widget_manager = nullptr;
    QToolButton *toolButton_addTag = nullptr;
    QToolButton *toolButton_addTaxItem = nullptr;
    QPushButton *canclePushButton = nullptr;
    QPushButton *surePushButton = nullptr;
    // Open once the stored record arrived readable.
    LoadGate *gate = nullptr;
    bool saving = false;
};
