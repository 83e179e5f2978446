#pragma once

#include "common/base/devicerequests.h"

#include <QComboBox>

namespace NCommon {

// A selection list of a device page: what is chosen from its list answers what the screen showed as the list
// opened, so what the choice sends is asked at that moment (CDeviceRequests::CAskedAt).
class CChoiceBox : public QComboBox
{
public:
    using QComboBox::QComboBox;

    // The device sessions' count as the list last opened; none while it never has.
    quint64 opened() const { return m_u64Opened; }

    void showPopup() override
    {
        m_u64Opened = CDeviceRequests::sessionCount();
        QComboBox::showPopup();
    }

private:
    quint64 m_u64Opened = CDeviceRequests::CAskedAt::m_u64NONE;
};

} // namespace NCommon
