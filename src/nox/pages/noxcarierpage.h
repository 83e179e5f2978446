/*
 * Declares the form page for engine and carrier data. The constructor loads the values from the
 * NOx task, the slots change only the edits' texts, and the destructor hands the texts back.
 */
#pragma once

#include "common/basepage.h"

class QVBoxLayout;

namespace NCommon {
class CClickableLineEdit;
}

namespace NNOX {

// The engine's name and serial number and the carrier data shared by all engines, typed on the on-screen
// keyboard. Nothing is stored while the page is open; leaving it stores.
class CNoxCarierPage : public NCommon::CBasePage
{
    Q_OBJECT

public:
    CNoxCarierPage(int a_iEngine, QWidget* a_poParent);
    // Needs the NOx task to be alive still, since storing goes through it.
    ~CNoxCarierPage() override;

    // The accessors lend the edits out; the page keeps ownership, so the pointers must not be used
    // after it is gone.
    NCommon::CClickableLineEdit* nameEdit() const { return m_poNameEdit; }
    NCommon::CClickableLineEdit* serialEdit() const { return m_poSerialEdit; }
    NCommon::CClickableLineEdit* carrierEdit() const { return m_poCarrierEdit; }
    NCommon::CClickableLineEdit* staffEdit() const { return m_poStaffEdit; }
    NCommon::CClickableLineEdit* streetEdit() const { return m_poStreetEdit; }
    NCommon::CClickableLineEdit* codeEdit() const { return m_poCodeEdit; }
    NCommon::CClickableLineEdit* cityEdit() const { return m_poCityEdit; }
    NCommon::CClickableLineEdit* facilityEdit() const { return m_poFacilityEdit; }

public slots:
    void onName();
    void resetTimer();
    // Relies on sender(), so it has to be reached through an edit's clicked signal.
    void onLineEditClicked();

private:
    void loadFields();
    void storeFields();
    NCommon::CClickableLineEdit* createEdit(QWidget* a_poParent, int a_iMaxLength);

    // Engine index passed to the task for loading and storing.
    int m_iEngine;
    QWidget* m_poContent;
    QVBoxLayout* m_poColumn = nullptr;
    NCommon::CClickableLineEdit* m_poNameEdit = nullptr;
    NCommon::CClickableLineEdit* m_poSerialEdit = nullptr;
    NCommon::CClickableLineEdit* m_poCarrierEdit = nullptr;
    NCommon::CClickableLineEdit* m_poStaffEdit = nullptr;
    NCommon::CClickableLineEdit* m_poStreetEdit = nullptr;
    NCommon::CClickableLineEdit* m_poCodeEdit = nullptr;
    NCommon::CClickableLineEdit* m_poCityEdit = nullptr;
    NCommon::CClickableLineEdit* m_poFacilityEdit = nullptr;
};

} // namespace NNOX
