/*
 * Two status pages poll a temperature scanner over CANopen and show the answers on LCD fields. A
 * timer on the page calls Update, which hands a list of reads to the page's CStatusReader; the
 * transfers run one after another in a device request, and evValues brings the results to the
 * page's show. Values are known only by their position in that list, so Update and show of a page
 * must agree on order and sizes. The list may be short, and fields without a value show dashes.
 */
#include "varnotek_status.h"

#include "common/base/devicerequests.h"
#include "communication/CANopen/canopeninterface.h"
#include "communication/CANopen/varnotek/tervamicvarnotek.h"
#include "varnotekdevice.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QLCDNumber>
#include <QLabel>
#include <QTimer>
#include <QVBoxLayout>

#include <cmath>
#include <cstring>

namespace NVarnotek {

using NCommunication::NCANopen::CCanOpenInterface;
using NCommunication::NCANopen::CNode;

namespace {
constexpr int g_iSDO_TIMEOUT_MS = 600;
CStatusReader::TTransfer g_oTransfer;
// What a display shows until its value has been read, and for a value whose read failed.
const QString g_oNO_VALUE = QStringLiteral("---");

// False when the read of a_iIndex failed (its value is missing).
template <typename T>
bool valueOf(const QVector<QByteArray>& a_aValues, int a_iIndex, T& a_rtValue)
{
    // value() yields an empty array for an index past the end, so a missing value fails the size
    // check below. A longer array passes, and its first sizeof(T) bytes are used.
    const QByteArray oValue = a_aValues.value(a_iIndex);
    if (oValue.size() < int(sizeof(T)))
        return false;
    std::memcpy(&a_rtValue, oValue.constData(), sizeof(T));
    return true;
}

// A negative a_iDecimals selects the plain number, otherwise fixed decimals: 23.456 with 2 gives
// 23.46. A one-byte value is promoted to int by QString::number, so it shows as a number and not
// as a character.
template <typename T>
QString numberOf(const QVector<QByteArray>& a_aValues, int a_iIndex, int a_iDecimals = -1)
{
    T tValue{};
    if (!valueOf(a_aValues, a_iIndex, tValue))
        return g_oNO_VALUE;
    return a_iDecimals < 0 ? QString::number(tValue) : QString::number(double(tValue), 'f', a_iDecimals);
}

// The page reads nothing from a scanner that is not up: its reads would only run into time-outs.
bool operational(const NCommunication::NCANopen::CTervamicVarnotek* a_poScanner)
{
    return a_poScanner != nullptr && a_poScanner->getState() == CNode::eStep_Operational
           && a_poScanner->getNmtState() == kNodeStateOperational;
}

// A layout created with the box as parent installs itself there; the stretch below the grid takes
// the spare height and keeps the rows at the top.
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

CStatusReader::CStatusReader(QObject* a_poParent)
    : QObject(a_poParent), m_poRequests(new NCommon::CDeviceRequests(this))
{
}

CStatusReader::~CStatusReader() = default;

bool CStatusReader::isBusy() const
{
    return m_poRequests->isBusy();
}

void CStatusReader::setTransfer(TTransfer a_oTransfer)
{
    g_oTransfer = std::move(a_oTransfer);
}

// a_poScanner must not be null: it is dereferenced without a check, and the pages test it through
// operational() first. The client number and the reads are copied into the request, so the
// transfers do not depend on the page.
bool CStatusReader::start(NCommunication::NCANopen::CTervamicVarnotek* a_poScanner, const QVector<TRead>& a_aReads)
{
    if (isBusy())
        return false;
    const TUint16 u16Client = a_poScanner->getSdoClient();
    // Named as the device manager names the scanner when it lets the requests finish with it.
    const void* pDevice = static_cast<NCommunication::NCANopen::IManagedCanDevice*>(a_poScanner);
    // Copied here, so a later setTransfer leaves a running round alone. An empty function tests
    // false, which selects the SDO upload with its 600 ms limit.
    const TTransfer oTransfer = g_oTransfer ? g_oTransfer : TTransfer([](TUint16 a_u16Client, TUint16 a_u16Index,
                                                                        TUint8 a_u8Sub, void* a_pBuffer,
                                                                        TUint a_uSize) {
        return CCanOpenInterface::getInstance()->sdoTransfer(a_u16Client, kSdoUpload, a_u16Index, a_u8Sub, a_pBuffer,
                                                             a_uSize, g_iSDO_TIMEOUT_MS);
    });
    m_poRequests->request<QVector<QByteArray>>(
        pDevice,
        [oTransfer, u16Client, a_aReads] {
            QVector<QByteArray> aValues;
            for (const TRead& roRead : a_aReads) {
                if (!NCommon::CDeviceRequests::goOn())
                    break;
                QByteArray oValue(roRead.m_u8Size, '\0');
                // The round must end here and not skip the read: values are appended, so leaving
                // one out would move the later ones to wrong positions. If the third of four reads
                // fails, the list has two entries, and positions 2 and 3 count as missing.
                if (oTransfer(u16Client, roRead.m_u16Index, roRead.m_u8Sub, oValue.data(), TUint(oValue.size()))
                    != 0)
                    break;
                aValues.append(oValue);
            }
            return aValues;
        },
        [this](const QVector<QByteArray>& a_aValues) { emit evValues(a_aValues); });
    return true;
}

// The small decimal point sits between two digits and takes no place of its own, so -123.45 needs
// six of the seven digits.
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
    poLcd->display(g_oNO_VALUE);
    return poLcd;
}

CSystemPage::CSystemPage(QWidget* parent)
    : NCommon::CAbstractSubpage(parent, false, false, 1), m_poReader(new CStatusReader(this)),
      m_poGroupBox(new QGroupBox), m_poTimer(new QTimer(this)), m_poVarnotek(momentaryScanner("CSystemPage"))
{
    connect(m_poReader, &CStatusReader::evValues, this, &CSystemPage::show);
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
    // The rows must exist by now: for a scanner that is not operational Update calls show
    // directly, and show indexes all four. The call also spares the page the wait for the first
    // timer tick.
    Update();
    connect(m_poTimer, &QTimer::timeout, this, &CSystemPage::Update);
    m_poTimer->start(m_iREFRESH_MS);
}

CSystemPage::~CSystemPage()
{
    m_poTimer->stop();
}

void CSystemPage::Update()
{
    if (!operational(m_poVarnotek)) {
        show({});
        return;
    }
    // show decodes positions 0 to 3 as TUint16, float, TUint8 and TUint8, matching the sizes 2, 4,
    // 1 and 1. While a round is still running start returns false and this tick is dropped; the
    // next one tries again.
    m_poReader->start(m_poVarnotek, {{0x4030, 1, 2}, {0x5000, 0, 4}, {0x5010, 0, 1}, {0x5555, 0, 1}});
}

void CSystemPage::show(const QVector<QByteArray>& a_aValues)
{
    m_oRows[0].second->display(numberOf<TUint16>(a_aValues, 0));
    m_oRows[1].second->display(numberOf<float>(a_aValues, 1, 2));
    m_oRows[2].second->display(numberOf<TUint8>(a_aValues, 2));
    m_oRows[3].second->display(numberOf<TUint8>(a_aValues, 3));
}

CColdJunctionPage::CColdJunctionPage(QWidget* parent)
    : NCommon::CAbstractSubpage(parent, false, false, 1), m_poReader(new CStatusReader(this)),
      m_poGroupBox(new QGroupBox), m_poTimer(new QTimer(this)), m_poVarnotek(momentaryScanner("CColdJunctionPage"))
{
    connect(m_poReader, &CStatusReader::evValues, this, &CColdJunctionPage::show);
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
        // The mode shows the display's number anew: "---" again until the flags are read.
        m_apAutoCorrect[b]->setHexMode();
        m_apAutoCorrect[b]->display(g_oNO_VALUE);
    }
    addPageWidget(m_poGroupBox);
    Update();
    connect(m_poTimer, &QTimer::timeout, this, &CColdJunctionPage::Update);
    m_poTimer->start(m_iREFRESH_MS);
}

CColdJunctionPage::~CColdJunctionPage()
{
    m_poTimer->stop();
}

void CColdJunctionPage::Update()
{
    if (!operational(m_poVarnotek)) {
        show({});
        return;
    }
    // Per block of ten channels: the junction's input value, then each channel's auto-correct flag.
    QVector<CStatusReader::TRead> aReads;
    // Eleven reads per block, 22 in all: b = 2 reads sub-index 2 of 0x3100, then sub-indexes 11 to
    // 20 of 0x2000.
    for (int b = 1; b <= 2; ++b) {
        aReads.append({0x3100, TUint8(b), 4});
        for (int c = 10 * (b - 1) + 1; c <= 10 * b; ++c)
            aReads.append({0x2000, TUint8(c), 1});
    }
    m_poReader->start(m_poVarnotek, aReads);
}

// A round that ends among the flags of block 0 still shows that block's input value, but leaves
// its flag word and both fields of block 1 as dashes.
void CColdJunctionPage::show(const QVector<QByteArray>& a_aValues)
{
    for (int b = 0; b < 2; ++b) {
        // Block 0 occupies positions 0 to 10 and block 1 positions 11 to 21; the input value comes
        // first, so channel c of the block is at iFirst + c.
        const int iFirst = 11 * b;
        m_apInput[b]->display(numberOf<float>(a_aValues, iFirst, 2));
        // The first channel of the block ends in bit 9, the last in bit 0; a flag that was not read leaves no word.
        int iWord = 0;
        bool bRead = true;
        for (int c = 1; c <= 10 && bRead; ++c) {
            TUint8 u8Flag = 0;
            bRead = valueOf(a_aValues, iFirst + c, u8Flag);
            // Only bit 0 of a flag counts. With just the first and last channel of a block set,
            // the word is binary 1000000001, which the hex display shows as 201.
            iWord = (iWord << 1) + (u8Flag & 1);
        }
        if (bRead)
            m_apAutoCorrect[b]->display(iWord);
        else
            m_apAutoCorrect[b]->display(g_oNO_VALUE);
    }
}

CStatusPageFactory::CStatusPageFactory(QWidget* parent) : NCommon::IAbstractSubpageFactory(parent, 2) {}

NCommon::CAbstractSubpage* CStatusPageFactory::createPage()
{
    // Any index other than 1 gives the system page, and m_iIndex is set to 0 to match the page
    // made.
    if (m_iIndex == 1)
        return new CColdJunctionPage(m_poParent);
    m_iIndex = 0;
    return new CSystemPage(m_poParent);
}

} // namespace NVarnotek
