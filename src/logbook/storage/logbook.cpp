/*
 * Gives access to the two logbooks and puts a thin front before the controller that does the work.
 * Requests take a tag, go to m_oController and are answered later by signals, which the
 * constructor passes on unchanged. The table of categories supplies both their names and their
 * order. getInstance creates the logbooks on demand until endAll deletes them for good.
 */
#include "logbook.h"

#include <QCoreApplication>
#include <QDebug>

#include <climits>

namespace NLogbook {

namespace {
struct TCategoryName
{
    ECategory eCategory;
    const char* pcName;
};

// The first row is also the fallback of getCategoryName, so it must stay the general one. The
// names are only marked for translation here; tr looks them up at each call.
const TCategoryName g_atCATEGORIES[] = {
    {eGENERAL, QT_TRANSLATE_NOOP("NLogbook::CLogbook", "General")},
    {eCONFIG, QT_TRANSLATE_NOOP("NLogbook::CLogbook", "Config")},
    {eWARNING, QT_TRANSLATE_NOOP("NLogbook::CLogbook", "Warning")},
    {eALARM, QT_TRANSLATE_NOOP("NLogbook::CLogbook", "Alarm")},
    {eTAMPERING, QT_TRANSLATE_NOOP("NLogbook::CLogbook", "Tampering")},
    {eSERVICE, QT_TRANSLATE_NOOP("NLogbook::CLogbook", "Service")},
    {eFAULTS, QT_TRANSLATE_NOOP("NLogbook::CLogbook", "Faults")},
    {eCONTROL, QT_TRANSLATE_NOOP("NLogbook::CLogbook", "Control")},
    {eMEASUREMENT, QT_TRANSLATE_NOOP("NLogbook::CLogbook", "Measurement")},
    {eMAINTENANCE, QT_TRANSLATE_NOOP("NLogbook::CLogbook", "Maintenance")},
};

// The panel's two logbooks. Plain pointers: they end in the program's ordered end (endAll), never by a static's
// destructor, which would run their last write after Qt is gone.
CLogbook* g_apoLogbooks[CLogbook::m_iLOGBOOK_COUNT] = {};
// Set once by endAll and never reset, so a late getInstance cannot create the logbooks again.
bool g_bEnded = false;
} // namespace

CLogbook* CLogbook::getInstance(std::uint8_t a_ui8Index)
{
    if (a_ui8Index >= m_iLOGBOOK_COUNT) {
        qWarning() << "NLogbook::CLogbook::getInstance" << "no logbook" << a_ui8Index;
        return nullptr;
    }
    if (g_bEnded)
        return nullptr;
    // Both slots are filled and emptied together, so testing the first is enough.
    if (!g_apoLogbooks[0]) {
        g_apoLogbooks[0] = new CLogbook(0);
        g_apoLogbooks[1] = new CLogbook(1);
    }
    return g_apoLogbooks[a_ui8Index];
}

// The flag is set before the deletions, so code that asks for a logbook while one is being
// destroyed gets nullptr instead of a dying object.
void CLogbook::endAll()
{
    g_bEnded = true;
    for (CLogbook*& rpoLogbook : g_apoLogbooks) {
        delete rpoLogbook;
        rpoLogbook = nullptr;
    }
}

// After endAll getInstance returns nullptr, and the entry is silently dropped.
void CLogbook::logToAll(const QString& a_oText, std::uint8_t a_ui8Category)
{
    for (std::uint8_t u8Index = 0; u8Index < m_iLOGBOOK_COUNT; ++u8Index)
        if (CLogbook* poLogbook = getInstance(u8Index))
            poLogbook->log(a_oText, a_ui8Category);
}

// A number not in the table, such as 14, yields the name of the first row.
QString CLogbook::getCategoryName(std::uint8_t a_ui8Category)
{
    for (const TCategoryName& tEntry : g_atCATEGORIES)
        if (tEntry.eCategory == a_ui8Category)
            return tr(tEntry.pcName);
    return tr(g_atCATEGORIES[0].pcName);
}

QList<ECategory> CLogbook::getCategories()
{
    QList<ECategory> oCategories;
    for (const TCategoryName& tEntry : g_atCATEGORIES)
        oCategories.append(tEntry.eCategory);
    return oCategories;
}

// Queued connections look argument types up by their written name, so the integer aliases are
// registered as the signatures spell them.
void CLogbook::registerMetaTypes()
{
    NCommon::NPersistentLog::registerMetaTypes();
    qRegisterMetaType<ECategory>("NLogbook::ECategory");
    qRegisterMetaType<std::uint8_t>("uint8_t");
    qRegisterMetaType<std::uint32_t>("uint32_t");
}

// The types are registered before the connections are made. Creating a logbook does not start its
// worker; initWorker has to be called separately.
CLogbook::CLogbook(std::uint8_t a_ui8EngineInstance, QObject* a_poParent)
    : QObject(a_poParent), m_ui8EngineInstance(a_ui8EngineInstance)
{
    registerMetaTypes();
    connect(&m_oController, &CLogbookController::newMessage, this, &CLogbook::newMessage);
    connect(&m_oController, &CLogbookController::requestedMessage, this, &CLogbook::requestedMessage);
    connect(&m_oController, &CLogbookController::requestedMessageRange, this, &CLogbook::requestedMessageRange);
    connect(&m_oController, &CLogbookController::findTimeRangeResult, this, &CLogbook::findTimeRangeResult);
    connect(&m_oController, &CLogbookController::error, this, &CLogbook::error);
    connect(&m_oController, &CLogbookController::initialized, this, &CLogbook::initialized);
}

CLogbook::~CLogbook() = default;

void CLogbook::initWorker()
{
    m_oController.initWorker(m_ui8EngineInstance);
}

void CLogbook::log(QString a_oMessage, uint8_t a_ui8Category)
{
    m_oController.log(a_oMessage, a_ui8Category);
}

// Returns the current tag and advances it. After INT_MAX it continues at 0, which avoids signed
// overflow and keeps tags non-negative, as the page uses -1 for "no request".
int CLogbook::takeTag()
{
    const int iTag = m_iNextTag;
    m_iNextTag = iTag == INT_MAX ? 0 : iTag + 1;
    return iTag;
}

int CLogbook::requestMessage(int a_iIndex)
{
    const int iTag = takeTag();
    m_oController.requestMessage(iTag, a_iIndex);
    return iTag;
}

// The caller must keep the returned tag to recognise its reply among those of other listeners.
int CLogbook::requestMessageRange(int a_iStartIndex, int a_iEndIndex)
{
    const int iTag = takeTag();
    m_oController.requestMessageRange(iTag, a_iStartIndex, a_iEndIndex);
    return iTag;
}

int CLogbook::findTimeRange(const QDateTime& a_oStartTime, const QDateTime& a_oEndTime)
{
    const int iTag = takeTag();
    m_oController.findTimeRange(iTag, a_oStartTime, a_oEndTime);
    return iTag;
}

} // namespace NLogbook
