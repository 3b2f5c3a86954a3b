#include "ui/app_theme.h"

#include "ui/icons.h"

#include <QApplication>
#include <QPushButton>
#include <QVBoxLayout>
#include <QWidget>

#include <gtest/gtest.h>

#include <algorithm>

namespace wexa {
namespace {

TEST(AppThemeTest, BorderOpacityIsHeldInTheDarkThemeAndIgnoredInTheLight) {
    EXPECT_EQ(AppTheme::border(true, 0.05).rgb(), QColor(0xFF32445A).rgb());
    EXPECT_NEAR(AppTheme::border(true, 0.05).alphaF(), 0.08, 0.005);
    EXPECT_NEAR(AppTheme::border(true, 0.9).alphaF(), 0.75, 0.005);
    EXPECT_NEAR(AppTheme::border(true).alphaF(), 0.18, 0.005);
    for (double opacity : {0.0, 0.18, 1.0}) {
        EXPECT_EQ(AppTheme::border(false, opacity), QColor(0xFFD8E0E8));
    }
}

TEST(AppThemeTest, ThemeCodeLightInAnyCasingIsLightAndAllElseDark) {
    EXPECT_TRUE(AppTheme::isLightCode("light"));
    EXPECT_TRUE(AppTheme::isLightCode("LIGHT"));
    EXPECT_FALSE(AppTheme::isLightCode("dark"));
    EXPECT_FALSE(AppTheme::isLightCode(""));
    EXPECT_FALSE(AppTheme::isLightCode("lite"));
    EXPECT_EQ(AppTheme::light().error, AppTheme::dark().error);
    EXPECT_EQ(AppTheme::forCode("Light").primary, QColor(0xFF087F91));
    EXPECT_EQ(AppTheme::forCode("x").primary, QColor(0xFF0FA7B8));
}

TEST(AppThemeTest, HelpersAnswerByTheThemeInForceAtTheWidget) {
    QWidget lightView;
    lightView.setPalette(AppTheme::qtPalette(AppTheme::light()));
    QWidget darkView;
    darkView.setPalette(AppTheme::qtPalette(AppTheme::dark()));
    EXPECT_EQ(AppTheme::muted(&lightView), QColor(0xFF667085));
    EXPECT_EQ(AppTheme::muted(&darkView), QColor(0xFF9FB0C2));
    EXPECT_EQ(AppTheme::surface(&lightView), QColor(0xFFFFFFFF));
    EXPECT_EQ(AppTheme::surfaceAlt(&darkView), QColor(0xFF132236));
    EXPECT_EQ(AppTheme::control(&darkView), QColor(0xFF0B1725));
    EXPECT_NEAR(AppTheme::pythonShadow(AppTheme::isDarkAt(&darkView)).color.alphaF(), 0.24, 0.005);
    EXPECT_NEAR(AppTheme::pythonShadow(AppTheme::isDarkAt(&lightView)).color.alphaF(), 0.08, 0.005);
}

TEST(AppThemeTest, ApplyingGivesFusionThePaletteAndTheSheet) {
    AppTheme::apply(*qApp, AppTheme::light());
    EXPECT_EQ(QApplication::palette().color(QPalette::Window), QColor(0xFFF5F7FA));
    EXPECT_TRUE(qApp->styleSheet().contains("#087f91"));
    AppTheme::apply(*qApp, AppTheme::dark());
    EXPECT_EQ(QApplication::palette().color(QPalette::Window), QColor(0xFF08111D));
}

// A chip, a filter or any checkable button shows whether it is on, in both
// themes, focused or not; the shell's open page keeps its filled look.
TEST(AppThemeTest, CheckableButtonsLookDifferentWhenChecked) {
    const auto picture = [](QPushButton& button, bool checked) {
        button.setChecked(checked);
        QCoreApplication::processEvents();
        return button.grab().toImage();
    };
    for (const bool dark : {false, true}) {
        SCOPED_TRACE(dark ? "dark" : "light");
        AppTheme::apply(*qApp, dark ? AppTheme::dark() : AppTheme::light());
        QWidget window;
        window.setLayoutDirection(Qt::RightToLeft);
        auto* layout = new QVBoxLayout(&window);
        auto* chip = new QPushButton(QStringLiteral("علبة"));
        chip->setCheckable(true);
        auto* open = new QPushButton(QStringLiteral("المبيعات"));
        open->setCheckable(true);
        open->setProperty("variant", "navOpen");
        layout->addWidget(chip);
        layout->addWidget(open);
        window.show();
        for (const bool focused : {false, true}) {
            SCOPED_TRACE(focused ? "focused" : "not focused");
            if (focused)
                chip->setFocus();
            EXPECT_NE(picture(*chip, true), picture(*chip, false));
        }
        // The open page's button is filled in the primary colour.
        picture(*open, true);
        const QImage filled = open->grab().toImage();
        const QColor middle = filled.pixelColor(filled.width() / 2, 3);
        EXPECT_EQ(middle.rgb(), (dark ? AppTheme::dark() : AppTheme::light()).primary.rgb());
    }
}

// A wide button (a full-width action) keeps its icon beside its words in both
// directions, the two together in the middle.
TEST(AppThemeTest, WideButtonKeepsItsIconBesideItsText) {
    AppTheme::apply(*qApp, AppTheme::light());
    for (const auto direction : {Qt::RightToLeft, Qt::LeftToRight}) {
        SCOPED_TRACE(direction == Qt::RightToLeft ? "right to left" : "left to right");
        QGuiApplication::setLayoutDirection(direction);
        QPushButton button(MaterialIcon::icon(QStringLiteral("image"), Qt::white, 20),
                           QStringLiteral("عرض محلي"));
        button.setLayoutDirection(direction);
        button.resize(600, 40);
        button.show();
        QCoreApplication::processEvents();
        const QImage picture = button.grab().toImage();
        const int row = picture.height() / 2;
        const QColor fill = picture.pixelColor(picture.width() / 2 - 150, row);
        // The columns, away from the rounded border, that the label inks.
        int first = picture.width();
        int last = -1;
        for (int x = 20; x < picture.width() - 20; ++x) {
            for (int y = 8; y < picture.height() - 8; ++y) {
                if (picture.pixelColor(x, y) != fill) {
                    first = std::min(first, x);
                    last = std::max(last, x);
                    break;
                }
            }
        }
        const int textWidth = button.fontMetrics().horizontalAdvance(button.text());
        ASSERT_GE(last, first);
        EXPECT_LE(last - first, textWidth + 20 + 4 + 8);
        EXPECT_NEAR((first + last) / 2, picture.width() / 2, 12);
    }
    QGuiApplication::setLayoutDirection(Qt::LeftToRight);
}

}  // namespace
}  // namespace wexa
