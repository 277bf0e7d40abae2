/*
 * Lets the user pick a colour, passed in and out as a number with red in the lowest byte.
 */
#include "platform/ui/system_color_chooser.h"

#include "platform/message_boxes.h"

#include <QColorDialog>

namespace tw {

std::optional<qint64> SystemColorChooser::choose(qint64 initialColor)
{
    // 0x0080FF gives red 255, green 128 and blue 0; bits above the lowest 24 are ignored.
    const QColor initial(int(initialColor & 0xFF), int((initialColor >> 8) & 0xFF), int((initialColor >> 16) & 0xFF));
    QColorDialog dialog(initial, parent_);
    dialog.setWindowTitle(boxCaption());
    // The program's own dialog always shows its custom-colour part; the system's may not.
    dialog.setOption(QColorDialog::DontUseNativeDialog, true);
    dialog.setOption(QColorDialog::ShowAlphaChannel, false);
    if (dialog.exec() != QDialog::Accepted)
        return std::nullopt;
    const QColor c = dialog.selectedColor();
    if (!c.isValid())
        return std::nullopt;
    // The same colour is packed as 255 + 128 * 256 = 33023.
    return qint64(c.red()) | (qint64(c.green()) << 8) | (qint64(c.blue()) << 16);
}

} // namespace tw
