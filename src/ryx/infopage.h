/*
 * Declares the information page, which reads the controller's data through a request object and
 * shows it in read-only fields. getHwInfo() starts the reading and may be called again at any
 * time, since it sets the fields anew on each call.
 */
#pragma once

#include "common/basepage.h"

#include <QPointer>

namespace NCommon {
class CDeviceRequests;
}

class QLineEdit;

namespace NRYX {

// Identification of the controller: hardware, software versions and the loaded coil data, read once.
class CWidgetInfoPage : public NCommon::CBasePage
{
    Q_OBJECT

public:
    // Wait in milliseconds, here 10 s, before getHwInfo() looks again at a handler that is not
    // past its identify step.
    static constexpr int m_iRETRY_MS = 10000;

    explicit CWidgetInfoPage(QWidget* parent);

    // The fields belong to the page's widget tree, so the pointers are valid only as long as the
    // page.
    QLineEdit* deviceId() const { return m_poDeviceId; }
    QLineEdit* revision() const { return m_poRevision; }
    QLineEdit* serialNumber() const { return m_poSerialNumber; }
    QLineEdit* arrangement() const { return m_poArrangement; }
    QLineEdit* bootloader() const { return m_poBootloader; }
    QLineEdit* firmware() const { return m_poFirmware; }
    QLineEdit* coilVersion() const { return m_poCoilVersion; }
    QLineEdit* coilName() const { return m_poCoilName; }

    NCommon::CDeviceRequests* requests() const { return m_poRequests; }

public slots:
    void getHwInfo();

protected:
    void forgetDeviceValues() override;
    void readDeviceValues() override;

private:
    NCommon::CDeviceRequests* m_poRequests;
    QLineEdit* m_poDeviceId = nullptr;
    QLineEdit* m_poRevision = nullptr;
    QLineEdit* m_poSerialNumber = nullptr;
    QLineEdit* m_poArrangement = nullptr;
    QLineEdit* m_poBootloader = nullptr;
    QLineEdit* m_poFirmware = nullptr;
    QLineEdit* m_poCoilVersion = nullptr;
    QLineEdit* m_poCoilName = nullptr;
};

} // namespace NRYX
