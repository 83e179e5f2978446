#include "varnotek_status.h"

#include "communication/CANopen/varnotek/tervamicvarnotek.h"
#include "varnotekdevice.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QLCDNumber>
#include <QLabel>
#include <QTimer>
#include <QVBoxLayout>

namespace NVarnotek {

namespace {
QGridLayout* gridIn(QGroupBox* a_poBox)
{
    auto* poLayout = new QVBoxLayout(a_poBox);
    auto* poGrid = new QGridLayout;
    poGrid->setSpacing(10);
    poLayout->addLayout(poGrid);
    poLayout->addStretch(1);
    return poGrid;
}

QLabel* rowLabel(const QString& a_oText)
{
    auto* poLabel = new QLabel(a_oText);
    poLabel->setMinimumWidth(30);
    poLabel->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    return poLabel;
}
} // namespace

QLCDNumber* CColdJunctionPage::createLcd(QWidget* a_poParent)
{
    auto* poLcd = new QLCDNumber(7, a_poParent);
    poLcd->setMinimumHeight(44);
    poLcd->setMaximumHeight(60);
    poLcd->setMinimumWidth(160);
    poLcd->setSegmentStyle(QLCDNumber::Flat);
    poLcd->setSmallDecimalPoint(true);
    poLcd->setFrameShape(QFrame::Box);
    poLcd->setFrameShadow(QFrame::Raised);
    return poLcd;
}

CSystemPage::CSystemPage(QWidget* parent)
    : NCommon::CAbstractSubpage(parent, false, false, 1), m_poGroupBox(new QGroupBox), m_poTimer(new QTimer(this)),
      m_poVarnotek(momentaryScanner("CSystemPage"))
{
    setHeadline(tr("Status"));
    setWhatsThis(tr("Display Varnotek internal values and settings."));
    QGridLayout* poGrid = gridIn(m_poGroupBox);
    const QStringList oTexts = {tr("Error React Delay [ms]"), tr("Power Supply Measured [V]"),
                                tr("ADC Filter Frequency [Hz]"), tr("Start in Operational Mode")};
    for (int i = 0; i < oTexts.size(); ++i) {
        QLCDNumber* poLcd = CColdJunctionPage::createLcd(m_poGroupBox);
        m_oRows << qMakePair(oTexts.at(i), poLcd);
        poGrid->addWidget(rowLabel(oTexts.at(i)), i, 0);
        poGrid->addWidget(poLcd, i, 1, Qt::AlignCenter);
    }
    addPageWidget(m_poGroupBox);
    Update();
    connect(m_poTimer, &QTimer::timeout, this, &CSystemPage::Update);
    m_poTimer->start(1000);
}

CSystemPage::~CSystemPage()
{
    m_poTimer->stop();
}

void CSystemPage::Update()
{
    if (m_poVarnotek == nullptr)
        return;
    m_oRows[0].second->display(QString::number(m_poVarnotek->getErrorReactDelay()));
    m_oRows[1].second->display(QString::number(double(m_poVarnotek->getPowerSupplyMeasured()), 'f', 2));
    m_oRows[2].second->display(QString::number(m_poVarnotek->getADCFilterFrequency()));
    m_oRows[3].second->display(QString::number(m_poVarnotek->getStartOperationalMode()));
}

CColdJunctionPage::CColdJunctionPage(QWidget* parent)
    : NCommon::CAbstractSubpage(parent, false, false, 1), m_poGroupBox(new QGroupBox), m_poTimer(new QTimer(this)),
      m_poVarnotek(momentaryScanner("CColdJunctionPage"))
{
    setHeadline(tr("Reference Junction"));
    setWhatsThis(tr("Display Varnotek cold junction values and settings."));
    QGridLayout* poGrid = gridIn(m_poGroupBox);
    auto* poFirst = new QLabel(tr("Channels 1-10"));
    auto* poSecond = new QLabel(tr("Channels 11-20"));
    poFirst->setMaximumHeight(60);
    poSecond->setMaximumHeight(60);
    poGrid->addWidget(poFirst, 0, 1, Qt::AlignCenter);
    poGrid->addWidget(poSecond, 0, 2, Qt::AlignCenter);
    poGrid->addWidget(rowLabel(tr("Input Field Value [\u00B0C]")), 1, 0);
    poGrid->addWidget(rowLabel(tr("Auto Correct on [bits]")), 2, 0);
    for (int b = 0; b < 2; ++b) {
        m_apInput[b] = createLcd(m_poGroupBox);
        m_apAutoCorrect[b] = createLcd(m_poGroupBox);
        poGrid->addWidget(m_apInput[b], 1, b + 1);
        poGrid->addWidget(m_apAutoCorrect[b], 2, b + 1);
    }
    addPageWidget(m_poGroupBox);
    Update();
    connect(m_poTimer, &QTimer::timeout, this, &CColdJunctionPage::Update);
    m_poTimer->start(2500);
}

CColdJunctionPage::~CColdJunctionPage()
{
    m_poTimer->stop();
}

void CColdJunctionPage::Update()
{
    if (m_poVarnotek == nullptr)
        return;
    for (int b = 1; b <= 2; ++b) {
        m_apInput[b - 1]->display(QString::number(double(m_poVarnotek->getColdJunctionInputFieldValue(b)), 'f', 2));
        int iWord = 0;
        for (int c = 10 * (b - 1) + 1; c <= 10 * b; ++c)
            iWord = (iWord << 1) + (m_poVarnotek->getColdJunctionAutoCorrect(c) & 1);
        m_apAutoCorrect[b - 1]->setHexMode();
        m_apAutoCorrect[b - 1]->display(iWord);
    }
}

CStatusPageFactory::CStatusPageFactory(QWidget* parent) : NCommon::IAbstractSubpageFactory(parent, 2) {}

NCommon::CAbstractSubpage* CStatusPageFactory::createPage()
{
    if (m_iIndex == 1)
        return new CColdJunctionPage(m_poParent);
    m_iIndex = 0;
    return new CSystemPage(m_poParent);
}

} // namespace NVarnotek
