#pragma once

#include <QMetaType>
#include <QObject>
#include <QString>

namespace NAccess {

// The access levels, compared numerically: a higher level includes every right of the lower ones.
enum ELevel
{
    eREAD_ONLY = 0,
    eOPERATOR = 1,
    eSERVICE = 2,
    eMASTER = 3
};

// The process-wide access gate: the level the panel is opened at, the minimum level a logout falls back to, and
// whether access control is on at all. A level above the current one is opened with its PIN on the PIN keyboard;
// wrong PINs lock the next prompt for a time that doubles with every failure. GUI thread only.
class CAccessLevel : public QObject
{
    Q_OBJECT

public:
    // The names of the levels inside the class, for callers that write CAccessLevel::eOPERATOR.
    using ELevel = NAccess::ELevel;
    static constexpr ELevel eREAD_ONLY = NAccess::eREAD_ONLY;
    static constexpr ELevel eOPERATOR = NAccess::eOPERATOR;
    static constexpr ELevel eSERVICE = NAccess::eSERVICE;
    static constexpr ELevel eMASTER = NAccess::eMASTER;

    static constexpr int m_iPIN_DIGITS = 4;
    static constexpr int m_iFIRST_PIN_DELAY_MS = 1000;
    // The lock-out stops growing at one hour.
    static constexpr int m_iMAX_PIN_DELAY_MS = 3600000;

    static CAccessLevel* getInstance();

    // The gate: true when access control is off, or the current level reaches a_i32Level (the login timer then
    // restarts), or the PIN of that level was entered; false when the prompt was cancelled.
    bool checkAccessLevel(int a_i32Level);
    // True when the current level reaches a_i32Level (the login timer then restarts); never prompts.
    bool hasAccessLevel(int a_i32Level);
    // Asks for the PIN of exactly this level until it is right (true) or the prompt is cancelled (false).
    bool login(int a_i32Level);
    // Back to the minimum level.
    void logout();

    int getAccessLevel() const { return m_i32Level; }
    int getMinimumLevel() const { return m_i32MinimumLevel; }
    void setMinimumLevel(int a_i32Level);
    bool isAccessControlActive() const { return m_bAccessControl; }
    bool isAccessControl() const { return m_bAccessControl; }
    void setAccessControl(bool a_bActive);
    // The lock-out the next PIN prompt imposes, in ms.
    int getPinDelay() const { return m_i32PinDelay; }

    QString getAccessLevelName() const;
    // Any value other than 1, 2 or 3 is "Read Only".
    static QString getLevelName(int a_i32Level);

public slots:
    void onLoginTimeout();

signals:
    void evAccessLevelReset();
    void evAccessLevelChange();
    void evAccessControlSet(bool a_bActive);

private:
    CAccessLevel();
    // Event-log line for Service and Master.
    void logAccessLevel(int a_i32Level);

    int m_i32Level = eREAD_ONLY;
    int m_i32MinimumLevel = eREAD_ONLY;
    bool m_bAccessControl = false;
    int m_i32PinDelay = 0;
};

} // namespace NAccess

Q_DECLARE_METATYPE(NAccess::ELevel)

extern NAccess::CAccessLevel* singlton_AccessLevel;
