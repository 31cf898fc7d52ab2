// Texts that Qt itself provides are Czech too, whatever the user's locale.
#include "window_fixture.h"

#include <QContextMenuEvent>
#include <QMenu>

namespace {

// The items of a scroll bar's context menu, read while the menu is open, then closed.
QStringList contextMenuOf(QScrollBar* bar) {
    QStringList items;
    const QPoint at(80, 8);
    QContextMenuEvent event(QContextMenuEvent::Mouse, at, bar->mapToGlobal(at));
    duringNestedLoop([&] { QCoreApplication::sendEvent(bar, &event); },
                     [&] {
                         auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
                         if (!menu) return false;
                         for (const QAction* action : menu->actions())
                             if (!action->isSeparator()) items << action->text();
                         menu->close();
                         return true;
                     });
    return items;
}

TEST_F(Windows, ScrollBarMenuIsCzech) {
    const QStringList czech = {
        QString::fromUtf8("Projíždět až sem"),  QString::fromUtf8("Levý okraj"),
        QString::fromUtf8("Pravý okraj"),       QString::fromUtf8("O stranu doleva"),
        QString::fromUtf8("O stranu doprava"),  QString::fromUtf8("Projíždět doleva"),
        QString::fromUtf8("Projíždět doprava"),
    };
    for (QScrollBar* bar : {Form1->ScrollBar1, Form1->ScrollBar3, Form2->ScrollBar2}) {
        bar->window()->show();
        EXPECT_EQ(contextMenuOf(bar), czech);
    }
}

} // namespace
