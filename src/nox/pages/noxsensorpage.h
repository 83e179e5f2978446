/*
 * Declares the page for one engine's NOx sensor and the text field that turns a status code into
 * words. Data reaches the page through five receive slots, while a timer slot drives the periodic
 * part. The page keeps a pointer to each display, and most of them can be read through getters, so
 * a caller can look at what is shown without searching the widget tree.
 */
#pragma once

#include "common/basepage.h"

#include <QLineEdit>
#include <QStringList>
#include <QTimer>
#include <QVector>

#include <cstdint>

// Pointers are all this header needs of these two classes; code that calls their members has to
// include the full Qt headers.
class QHBoxLayout;
class QLCDNumber;

namespace NNOX {

// A status code shown as text: the number of a bit field looked up in a list; "<->" beyond the list.
class CStatus : public QLineEdit
{
    Q_OBJECT

public:
    // Width and offset arrive as int but are held in unsigned 16-bit fields, so neither may be
    // negative or above 65535.
    CStatus(const QStringList& a_oTexts, int a_iBitWidth, int a_iBitOffset, QWidget* a_poParent);
    ~CStatus() override;

    void setValue(int a_iRaw);
    // The text for a raw value.
    QString textFor(int a_iRaw) const;

private:
    uint16_t m_u16BitWidth;
    uint16_t m_u16BitOffset;
    // The position in the list is the code, so the order of the texts matters: with three texts,
    // codes 0 to 2 have a text and code 3 gives "<->".
    QVector<QString> m_oTexts;
};

// The state of one engine's J1939 NOx sensor: readings and their validity, failure modes, heater, supply and
// self-diagnosis, the correction values (asked for by the page, alternately every second) and the identifications.
class CNoxSensorPage : public NCommon::CBasePage
{
    Q_OBJECT

public:
    CNoxSensorPage(int a_iEngine, QWidget* a_poParent);
    ~CNoxSensorPage() override;

    // The getters from here on return the members as they stand: a display that has not been
    // created yet reads as null.
    int sensorType() const { return m_iSensorType; }
    QLCDNumber* noxLcd() const { return m_poNoxLcd; }
    QLCDNumber* o2Lcd() const { return m_poO2Lcd; }
    CStatus* noxStatus() const { return m_poNoxStatus; }
    CStatus* noxFailure() const { return m_poNoxFailure; }
    CStatus* o2Status() const { return m_poO2Status; }
    CStatus* o2Failure() const { return m_poO2Failure; }
    CStatus* heaterMode() const { return m_poHeaterMode; }
    CStatus* heaterStatus() const { return m_poHeaterStatus; }
    CStatus* heaterFailure() const { return m_poHeaterFailure; }
    CStatus* powerStatus() const { return m_poPowerStatus; }
    CStatus* diagnosis() const { return m_poDiagnosis; }
    QLCDNumber* heaterRatioLcd() const { return m_poHeaterRatioLcd; }
    QLCDNumber* factor1Lcd() const { return m_poFactor1Lcd; }
    QLCDNumber* selfDiagnosisLcd() const { return m_poSelfDiagnosisLcd; }
    QLineEdit* swEdit() const { return m_poSwEdit; }
    QLineEdit* identEdit() const { return m_poIdentEdit; }
    QString factor1Label() const { return m_oFactor1Label; }
    QString factor2Label() const { return m_oFactor2Label; }

public slots:
    void onTimer();
    void onData1Received();
    void onData2Received();
    void onData3Received();
    void onData4Received();
    void onData5Received();

private:
    QLCDNumber* createLcd(QWidget* a_poParent, int a_iDigits, int a_iHeight = 26);
    QLineEdit* createIdentField(QWidget* a_poParent);
    void connectSources();

    int m_iEngine;
    // Held by value, so the timer ends with the page and cannot fire into a destroyed one.
    QTimer m_oTimer;
    int m_iSensorType = 0;
    // Wraps from 65535 to 0; odd and even values still alternate across the wrap.
    uint16_t m_u16Tick = 0;
    // Unlike the pointers below it has no default, so the constructor must set it before anything
    // reads it.
    QWidget* m_poContent;
    QHBoxLayout* m_poColumns = nullptr;
    QLCDNumber* m_poNoxLcd = nullptr;
    CStatus* m_poNoxStatus = nullptr;
    CStatus* m_poNoxFailure = nullptr;
    QLCDNumber* m_poO2Lcd = nullptr;
    CStatus* m_poO2Status = nullptr;
    CStatus* m_poO2Failure = nullptr;
    CStatus* m_poHeaterMode = nullptr;
    CStatus* m_poHeaterStatus = nullptr;
    CStatus* m_poHeaterFailure = nullptr;
    CStatus* m_poPowerStatus = nullptr;
    CStatus* m_poDiagnosis = nullptr;
    QLCDNumber* m_poHeaterRatioLcd = nullptr;
    QLCDNumber* m_poNoxGainLcd = nullptr;
    QLCDNumber* m_poNoxOffsetLcd = nullptr;
    QLCDNumber* m_poSensorHoursLcd = nullptr;
    QLCDNumber* m_poFactor1Lcd = nullptr;
    QLCDNumber* m_poFactor2Lcd = nullptr;
    QLCDNumber* m_poNo2GainLcd = nullptr;
    QLCDNumber* m_poNh3GainLcd = nullptr;
    QLCDNumber* m_poSelfDiagnosisLcd = nullptr;
    QLineEdit* m_poSwEdit = nullptr;
    QLineEdit* m_poIdentEdit = nullptr;
    QString m_oFactor1Label;
    QString m_oFactor2Label;
};

} // namespace NNOX
