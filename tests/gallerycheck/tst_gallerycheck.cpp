// The gallery check finds what a person would: cut text, faint text and digits, small controls and rows.
#include "gallerycheck.h"

#include <QCheckBox>
#include <QLCDNumber>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QSlider>
#include <QVBoxLayout>
#include <QtTest>

#include <functional>
#include <memory>

using TBuild = std::function<void(QWidget*)>;
Q_DECLARE_METATYPE(TBuild)

namespace {

QLabel* addLabel(QWidget* a_poPage, const QString& a_oText, const QString& a_oStyle)
{
    auto* poLabel = new QLabel(a_oText, a_poPage);
    poLabel->setStyleSheet(a_oStyle);
    a_poPage->layout()->addWidget(poLabel);
    return poLabel;
}

} // namespace

class TstGalleryCheck : public QObject
{
    Q_OBJECT

private:
    // Rows of what a finger grips inside a control: scroll bars, slider handles, check and radio marks.
    static void touchParts()
    {
        QTest::newRow("thin scroll bar") << TBuild([](QWidget* a_poPage) {
            auto* poList = new QListWidget(a_poPage);
            poList->setStyleSheet(QStringLiteral("QListWidget { color: black; background: white; font: 14pt; }\n"
                                                 "QListWidget::item { min-height: 50px; }\n"
                                                 "QScrollBar:vertical { width: 20px; }"));
            for (int i = 0; i < 20; ++i)
                poList->addItem(QStringLiteral("Row %1").arg(i));
            poList->setFixedSize(200, 200);
            a_poPage->layout()->addWidget(poList);
        }) << QStringList{"target"};
        QTest::newRow("small slider handle") << TBuild([](QWidget* a_poPage) {
            auto* poSlider = new QSlider(Qt::Horizontal, a_poPage);
            poSlider->setFixedSize(200, 56);
            a_poPage->layout()->addWidget(poSlider);
        }) << QStringList{"target"};
        QTest::newRow("finger-sized slider handle") << TBuild([](QWidget* a_poPage) {
            auto* poSlider = new QSlider(Qt::Horizontal, a_poPage);
            poSlider->setStyleSheet(QStringLiteral(
                "QSlider::groove:horizontal { height: 12px; background: white; border: 1px solid black; }\n"
                "QSlider::handle:horizontal { width: 48px; margin: -18px 0; background: grey; }"));
            poSlider->setFixedSize(200, 56);
            a_poPage->layout()->addWidget(poSlider);
        }) << QStringList();
        QTest::newRow("check box reacting on its mark only") << TBuild([](QWidget* a_poPage) {
            auto* poBox = new QCheckBox(a_poPage);
            poBox->setStyleSheet(QStringLiteral("QCheckBox::indicator { width: 28px; height: 28px; "
                                                "border: 2px solid black; background: white; }"));
            poBox->setFixedSize(60, 56);
            a_poPage->layout()->addWidget(poBox);
        }) << QStringList{"target"};
        QTest::newRow("radio mark that does not show") << TBuild([](QWidget* a_poPage) {
            auto* poRadio = new QRadioButton(a_poPage);
            poRadio->setStyleSheet(QStringLiteral("QRadioButton::indicator { width: 30px; height: 30px; margin: 9px; "
                                                  "border: none; background: rgb(230, 230, 230); }"));
            poRadio->setFixedSize(60, 56);
            a_poPage->layout()->addWidget(poRadio);
        }) << QStringList{"mark"};
        QTest::newRow("finger-sized radio mark") << TBuild([](QWidget* a_poPage) {
            auto* poRadio = new QRadioButton(a_poPage);
            poRadio->setStyleSheet(QStringLiteral("QRadioButton::indicator { width: 26px; height: 26px; margin: 9px; "
                                                  "border: 2px solid black; border-radius: 15px; background: white; }"));
            poRadio->setFixedSize(60, 56);
            a_poPage->layout()->addWidget(poRadio);
        }) << QStringList();
    }

private slots:
    void findings_data()
    {
        QTest::addColumn<TBuild>("build");
        QTest::addColumn<QStringList>("kinds");

        QTest::newRow("legible page") << TBuild([](QWidget* a_poPage) {
            addLabel(a_poPage, QStringLiteral("Ignition timing"), QStringLiteral("color: black; font: 14pt"));
            auto* poButton = new QPushButton(QStringLiteral("OK"), a_poPage);
            poButton->setFixedSize(90, 56);
            a_poPage->layout()->addWidget(poButton);
        }) << QStringList();
        QTest::newRow("cut label") << TBuild([](QWidget* a_poPage) {
            addLabel(a_poPage, QStringLiteral("Ignition: misfire cylinder 3"), QStringLiteral("color: black"))
                ->setFixedWidth(90);
        }) << QStringList{"clipped"};
        QTest::newRow("cut button") << TBuild([](QWidget* a_poPage) {
            auto* poButton = new QPushButton(QStringLiteral("Delete all recordings"), a_poPage);
            poButton->setFixedSize(70, 56);
            a_poPage->layout()->addWidget(poButton);
        }) << QStringList{"clipped"};
        QTest::newRow("faint text") << TBuild([](QWidget* a_poPage) {
            addLabel(a_poPage, QStringLiteral("Alert"), QStringLiteral("color: rgb(150, 150, 150); font: 14pt"));
        }) << QStringList{"contrast"};
        QTest::newRow("faint digits") << TBuild([](QWidget* a_poPage) {
            auto* poNumber = new QLCDNumber(5, a_poPage);
            poNumber->setSegmentStyle(QLCDNumber::Flat);
            poNumber->setStyleSheet(QStringLiteral("color: rgb(255, 255, 255); background: rgb(255, 229, 0)"));
            poNumber->setFixedSize(160, 56);
            poNumber->display(55.5);
            a_poPage->layout()->addWidget(poNumber);
        }) << QStringList{"digits"};
        QTest::newRow("small button") << TBuild([](QWidget* a_poPage) {
            auto* poButton = new QPushButton(QStringLiteral("X"), a_poPage);
            poButton->setFixedSize(60, 30);
            a_poPage->layout()->addWidget(poButton);
        }) << QStringList{"target"};
        QTest::newRow("elided, low list rows") << TBuild([](QWidget* a_poPage) {
            auto* poList = new QListWidget(a_poPage);
            poList->setStyleSheet(QStringLiteral("color: black; background: white"));
            poList->addItems({QStringLiteral("2026-12-14 08:00:00  RYX4  Ignition: misfire cylinder 3"),
                              QStringLiteral("Short")});
            poList->setFixedSize(200, 120);
            a_poPage->layout()->addWidget(poList);
        }) << QStringList{"clipped", "target"};
        touchParts();
    }

    void findings()
    {
        QFETCH(TBuild, build);
        QFETCH(QStringList, kinds);
        QWidget oPage;
        oPage.setStyleSheet(QStringLiteral("QWidget { background: rgb(230, 230, 230); }"));
        new QVBoxLayout(&oPage);
        build(&oPage);
        oPage.resize(320, 240);
        oPage.show();
        QVERIFY(QTest::qWaitForWindowExposed(&oPage));
        const QStringList oFindings = NGallery::allFindings(&oPage, QStringLiteral("check"));
        QStringList oKinds;
        for (const QString& roLine : oFindings) {
            const QString oKind = roLine.section(QLatin1Char(' '), 0, 0);
            if (!oKinds.contains(oKind))
                oKinds.append(oKind);
        }
        std::sort(oKinds.begin(), oKinds.end());
        QVERIFY2(oKinds == kinds, qPrintable(oFindings.join(QLatin1Char('\n'))));
    }

    // Qt's sheet parser takes four values only as rgba(); rgb() with four leaves the frame undrawn and warns.
    void sheetWarnings()
    {
        NGallery::CSheetWarnings oWarnings;
        QPushButton oGood(QStringLiteral("A"));
        oGood.setStyleSheet(QStringLiteral("border: 3px solid rgba( 255, 0, 0, 255 )"));
        oGood.show();
        QVERIFY(QTest::qWaitForWindowExposed(&oGood));
        QVERIFY(oWarnings.messages().isEmpty());
        QPushButton oBad(QStringLiteral("B"));
        oBad.setStyleSheet(QStringLiteral("border: 3px solid rgb( 255, 0, 0, 255 )"));
        oBad.show();
        QVERIFY(QTest::qWaitForWindowExposed(&oBad));
        QVERIFY(!oWarnings.messages().isEmpty());
    }

    void contrastRatio()
    {
        QCOMPARE(qRound(NGallery::contrastRatio(Qt::black, Qt::white) * 10), 210);
        QVERIFY(NGallery::contrastRatio(QColor(100, 100, 100), QColor(80, 80, 80)) < 1.5);
    }
};

QTEST_MAIN(TstGalleryCheck)
#include "tst_gallerycheck.moc"
