#pragma once

#include <QList>
#include <QVariantMap>
#include <QWidget>

#include <memory>

namespace Ui {
class CloudCollectSetWidget;
}

class QCheckBox;

// The company's cloud collection settings: how often the collected lists
// refresh themselves and from which areas items are collected. Sent to the
// server first; the local copy changes only once the server has them.
class CloudCollectSetWidget : public QWidget
{
    Q_OBJECT

public:
    explicit CloudCollectSetWidget(QWidget *parent = nullptr);
    ~CloudCollectSetWidget() override;

    QList<QCheckBox *> areaBoxes() const { return m_boxes; }
    // The seconds of a refresh choice's text; 0 for any other text.
    static int secondsOf(const QString &text);
    // The refresh choice's text of stored seconds; "不刷新" for any other value.
    static QString textOf(int seconds);

signals:
    void closeWidget();
    void setSuccess();

public slots:
    void submitSet();

private:
    void loadSettings();

    std::unique_ptr<Ui::CloudCollectSetWidget> ui;
    QList<QCheckBox *> m_boxes;
    // The area items as shown: each box changes the choose mark of its own
    // item, whatever the stored list holds by the time of the submission.
    QList<QVariantMap> m_items;
    bool m_saving = false;
    bool m_mayChange = false;
    // A stored interval no choice names, shown as an entry of its own and
    // sent back as stored while that entry is shown.
    QString m_storedText;
    int m_storedSeconds = 0;
};
