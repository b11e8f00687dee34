#include "../estate/OneSendFamilyTest.h"

#include "newhouse/NewHouseProductDetail.h"
#include "newhouse/NewHouseSetWidget.h"
#include "newhouse/album/NewHouseAlbumBasePhotoAddWidget.h"
#include "newhouse/album/NewHouseAlbumHuTypeAddWidget.h"
#include "standin/server/StandinServer.h"

#include <QLineEdit>
#include <QTemporaryDir>
#include "core/NetRequestObjecet.h"

#include <QPushButton>

#include <QtTest>

// Every writing action of the new houses sends once per press, by mouse or by key,
// while its request is out.
class TestNewHouseOneSend : public OneSendFamilyTest
{
    Q_OBJECT

protected:
    QStringList actionNames() const override
    {
        return {"tag settings", "collect a project", "add a house type", "add album photos"};
    }
    onesend::Action action(const QString &name) override;
    bool prepare() override;

private:
    QTemporaryDir m_folder;
    QString m_picture;   // a small picture to add to an album
};

bool TestNewHouseOneSend::prepare()
{
    m_picture = m_folder.filePath(QStringLiteral("entrance.png"));
    return EstateFixture::writePicture(m_picture, 120, 90);
}

onesend::Action TestNewHouseOneSend::action(const QString &name)
{
    onesend::Action a;
    a.name = name;
    if (name == QLatin1String("tag settings")) {
        a.path = QStringLiteral("nhouse/newhouseconfig");
        a.open = [](QWidget *host) { return new NewHouseSetWidget(host); };
        // Loaded once the request of its settings is gone.
        a.ready = [](QWidget *page) { return page->findChildren<NetRequestObjecet *>().isEmpty(); };
        a.button = [](QWidget *page) { return page->findChild<QPushButton *>(QStringLiteral("surePushButton")); };
        a.tips = 0;
        a.successSignal = SIGNAL(setSuccess());
    } else if (name == QLatin1String("collect a project")) {
        a.path = QStringLiteral("kfj/collection");
        a.open = [](QWidget *host) {
            auto *page = new NewHouseProductBaseMessageWidget(host);
            page->resize(1100, 760);
            page->house_id(3013);
            return page;
        };
        a.ready = [](QWidget *page) {
            return static_cast<NewHouseProductBaseMessageWidget *>(page)->detail().value("id").toInt() == 3013;
        };
        a.button = [](QWidget *page) { return page->findChild<QPushButton *>(QStringLiteral("collectButton")); };
        a.tips = 0;
    } else if (name == QLatin1String("add a house type")) {
        // Its picture is on the server already: the press posts the house type.
        a.path = QStringLiteral("nhouse/nhhuxingadd");
        const QString photo = fixture().server().rootUrl() + QStringLiteral("files/kfjphoto.svg?n=5");
        a.open = [photo](QWidget *host) {
            auto *editor = new NewHouseAlbumHuTypeAddWidget(3013, host);
            editor->resize(800, 700);
            editor->setData({{"photos", photo}, {"hdphotos", photo}});
            editor->findChild<QLineEdit *>(QStringLiteral("lineEdit_title"))->setText(QStringLiteral("南北通透三居室"));
            editor->findChild<QLineEdit *>(QStringLiteral("lineEdit_size"))->setText(QStringLiteral("89"));
            editor->findChild<QLineEdit *>(QStringLiteral("lineEdit_price"))->setText(QStringLiteral("120"));
            editor->findChild<QLineEdit *>(QStringLiteral("lineEdit_shi"))->setText(QStringLiteral("3"));
            return editor;
        };
        a.ready = [](QWidget *page) { return !static_cast<NewHouseAlbumHuTypeAddWidget *>(page)->offeredTags().isEmpty(); };
        a.button = [](QWidget *page) { return page->findChild<QPushButton *>(QStringLiteral("submitButton")); };
        a.tips = 0;
        a.successSignal = SIGNAL(addSuccess());
    } else if (name == QLatin1String("add album photos")) {
        // The press uploads the picture, then registers it in the album.
        a.path = QStringLiteral("nhouse/nhphotoadd");
        const QString picture = m_picture;
        a.open = [picture](QWidget *host) {
            auto *form = new NewHouseAlbumBasePhotoAddWidget(3009, 10, QStringLiteral("小区配套"), host);
            form->resize(900, 700);
            form->addPhotoFiles({picture});
            return form;
        };
        a.ready = [](QWidget *page) { return !static_cast<NewHouseAlbumBasePhotoAddWidget *>(page)->isBusy(); };
        a.button = [](QWidget *page) { return page->findChild<QPushButton *>(QStringLiteral("submitButton")); };
        a.tips = 0;
        a.successSignal = SIGNAL(addSuccess());
    }
    return a;
}

QTEST_MAIN(TestNewHouseOneSend)
#include "tst_newhouseonesend.moc"
