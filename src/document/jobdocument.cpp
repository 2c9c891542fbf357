/*
 * Binds a job's data controls in a fixed order, passing the settings database both first and last.
 */
#include "document/jobdocument.h"

namespace dorvik::document {

void JobDocument::bind(const QString& jobFile, const QString& settingsDatabase)
{
    job.controls.bindSettings(settingsDatabase);
    job.controls.bindJob(jobFile);
    job.controls.bindCatalogue(settingsDatabase);
}

} // namespace dorvik::document
