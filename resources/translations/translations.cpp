#include <QtGlobal>

// Registers the built-in translations; a static library's resources stay out of the program unless referenced.
void quillorinInitTranslations()
{
    Q_INIT_RESOURCE(quillorin_translations);
}
