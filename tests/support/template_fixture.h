#pragma once

// Working folders with templates in them, made the way the installation leaves them: a
// layout, a scrambled picture and a thumbnail per template, and a settings file.

#include "document/label_document.h"
#include "support/temp_folder.h"

#include <QByteArray>
#include <QColor>
#include <QString>

namespace tw::test {

// A GIF of one colour, made by hand (Qt reads GIF but cannot write it).
QByteArray solidGif(int width, int height, QColor colour = QColor(200, 180, 120));

// A label of the given size with fields 0-4 set up and visible, in Arial.
LabelDocument sampleDocument(double heightMm = 35, double widthMm = 70);

enum TemplateParts { Layout = 1, Picture = 2, Thumbnail = 4, AllParts = 7 };

// Writes templates/<name>.txc, .twl (scrambled) and .gif as asked.
void writeTemplate(const TempFolder &folder, const QString &name, const LabelDocument &document,
                   int parts = AllParts);
inline void writeTemplate(const TempFolder &folder, const QString &name, int parts = AllParts)
{
    writeTemplate(folder, name, sampleDocument(), parts);
}

// The fourteen lines of a settings file.
QByteArray settingsFile(double runCount, qint64 noticesAccepted = 0, const QString &lastTemplate = {});

} // namespace tw::test
