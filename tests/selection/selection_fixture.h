/*
 * Wires a SelectionController to fakes and records what it emits, so that a test can act on the
 * real widgets and then read the recorded choices and counts. A test fills the template folder
 * with library(), which also builds the catalogue, and then calls make() or openBrowser(). The
 * folder, session, catalogue and fakes are shared by the controller and the test, so either side
 * sees the other's changes.
 */
#pragma once

// A working folder with a small template library, a session and the selection controller on
// the fakes, for the tests that drive the browser, the preview and the wizard offscreen.

#include "document/label_document.h"
#include "document/template_catalogue.h"
#include "document/template_files.h"
#include "selection/ui/ampico_wizard.h"
#include "selection/ui/large_preview.h"
#include "selection/ui/selection_controller.h"
#include "selection/ui/template_browser.h"
#include "selection/thumbnail_cache.h"
#include "support/fake_label_links.h"
#include "support/fake_platform.h"
#include "support/qt_printers.h"
#include "support/template_fixture.h"

#include <QApplication>
#include <QCheckBox>
#include <QMouseEvent>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

#include <memory>

namespace tw::test {

inline const QColor thumbnailColour(200, 180, 120); // what writeTemplate's thumbnails show
inline const QColor placeholderColour(255, 255, 255);

class SelectionTest : public ::testing::Test
{
protected:
    SelectionTest()
    {
        folder.write(QStringLiteral("blank.gif"), solidGif(4, 4, placeholderColour));
        folder.write(QStringLiteral("working.gif"), workingPicture);
    }

    void library(const QStringList &names)
    {
        for (const QString &n : names)
            writeTemplate(folder, n);
        catalogue.buildFromThumbnails(WorkingFolder(folder.path()).templates());
    }

    SelectionController &make(const QString &supportAddress = QStringLiteral("labels@tarnwick.example"))
    {
        // A second call replaces the controller, so references to the earlier one, its browser or
        // its wizard must not be used afterwards.
        controller = std::make_unique<SelectionController>(
            catalogue, session,
            SelectionController::Seams{platform.messages, platform.clock, platform.screen, platform.launcher},
            WorkingFolder(folder.path()), supportAddress, leave);
        QObject::connect(controller.get(), &SelectionController::templateChosen, [this](const QString &name) {
            chosen << name;
            // Taken while the signal is being delivered, so a test can tell whether lastTemplate
            // was set before the choice was announced or only later.
            lastTemplateWhenChosen << session.editor.lastTemplate;
        });
        QObject::connect(controller.get(), &SelectionController::browserExited, [this] { ++exits; });
        QObject::connect(controller.get(), &SelectionController::catalogueChanged, [this] { ++catalogueChanges; });
        return *controller;
    }

    TemplateBrowser &openBrowser()
    {
        // A controller made earlier is kept, so a test can call make() first with its own support
        // address.
        if (!controller)
            make();
        controller->openBrowser();
        return *controller->browser();
    }

    QStringList captions()
    {
        QStringList out;
        // Every slot is included, so the list has browserSlotCount entries whatever the library
        // holds.
        for (int s = 0; s < browserSlotCount; ++s)
            out << controller->browser()->slot(s).caption();
        return out;
    }

    static QColor pictureColour(ThumbnailSlot &slot)
    {
        const QImage p = slot.picture();
        // An empty slot gives an invalid QColor, which differs from both colours above.
        return p.isNull() ? QColor() : QColor(p.pixel(p.width() / 2, p.height() / 2));
    }

    // A real double-click: the click is delivered and waits its half second, and the second
    // press of the pair arrives as a double-click during that wait.
    void doubleClick(ThumbnailSlot &slot)
    {
        // The hook must be in place before the click below, because handling that click is what
        // runs it.
        platform.clock.duringWait([&slot] {
            const QPoint at = slot.rect().center();
            QMouseEvent press(QEvent::MouseButtonDblClick, at, slot.mapToGlobal(at), Qt::LeftButton, Qt::LeftButton,
                              Qt::NoModifier);
            QApplication::sendEvent(&slot, &press);
            QMouseEvent release(QEvent::MouseButtonRelease, at, slot.mapToGlobal(at), Qt::LeftButton, Qt::NoButton,
                                Qt::NoModifier);
            QApplication::sendEvent(&slot, &release);
        });
        QTest::mouseClick(&slot, Qt::LeftButton, {}, slot.rect().center());
    }

    const QByteArray workingPicture = solidGif(6, 6, QColor(10, 20, 30));

    TempFolder folder;
    FakePlatform platform;
    FakeLeaveQuestion leave;
    LabelSession session;
    TemplateCatalogue catalogue;
    // Declared after the catalogue, session and fakes it is given, so it is destroyed before them.
    std::unique_ptr<SelectionController> controller;
    QStringList chosen;
    QStringList lastTemplateWhenChosen;
    int exits = 0;
    int catalogueChanges = 0;
};

} // namespace tw::test
