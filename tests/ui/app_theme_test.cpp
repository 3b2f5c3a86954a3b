#include "ui/app_theme.h"

#include "ui/icons.h"
#include "ui/table_rows.h"

#include <QApplication>
#include <QPainter>
#include <QPushButton>
#include <QStandardItemModel>
#include <QTreeView>
#include <QVBoxLayout>
#include <QWidget>

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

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

// An icon draws its glyph when a size is first asked for, and gives what an
// icon holding the glyph at its size and at twice it gives: the same sizes,
// ratios and pixels for requests below, at and above either, at ratios of one
// and more, in every mode, and the same picture painted.
TEST(AppThemeTest, IconDrawnOnDemandMatchesOneHoldingBothSizes) {
    AppTheme::apply(*qApp, AppTheme::light());
    const QString name = QStringLiteral("visibility");
    const QColor colour(0xFF667085);
    constexpr int kSize = 18;
    QIcon both;
    both.addPixmap(MaterialIcon::pixmap(name, colour, kSize, 1.0));
    both.addPixmap(MaterialIcon::pixmap(name, colour, kSize, 2.0));
    const auto argb = [](const QPixmap& pixmap) {
        return pixmap.toImage().convertToFormat(QImage::Format_ARGB32);
    };
    const QIcon onDemand = MaterialIcon::icon(name, colour, kSize);
    EXPECT_FALSE(onDemand.isNull());
    EXPECT_EQ(onDemand.availableSizes(), both.availableSizes());
    for (const qreal ratio : {1.0, 1.5, 2.0}) {
        for (const QSize request : {QSize(16, 16), QSize(18, 18), QSize(24, 24), QSize(36, 36),
                                    QSize(48, 48), QSize(40, 16)}) {
            for (const QIcon::Mode mode : {QIcon::Normal, QIcon::Disabled, QIcon::Active}) {
                SCOPED_TRACE(QStringLiteral("%1x%2 at %3 in mode %4")
                                 .arg(request.width())
                                 .arg(request.height())
                                 .arg(ratio)
                                 .arg(mode)
                                 .toStdString());
                const QIcon fresh = MaterialIcon::icon(name, colour, kSize);
                EXPECT_EQ(fresh.actualSize(request, mode), both.actualSize(request, mode));
                const QPixmap drawn = fresh.pixmap(request, ratio, mode);
                const QPixmap expected = both.pixmap(request, ratio, mode);
                EXPECT_EQ(drawn.size(), expected.size());
                EXPECT_EQ(drawn.devicePixelRatio(), expected.devicePixelRatio());
                EXPECT_TRUE(argb(drawn) == argb(expected));
                const auto painted = [&](const QIcon& icon) {
                    QPixmap target(QSize(50, 50) * ratio);
                    target.setDevicePixelRatio(ratio);
                    target.fill(Qt::white);
                    QPainter painter(&target);
                    icon.paint(&painter, QRect(QPoint(3, 2), request), Qt::AlignCenter, mode);
                    painter.end();
                    return argb(target);
                };
                EXPECT_TRUE(painted(MaterialIcon::icon(name, colour, kSize)) == painted(both));
            }
        }
    }
}

// Contrast of two colours as the eye weighs them, from 1 (same) to 21.
double contrast(const QColor& a, const QColor& b) {
    const auto luminance = [](const QColor& c) {
        const auto channel = [](double v) {
            return v <= 0.03928 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4);
        };
        return 0.2126 * channel(c.redF()) + 0.7152 * channel(c.greenF()) +
               0.0722 * channel(c.blueF());
    };
    const double la = luminance(a);
    const double lb = luminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

// The strongest contrast against `fill` along a line of the picture: how well
// a check box drawn there stands out.
double strongestAlong(const QImage& picture, int y, int from, int to, const QColor& fill) {
    double best = 1;
    for (int x = from; x <= to; ++x) {
        best = std::max(best, contrast(picture.pixelColor(x, y), fill));
    }
    return best;
}

// The current line of a focused tree is one band, right to left: its indent,
// its check box's strip and its text share one fill, inside the focus ring;
// and check boxes, ticked or not, stand out from the band and from the plain
// rows in both themes.
TEST(AppThemeTest, TreeDrawsItsCurrentLineAsOneBandWithClearCheckBoxes) {
    for (const bool dark : {false, true}) {
        SCOPED_TRACE(dark ? "dark" : "light");
        AppTheme::apply(*qApp, dark ? AppTheme::dark() : AppTheme::light());
        QStandardItemModel model;
        auto* module = new QStandardItem(QStringLiteral("المبيعات"));
        for (const bool ticked : {true, false, true}) {
            auto* line = new QStandardItem(QStringLiteral("بيع"));
            line->setCheckable(true);
            line->setCheckState(ticked ? Qt::Checked : Qt::Unchecked);
            line->setSizeHint(QSize(200, 40));
            module->appendRow(line);
        }
        model.appendRow(module);
        QTreeView tree;
        tree.setLayoutDirection(Qt::RightToLeft);
        tree.setHeaderHidden(true);
        tree.setModel(&model);
        keepCurrentRowSelected(&tree);
        tree.expandAll();
        tree.resize(420, 240);
        tree.show();
        tree.setFocus();
        for (const int current : {0, 1}) {
            SCOPED_TRACE(current == 0 ? "ticked line current" : "unticked line current");
            const QModelIndex line = model.index(current, 0, model.index(0, 0));
            tree.setCurrentIndex(line);
            QCoreApplication::processEvents();
            ASSERT_TRUE(tree.hasFocus());
            const QImage picture = tree.viewport()->grab().toImage();
            const QRect item = tree.visualRect(line);
            ASSERT_LT(item.right(), picture.width() - 20);  // the indent, on the right
            // A line just inside the focus ring and above the check box.
            const int y = item.top() + 5;
            const QColor band = picture.pixelColor(item.left() + 6, y);
            for (int x = 2; x < picture.width() - 2; ++x) {
                if (std::abs(x - item.left()) <= 3 || std::abs(x - item.right()) <= 3) {
                    continue;  // the ring's sides
                }
                EXPECT_EQ(picture.pixelColor(x, y).rgb(), band.rgb())
                    << "at " << x << " of " << picture.width() << ", item " << item.left() << ".."
                    << item.right();
            }
            const QColor plain = dark ? AppTheme::dark().surface : AppTheme::light().surface;
            EXPECT_NE(band.rgb(), plain.rgb());
            EXPECT_GE(contrast(picture.pixelColor(item.right(), y), band), 3.0);  // the ring
            // The check boxes sit at the start of their line (the right),
            // before the text.
            for (int row = 0; row < 3; ++row) {
                SCOPED_TRACE(row);
                const QRect at = tree.visualRect(model.index(row, 0, model.index(0, 0)));
                const QColor fill = row == current ? band : plain;
                EXPECT_GE(
                    strongestAlong(picture, at.center().y(), at.right() - 20, at.right() - 4, fill),
                    3.0);
            }
        }
    }
}

}  // namespace
}  // namespace wexa
