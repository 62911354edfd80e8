/*
 * Checks that installing the Russian toolkit texts translates a text field's standard context
 * menu: the English entries vanish, a Russian one appears, and a second install still reports
 * success.
 */
#include "platform/gui/toolkit_texts.h"

#include "tests/support/gui_fixture.h"

#include <QCoreApplication>
#include <QLineEdit>
#include <QMenu>

namespace {

using qvkt_test::GuiTest;

// A text field's context menu speaks Russian once the translation is in.
TEST_F(GuiTest, TheTextFieldsContextMenuSpeaksRussian) {
    ASSERT_TRUE(platform::installRussianToolkitTexts());
    EXPECT_TRUE(platform::installRussianToolkitTexts());  // a second call changes nothing
    QLineEdit field;
    // The caller owns the menu that createStandardContextMenu returns, so the unique_ptr deletes
    // it.
    std::unique_ptr<QMenu> menu(field.createStandardContextMenu());
    ASSERT_FALSE(menu->actions().isEmpty());
    QStringList texts;
    // Separators carry no text, so they are skipped.
    for (QAction* a : menu->actions())
        if (!a->isSeparator()) texts << a->text();
    EXPECT_FALSE(texts.contains(QStringLiteral("&Undo"))) << texts.join(' ').toStdString();
    EXPECT_FALSE(texts.contains(QStringLiteral("Select All"))) << texts.join(' ').toStdString();
    EXPECT_TRUE(texts.join(' ').contains(QString::fromUtf8("Отменить"))) << texts.join(' ').toStdString();
}

} // namespace
