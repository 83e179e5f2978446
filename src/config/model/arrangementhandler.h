#pragma once

#include <QString>

#include <mutex>

namespace NConfig {

// The hardware variant (arrangement) of the panel, decided once from the board's vendor id, and everything that
// differs between the variants. Built at first use and read-only afterwards; the variant itself is decided at the
// first question that depends on it (the EEPROM tool may still be running at the start, and the outputs and flags
// are the same for both variants, so setting up the outputs does not wait for it).
//
// The warning and error outputs are named here, not owned: each is either a pin of the panel or a dispatcher
// entry that I/O module outputs follow. The digital output service builds its output objects from these
// descriptions, so this low-level service does not depend on the communication layer.
class CArrangementHandler
{
public:
    enum EArrangement
    {
        eARRANGEMENT_NOX = 0,   // "Tavonix"
        eARRANGEMENT_ENGINE = 1 // "Quillorin4"
    };

    enum EOutputKind
    {
        eOUTPUT_PIN,       // panel GPIO output, number = pin index (0, 1)
        eOUTPUT_DISPATCHER // dispatcher entry, number = entry id
    };

    struct TOutput
    {
        EOutputKind m_eKind = eOUTPUT_DISPATCHER;
        int m_iNumber = 0;
    };

    // GPIO value files of the panel's outputs (pin index 0 and 1).
    static const QString m_oGPIO_OUTPUT_1;
    static const QString m_oGPIO_OUTPUT_2;
    // Dispatcher entries "QLX_WARNING_OUT" and "QLX_ERROR_OUT".
    static constexpr int m_iWARNING_ENTRY = 1;
    static constexpr int m_iERROR_ENTRY = 2;
    static const QString m_oVENDOR_ID_PATTERN;

    static CArrangementHandler& instance();
    virtual ~CArrangementHandler() = default;

    CArrangementHandler(const CArrangementHandler&) = delete;
    CArrangementHandler& operator=(const CArrangementHandler&) = delete;

    const QString& getVendorId() const { return decided().m_oVendorId; }
    int getArrangement() const { return decided().m_iArrangement; }
    const QString& getProductName() const { return decided().m_oProductName; }
    const QString& getAboutPicture() const { return m_oAboutPicture; }
    const QString& getDayLogo() const { return decided().m_oDayLogo; }
    const QString& getNightLogo() const { return decided().m_oNightLogo; }
    const QString& getDemoLogo() const { return decided().m_oDemoLogo; }
    const QString& getMakerLogo() const { return m_oMakerLogo; }
    const QString& getNoxLogo() const { return m_oNoxLogo; }
    // The warning and error signals drive the panel's own pins (else I/O modules through the dispatcher).
    bool hasOwnOutputs() const { return m_bOwnOutputs; }
    // The access configuration offers a minimum access level.
    bool hasMinimumLevel() const { return m_bMinimumLevel; }
    TOutput getWarningOutput() const { return m_oWarningOutput; }
    TOutput getErrorOutput() const { return m_oErrorOutput; }

    // The arrangement a first vendor id stands for; anything unrecognised is the engine panel.
    static int arrangementFor(const QString& a_oVendorId);

protected:
    // Switches the panel's pins off; only instance() (and tests, through a subclass) build one.
    CArrangementHandler();

private:
    // What the vendor id decides.
    struct TVariant
    {
        QString m_oVendorId = QStringLiteral("???");
        int m_iArrangement = eARRANGEMENT_ENGINE;
        QString m_oProductName;
        QString m_oDayLogo;
        QString m_oNightLogo;
        QString m_oDemoLogo;
    };

    static void switchPinOff(const QString& a_oValueFile);
    // The variant, read from the EEPROM at the first call.
    const TVariant& decided() const;

    mutable std::once_flag m_oDecided;
    mutable TVariant m_tVariant;
    QString m_oAboutPicture;
    QString m_oMakerLogo;
    QString m_oNoxLogo;
    bool m_bOwnOutputs = false;
    bool m_bMinimumLevel = false;
    TOutput m_oWarningOutput;
    TOutput m_oErrorOutput;
};

} // namespace NConfig
