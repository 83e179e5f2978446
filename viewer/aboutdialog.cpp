/*
 * Fills the generated form with fixed contact details and the viewer's version; the website and
 * email texts are HTML anchors, so the labels show them as links.
 */
#include "aboutdialog.h"

#include "ui_aboutdialog.h"
#include "viewerversion.h"

AboutDialog::AboutDialog(QWidget* parent)
    : QDialog(parent)
    , m_poUi(new Ui::AboutDialog)
{
    setWindowFlags(windowFlags() & ~Qt::WindowContextHelpButtonHint);
    m_poUi->setupUi(this);
    m_poUi->legalNotice->setText(tr("\u00a9 2026 Veldantik GmbH"));
    m_poUi->version->setText(tr("Version: %1").arg(QLatin1String(NViewer::g_pcVERSION)));
    m_poUi->contact->setText(tr("Veldantik GmbH\nIndustriestrasse 12\n00000 Musterstadt"));
    m_poUi->website->setText(QStringLiteral("<a href=\"https://www.veldantik.com\">www.veldantik.com</a>"));
    m_poUi->email->setText(QStringLiteral("<a href=\"mailto:support@veldantik.com\">support@veldantik.com</a>"));
}

// Defined here, where the included form header completes Ui::AboutDialog, which unique_ptr needs
// to delete it.
AboutDialog::~AboutDialog() = default;
