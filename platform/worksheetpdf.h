#pragma once

#include "core/formats/worksheet.h"

#include <QByteArray>
#include <QString>

#include <vector>

namespace platform {

// A worksheet's pages as a PDF: A4 portrait without margins, one PDF page a sheet page, the
// texts in the bundled faces at their sizes, the pictures as vectors in their rectangles, the
// faces embedded. Empty if the PDF could not be made.
QByteArray worksheetPdf(const std::vector<core::SheetPage>& pages, const QString& title);

} // namespace platform
