#pragma once

#include <QList>
#include <QObject>
#include <QString>

#include <atomic>
#include <cstdint>

namespace NCore {

// Entry ids, in table order. 0 and DIS_END are markers and never carry a value.
enum EDisEnum : int
{
    DIS_NIL = 0,
    QLX_WARNING_OUT = 1,
    QLX_ERROR_OUT = 2,
    NOX1_LOAD_IN = 3,
    NOX2_LOAD_IN = 4,
    NOX1_ENABLE_IN = 5,
    NOX2_ENABLE_IN = 6,
    NOX1_ACTUAL_OUT = 7,
    NOX2_ACTUAL_OUT = 8,
    NOX1_AVERAGE_OUT = 9,
    NOX2_AVERAGE_OUT = 10,
    NOX1_OPERATING = 11,
    NOX2_OPERATING = 12,
    NOX1_TREND_FAIL = 13,
    NOX2_TREND_FAIL = 14,
    NOX1_TEMP_FAIL = 15,
    NOX2_TEMP_FAIL = 16,
    NOX1_OPER_HOURE = 17,
    NOX2_OPER_HOURE = 18,
    NOX1_FAIL_HOURE = 19,
    NOX2_FAIL_HOURE = 20,
    NOX1_TEMP_HOURE = 21,
    NOX2_TEMP_HOURE = 22,
    DIS_END = 23
};

// Entry kinds.
enum EDisType : std::uint32_t
{
    DIS_TYPE_NONE = 0,
    DIS_TYPE_DIGITAL_IN = 1,
    DIS_TYPE_DIGITAL_OUT = 2,
    DIS_TYPE_ANALOG_IN = 3,
    DIS_TYPE_ANALOG_OUT = 4,
    DIS_TYPE_HOUR_COUNTER = 5
};

// One line of the function selection lists.
struct TDisInfo
{
    int m_iId = 0;
    QString m_oIdentifier;
    QString m_oName;
};

// The fixed table of named process signals shared by parts of the panel that do not know each other.
// Every entry has at most one writer; readers and `changed` receivers may live in any thread.
// Fields are atomics so that writers in the CANopen, counter and NOx threads never race readers elsewhere;
// `changed` is emitted in the writer's thread, receivers connect queued.
class CDispatcher : public QObject
{
    Q_OBJECT

public:
    static constexpr int c_iEntries = 24;
    // Analog full scale and the invalid marker (anything at or above it is invalid).
    static constexpr std::uint32_t c_uFullScale = 20000;
    static constexpr std::uint32_t c_uInvalid = 30000;

    struct TDisEntry
    {
        std::uint32_t m_uType;
        const char* m_pcIdentifier;
        const char* m_pcName;
        std::atomic<QObject*> m_poWriter;
        std::atomic<std::uint32_t> m_uValue;
        std::atomic<std::uint32_t> m_uOverrideValue;
        std::atomic<bool> m_bOverride;
    };
    static TDisEntry m_disp_table[c_iEntries];

    static CDispatcher* getInstance();

    // Look-ups
    static int getId(const QString& a_oIdentifier);
    static std::uint32_t getType(int a_iId);
    static QString getIdentifier(int a_iId);
    static QString getName(int a_iId);
    static bool isAttached(int a_iId);
    static QList<TDisInfo> getEntries(std::uint32_t a_uType, bool a_bAll);

    // Writers
    bool attach_writer(QObject* a_poWriter, int a_iId);
    bool attachByIdentifier(QObject* a_poWriter, const QString& a_oIdentifier, int* a_piId);
    void detach_writer(QObject* a_poWriter, int a_iId);

    // Values
    bool write(QObject* a_poWriter, NCore::EDisEnum a_eId, uint32_t a_uValue);
    bool writeDigital(QObject* a_poWriter, int a_iId, bool a_bValue);
    bool writeAnalog(QObject* a_poWriter, int a_iId, int16_t a_iValue);
    bool writeScaled(QObject* a_poWriter, int a_iId, double a_dValue, double a_dFull, double a_dZero);
    // The value writeScaled stores for these arguments.
    static std::uint32_t scale(double a_dValue, double a_dFull, double a_dZero);

    static std::uint32_t read(int a_iId);
    static bool readBool(int a_iId);
    static int16_t readSigned16(int a_iId);
    static uint16_t readUnsigned16(int a_iId);
    static double readScaled(int a_iId);

    // Overrides
    void setOverride(int a_iId, uint32_t a_uValue);
    void clearOverride(int a_iId);

signals:
    void changed(int id, uint32_t value);

private:
    explicit CDispatcher(QObject* a_poParent = nullptr);
    static bool validId(int a_iId) { return a_iId >= 0 && a_iId < c_iEntries; }
};

} // namespace NCore

// Published before main; the same object as NCore::CDispatcher::getInstance().
extern NCore::CDispatcher* singlton_Dispatcher;
