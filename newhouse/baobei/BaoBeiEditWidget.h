#pragma once

#include "BaoBeiModels.h"

#include <QMap>
#include <QWidget>

#include <memory>

namespace Ui {
class BaoBeiEditWidget;
}
class QComboBox;

// Edits a report's viewing window and the buyer's qualification and posts
// them with the report id to "nhbaobei/baobeimodify".
class BaoBeiEditWidget : public QWidget
{
    Q_OBJECT
public:
    explicit BaoBeiEditWidget(QWidget *parent = nullptr);
    ~BaoBeiEditWidget() override;

    void setBaoBeiMessage(const BaoBeiDetailMessage_Model::DetailData &data);
    // The form as it would be sent; empty with *warning set when a check fails.
    // field: where the keyboard goes after the warning.
    QMap<QString, QString> collect(QString *warning, QWidget **field = nullptr) const;

signals:
    void editSuccess();

public slots:
    void dateChoose(int type, const QString &format);
    void submitDataClick();

private:
    std::unique_ptr<Ui::BaoBeiEditWidget> ui;
    RecordId m_id;
};
