// Pictures of the e-contract template tab, a package's number rule, the
// certificate photo page of an e-contract, its batch upload with specimen
// cards and the photo dialog: starts the demo company's stand-in in this
// process, signs the demo manager in and saves each page as a PNG into the
// folder given as the argument.
//
//   domora-econtract-template-shots docs/econtract

#include "econtract/EleContractTemplateListWidget.h"
#include "econtract/EleContractTemplateSetWidget.h"

#include "../shotsupport/ShotSupport.h"
#include "platform/AppPaths.h"
#include "storage/UserMessage_DataSqlTable.h"
#include "widgets/AddElectronicCertificatePhotosWidget.h"
#include "widgets/AddMoreEleContractCertificationPhotosWidget.h"
#include "widgets/CustomComboBox.h"
#include "widgets/EleContractCertificatePhotosWidget.h"
#include "widgets/NewHouseAlbumBasePhotoView.h"

#include <QApplication>
#include <QCheckBox>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLineEdit>
#include <QPainter>
#include <QTemporaryDir>

using namespace shots;

namespace {

// A specimen card: shapes only, no person.
QString drawCard(const QString &folder, const QString &name, const QColor &ground)
{
    // The pixels are drawn in fixed 640 by 400 coordinates. A new QImage holds undefined pixels,
    // so the white fill has to come before the painter starts.
    QImage image(640, 400, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    p.setBrush(ground);
    p.setPen(QPen(ground.darker(130), 3));
    p.drawRoundedRect(QRectF(8, 8, 624, 384), 24, 24);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(235, 235, 235));
    p.drawRect(440, 70, 150, 190);
    p.setBrush(QColor(160, 160, 170));
    p.drawEllipse(QPointF(515, 135), 34, 40);
    p.drawRoundedRect(QRectF(455, 195, 120, 65), 40, 40);
    p.setPen(QPen(QColor(110, 120, 130), 7, Qt::SolidLine, Qt::RoundCap));
    // Five strokes 42 pixels apart, the right end moving in by 30 each time: the first runs from x
    // 50 to 360 at y 80, the last from 50 to 240 at y 248.
    for (int i = 0; i < 5; ++i)
        p.drawLine(50, 80 + i * 42, 360 - i * 30, 80 + i * 42);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(230, 40, 40, 110));
    // With the origin moved to the card's centre, the rotation turns the band about that point.
    // The band is 800 long, more than the card's diagonal of about 755, so its short ends fall
    // outside the picture.
    p.translate(320, 200);
    p.rotate(-20);
    p.drawRect(-400, -24, 800, 48);
    // The painter is ended by hand because the image is saved while p is still in scope, and
    // painting has to be finished by then.
    p.end();
    const QString path = QDir(folder).filePath(name);
    // The file format follows from the last suffix of the name, so agent.card.png is also written
    // as a PNG.
    image.save(path);
    return path;
}

} // namespace

// The exit status is 1 when the demo session fails to start or a save reports failure, otherwise
// 0. A failed save does not stop the later pictures.
int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    const QString folder = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QStringLiteral(".");
    QDir().mkpath(folder);
    QTemporaryDir root;
    // The root is redirected before the session, the user table and the pages are created, so that
    // the paths they ask for already lead into the temporary folder.
    AppPaths::setRootForTests(root.path());
    QApplication::setFont(QFont(QStringLiteral("Noto Sans CJK SC"), 10));

    DemoSession session;
    if (!session.start(20))
        return 1;
    const standin::DemoAccount demo = session.company->demoAccount();
    const standin::DemoStaff staff = session.company->staff(demo.phone);
    UserMessage_DataSqlTable user;
    const QJsonObject info{{"ismanager", true}, {"storeid", staff.storeId}, {"phone", demo.phone},
                           {"userid", staff.id}, {"name", staff.name}, {"store", staff.storeName}};
    // The signed-in profile is stored as compact JSON text under the key init. It has to be there
    // before the first page is constructed below.
    user.updateValue(QStringLiteral("init"), QString::fromUtf8(QJsonDocument(QJsonObject{
        {"companyid", session.company->companyId()}, {"userinfo", info},
        {"serviceinfo", QJsonObject{{"companytel", QStringLiteral("400-800-1234")}}}}).toJson(QJsonDocument::Compact)));
    bool ok = true;

    auto *templates = new EleContractTemplateListWidget;
    templates->setWindowTitle(QStringLiteral("合同模板"));
    templates->resize(1200, 1120);
    waitFor([&] { return templates->groupCards(2).size() == 1; }, 10000);
    // save() stands on the left of && so that it still runs after an earlier failure. With the
    // operands swapped, one failed picture would skip the rest.
    ok = save(templates, folder, QStringLiteral("econtract-templates.png")) && ok;

    auto *rule = new EleContractTemplateSetWidget(3);
    rule->setWindowTitle(QStringLiteral("合同包设置<房屋租赁合同>"));
    settle(800);
    // findChild() looks the controls up by object name and returns null for an unknown one, so
    // these names have to match the ones in the form.
    rule->findChild<QCheckBox *>(QStringLiteral("checkBox_qianZhui"))->click();
    // The prefix contains angle brackets, so the picture also shows how the page displays typed
    // text that looks like markup.
    rule->findChild<QLineEdit *>(QStringLiteral("lineEdit_qianZhui"))->setText(QStringLiteral("<b>ZL"));
    rule->findChild<QCheckBox *>(QStringLiteral("checkBox_date"))->click();
    rule->findChild<CustomComboBox *>(QStringLiteral("comboBox_date"))->setCurrentIndex(2);
    rule->findChild<CustomComboBox *>(QStringLiteral("comboBox_num"))->setCurrentIndex(1);
    ok = save(rule, folder, QStringLiteral("econtract-number-rule.png")) && ok;

    auto *photos = new EleContractCertificatePhotosWidget;
    photos->setWindowTitle(QStringLiteral("证件图片"));
    photos->setContractData(0, 9200);
    // The photo list fills in later, so the code waits for a first tile. The batch page and the
    // photo dialog below both take their type from photos->currentTypeId().
    waitFor([&] { return !photos->photoTiles().isEmpty(); }, 10000);
    ok = save(photos, folder, QStringLiteral("certificate-photos.png")) && ok;

    QTemporaryDir cards;
    auto *batch = new AddMoreEleContractCertificationPhotosWidget(0, 9200, photos->currentTypeId());
    batch->setWindowTitle(QStringLiteral("身份证图片上传"));
    batch->resize(912, 662);
    // The braces are evaluated from left to right, so the three files are written in this order
    // and exist before addPhotoFiles() is called. Their folder, cards, stays in place until main()
    // returns.
    batch->addPhotoFiles({drawCard(cards.path(), QStringLiteral("seller_card_front.png"), QColor(214, 232, 246)),
                          drawCard(cards.path(), QStringLiteral("buyer.png"), QColor(236, 242, 222)),
                          drawCard(cards.path(), QStringLiteral("agent.card.png"), QColor(246, 230, 214))});
    waitFor([&] { return batch->photoRecords().size() == 3; }, 10000);
    ok = save(batch, folder, QStringLiteral("certificate-upload.png")) && ok;

    EleContractCertificatePhotosWidget::PhotoData listed;
    auto *modify = new AddElectronicCertificatePhotosWidget;
    modify->setWindowTitle(QStringLiteral("身份证图片修改"));
    modify->setContractData(0, photos->currentTypeId(), 9200);
    listed.id = 1;
    listed.title = QStringLiteral("买方身份证");
    listed.usertype = QStringLiteral("客户");
    listed.url = QString();
    modify->setPhotoData(listed);
    modify->usePhotoFile(drawCard(cards.path(), QStringLiteral("buyer_new.png"), QColor(236, 242, 222)));
    // The chosen picture is still being compressed when usePhotoFile() returns, so the shot waits
    // for that to end.
    waitFor([&] { return !modify->isCompressing(); }, 10000);
    ok = save(modify, folder, QStringLiteral("certificate-photo-modify.png")) && ok;
    return ok ? 0 : 1;
}
