#pragma once

#include "common/abstractsubpage.h"

class QVBoxLayout;

namespace NCore {

// Read-only page of the panel's identity and software versions, second page of the Display series.
class CDisplayInformationPage : public NCommon::CAbstractSubpage
{
    Q_OBJECT

public:
    static constexpr int m_iLABEL_WIDTH = 300;
    // Values of this length or shorter show the placeholder.
    static constexpr int m_iMIN_VALUE_LENGTH = 2;

    explicit CDisplayInformationPage(QWidget* a_poParent);
    ~CDisplayInformationPage() override;

private:
    void addInfoRow(const QString& a_oLabel, const QString& a_oValue, const QString& a_oHelp);

    QVBoxLayout* m_poLayout;
};

} // namespace NCore
