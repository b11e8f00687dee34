#pragma once

#include "core/RecordId.h"

#include <QJsonValue>
#include <QObject>
#include <QString>
#include <QWidget>

class CustomComboBox;
class QCheckBox;
class QLabel;
class QLineEdit;
class LoadGate;

// The number rule of a package as itcontract/getcoderule gives it. Anything
// but an object, and rule parts that are no objects, keep the defaults.
class EleContractPackageSet_Model : public QObject
{
    Q_OBJECT

public:
    explicit EleContractPackageSet_Model(const QJsonValue &value, QObject *parent = nullptr);

    QString code;
    bool qianzhuiChoose = false;
    QString qianzhuiContent;
    bool riqiChoose = false;
    QString riqiContent;
};

// The contract number rule of one template package: a prefix, a date part
// (year, month or day) and a serial of three to five digits, previewed as a
// coloured example and saved with itcontract/setcoderule. The typed prefix
// shows as typed in the example, and the example's date is today's.
class EleContractTemplateSetWidget : public QWidget
{
    Q_OBJECT

public:
    explicit EleContractTemplateSetWidget(RecordId box, QWidget *parent = nullptr);
    ~EleContractTemplateSetWidget() override;

    // The example's rich text for the given parts (the prefix is escaped).
    static QString exampleHtml(const QString &prefix, const QString &date, const QString &serial);
    // Today's date part for "年", "年月" or "年月日"; empty for anything else.
    static QString dateSample(const QString &granularity);

    QLabel *exampleLabel() const { return label_example; }

signals:
    void closeWidget();
    void setSuccess();

public slots:
    void numExampleUpdate();
    void downloadSetData();
    void dealSetData(QJsonValue value);
    void sureButtonClick();

private:
    RecordId boxid;
    bool saving = false;
    // Open once a rule (or the word that there is none) has arrived readable.
    LoadGate *gate = nullptr;
    QCheckBox *checkBox_qianZhui = nullptr;
    QLineEdit *lineEdit_qianZhui = nullptr;
    QCheckBox *checkBox_date = nullptr;
    CustomComboBox *comboBox_date = nullptr;
    CustomComboBox *comboBox_num = nullptr;
    QLabel *label_example = nullptr;
};
