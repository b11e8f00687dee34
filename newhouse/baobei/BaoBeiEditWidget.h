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
    QMap<QString, QString> collect(QString *warning) const;

signals:
    void editSuccess();

public slots:
    void dateChoose(int type, const QString &format);
    void submitDataClick();

private:
    std::unique_ptr<Ui::BaoBeiEditWidget> ui;
    int m_id = 0;
};

namespace baobei {
// The combo box's item text, empty for "请选择".
QString chosenText(const QComboBox *box);
// Selects the item of text; "请选择" when there is none.
void chooseText(QComboBox *box, const QString &text);
// Opens the date and hour chooser over form for button's text; the choice
// lands on button.
void chooseViewingTime(QWidget *form, class QPushButton *button, const QString &format);
} // namespace baobei
