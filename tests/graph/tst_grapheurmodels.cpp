// The graph window's titles, fitted models, chosen ranges, point values
// and graduations, on the screen and on the printout.

#include "graph/graphtext.h"
#include "grapheurfixture.h"

using namespace GrapheurTest;

// Qt Test runs each private slot below as a test function, in the order declared. Every test
// builds its own ValueTable and grapheur, so the only state the tests share is m_home and the
// environment variables that point into it.
class TestGrapheurModels : public QObject
{
    Q_OBJECT

private slots:
    // Runs once before the other slots. If it fails, Qt Test runs none of the tests.
    void initTestCase();

    void titlesInListsAndGraph();
    void inverseModelOfBoyleMariotte();
    void dischargeFittedOnTheVoltage();
    // Each row added by a _data slot runs the slot of the same name once, and that slot reads the
    // row's columns back with QFETCH or QTEST.
    void modelTextFitsThePanel_data();
    void modelTextFitsThePanel();
    void everyModelFollowsItsPoints_data();
    void everyModelFollowsItsPoints();
    void modelThatCannotBeFittedDrawsNothing_data();
    void modelThatCannotBeFittedDrawsNothing();
    void absoluteZeroOnAChosenRange();
    void rangesChosenInTheDialog();
    void rangesDialogShowsTheRangeAsItIs_data();
    void rangesDialogShowsTheRangeAsItIs();
    void linesToPointsOutsideAChosenRangeStopAtTheDataArea();
    void hoveringAPointShowsItsValues();
    void hoveringAPointShowsItsDeviationFromTheModel();
    void graduationsCanBeHidden();
    void printoutCarriesTitleGraduationsAndModel();

private:
    // Lives as long as the test object, so HOME and XDG_CONFIG_HOME stay valid through every slot.
    // The directory is removed when the object is destroyed.
    QTemporaryDir m_home;
};

void TestGrapheurModels::initTestCase()
{
    // useTemporaryHome returns false when the temporary directory could not be made, and this
    // check then stops the whole run.
    QVERIFY(useTemporaryHome(m_home));
}

void TestGrapheurModels::titlesInListsAndGraph()
{
    ValueTable table;
    boyleMariotte(table);
    // A title made only of blanks, which must count as no title at all.
    table.setTextMatrix(0, 2, QStringLiteral("  "));
    grapheur w(table);
    auto *combo = child<QComboBox>(w, "Combo1");
    QCOMPARE(combo->itemText(0), QStringLiteral("V"));
    QCOMPARE(combo->itemText(1), QStringLiteral("P"));
    QCOMPARE(combo->itemText(2), QStringLiteral("C3")); // no title
    QCOMPARE(child<QComboBox>(w, "Combo2")->itemText(1), QStringLiteral("P"));
    // The title is built from the ordinate's name, then "en fonction de", then the abscissa's
    // name, and it follows the choice made in Combo1 below.
    QCOMPARE(w.graphTitle(), QStringLiteral("P en fonction de V"));
    child<QComboBox>(w, "Combo1")->setCurrentIndex(2);
    QCOMPARE(w.graphTitle(), QStringLiteral("P en fonction de C3"));
}

void TestGrapheurModels::inverseModelOfBoyleMariotte()
{
    ValueTable table;
    boyleMariotte(table);
    grapheur w(table);
    // Before any model is chosen, not one pixel is in the model's colour.
    QCOMPARE(countIn(w.picture().Image(), green, w.picture().Image().rect()), 0);
    chooseModel(w, ModelKind::Inverse);
    const ModelFit &f = w.modelFit();
    QVERIFY(f.fitted);
    // n R T in bar·mL, from the simulator: the pressure at 1 mL.
    const double nRT = pressureBar(7069, 2000, 10);
    // Compared to four significant figures, the precision the label shows, because the table holds
    // pressures already rounded to seven figures and written with a comma.
    QCOMPARE(QString::number(f.a, 'g', 4), QString::number(nRT, 'g', 4));
    QVERIFY(std::fabs(f.r2 - 1) < 5e-7);
    const QString shown = child<QLabel>(w, "labelModel")->text();
    QVERIFY2(shown.contains(QStringLiteral("P = 48,75/V")), qPrintable(shown));
    QVERIFY2(shown.contains(QStringLiteral("r² = 1,000000")), qPrintable(shown));
    // The curve is drawn over the whole visible range: from where it comes
    // down into the picture (left of the first point, V = 20 at column
    // 165) to the right edge.
    const QImage picture = w.picture().Image();
    // A strip of columns 155 to 164 in the top 14 rows: the curve must come in from the top before
    // reaching the first mark at column 165.
    QVERIFY(countIn(picture, green, QRect(155, 0, 10, 14)) > 0);
    // Columns 466 to 485 over the full height, the last stretch before the right edge of the data
    // area.
    QVERIFY(countIn(picture, green, QRect(466, 0, 20, 501)) > 0);
    // Its parameters as text.
    QGuiApplication::clipboard()->clear();
    click(child<QPushButton>(w, "buttonCopyModel"));
    const QString copied = QGuiApplication::clipboard()->text();
    QVERIFY2(copied.contains(QStringLiteral("a = 48,75")), qPrintable(copied));
    QVERIFY(copied.contains(QStringLiteral("r² = 1,000000")));

    // P against 1/V: a line through the origin.
    ValueTable inverse;
    QStringList u, p;
    for (int r = 1; r <= 5; ++r) {
        u << QString::number(1.0 / table.TextMatrix(r, 0).toDouble(), 'g', 7).replace('.', ',');
        p << table.TextMatrix(r, 1);
    }
    fill(inverse, {u, p});
    grapheur w2(inverse);
    chooseModel(w2, ModelKind::Affine);
    QVERIFY(w2.modelFit().fitted);
    // The intercept must be within 1e-4 of zero, because the points lie on a line through the
    // origin.
    QVERIFY2(std::fabs(w2.modelFit().b) < 1e-4, qPrintable(QString::number(w2.modelFit().b)));
    // The slope of P against 1/V must equal the inverse model's a to four figures.
    QCOMPARE(QString::number(w2.modelFit().a, 'g', 4), QString::number(nRT, 'g', 4));
}

// A discharge u = 5·e^(-t/2) read to 0,01 V, each reading off by up to
// 0,02 V: the panel shows the fit on u itself (the fit on ln u gave
// 5,134·e^(-0,5116·t)), its uncertainties and units, and the curve passes
// through the first point. The same text goes to the clipboard and the
// sheet.
void TestGrapheurModels::dischargeFittedOnTheVoltage()
{
    ValueTable table;
    fill(table, {{"0", "2", "4", "6", "8"}, {"5,01", "1,84", "0,67", "0,26", "0,08"}});
    table.setTextMatrix(0, 0, QStringLiteral("t (s)"));
    table.setTextMatrix(0, 1, QStringLiteral("u (V)"));
    grapheur w(table);
    chooseModel(w, ModelKind::Exponential);
    QVERIFY(w.modelFit().fitted);
    // Each line shows a value with its uncertainty and a unit, where b takes 1/s from the
    // abscissa's title.
    const QStringList expected = {"u = 5,010·e^(-0,5011·t)", "a = (5,0101 ± 0,0098) V",
                                  "b = (-0,5011 ± 0,0022) 1/s", "r² = 0,999982"};
    // The panel shows the same lines as modelLines() joined by newlines, so the screen and the
    // sheet share one text.
    QCOMPARE(child<QLabel>(w, "labelModel")->text(), expected.join(QLatin1Char('\n')));
    QCOMPARE(w.modelLines(), expected);

    QGuiApplication::clipboard()->clear();
    click(child<QPushButton>(w, "buttonCopyModel"));
    // The clipboard adds a first line naming the model's form and a last line counting the points
    // used.
    QCOMPARE(QGuiApplication::clipboard()->text(),
             QStringLiteral("Exponentielle : y = a·e^(b·x)\n") + expected.join(QLatin1Char('\n')) +
                 QStringLiteral("\n5 points"));

    // The curve leaves the first point: one column to its right it is still
    // within the next few rows (it falls about 4 rows a column there),
    // where the fit on ln u passed 12 rows above the point.
    const std::vector<GraphCell> t = {{false, 0.0f}, {false, 8.0f}};
    // The two columns hold only the table's extremes, t from 0 to 8 and u from 5,01 to 0,08. They
    // are used to work out the window's scale and find the first point's pixel.
    const std::vector<GraphCell> u = {{false, 5.01f}, {false, 0.08f}};
    const auto g = PlotGeometry::fromColumns(t, u);
    QVERIFY(g.has_value());
    const GraphPoint first = g->points(t, u).front();
    child<QCheckBox>(w, "Check1")->setChecked(false); // no joining lines over the curve
    const QImage picture = w.picture().Image();
    // Scans the column just right of the first point from the top down for the first green pixel.
    // If none is found, top stays at -1 and the range check below fails.
    int top = -1;
    for (int r = 0; r < picture.height() && top < 0; ++r)
        if (picture.pixel(first.px + 1, r) == green)
            top = r;
    // Accepts a row from one above the point to six below it, since the curve drops about four
    // rows per column there.
    QVERIFY2(top >= first.py - 1 && top <= first.py + 6, qPrintable(QString::number(top)));
}

// In a window of the design's 800 x 600 pixels, every line of the model's
// text can be read whole above the copy button.
void TestGrapheurModels::modelTextFitsThePanel_data()
{
    QTest::addColumn<int>("kind");
    QTest::addColumn<QStringList>("xs");
    QTest::addColumn<QStringList>("ys");
    QTest::addColumn<QString>("xTitle");
    QTest::addColumn<QString>("yTitle");
    const QStringList volumes = {"20", "30", "40", "50", "60"};
    const QStringList pressures = {"2,44", "1,62", "1,22", "0,98", "0,81"}; // read to 0,01 bar
    QTest::newRow("discharge") << int(ModelKind::Exponential)
                               << QStringList{"0", "2", "4", "6", "8"}
                               << QStringList{"5,01", "1,84", "0,67", "0,26", "0,08"} << "t (s)"
                               << "u (V)";
    QTest::newRow("Boyle-Mariotte, inverse")
        << int(ModelKind::Inverse) << volumes << pressures << "V (mL)"
        << "P (bar)";
    QTest::newRow("Boyle-Mariotte, power")
        << int(ModelKind::Power) << volumes << pressures << "V (mL)"
        << "P (bar)";
    QTest::newRow("Gay-Lussac, affine")
        << int(ModelKind::Affine) << QStringList{"-50", "0", "50", "100"}
        << QStringList{"0,834", "1,021", "1,208", "1,395"} << "θ (°C)"
        << "P (bar)";
    // Two points always fit an affine model exactly, so this row tests the panel's text for an
    // exact fit.
    QTest::newRow("two points, exact") << int(ModelKind::Affine) << QStringList{"20", "40"}
                                       << QStringList{"2,5", "1,25"} << "V (mL)"
                                       << "P (bar)";
    QTest::newRow("against 1/V, exact")
        << int(ModelKind::Affine) << QStringList{"0,05", "0,025", "0,02"}
        << QStringList{"2,5", "1,25", "1"} << "1/V (1/mL)"
        << "P (bar)";
    // A linear model on points that fall as x grows. The fit still succeeds, but poorly, and this
    // row tests the panel's text for that case.
    QTest::newRow("through the origin, missing")
        << int(ModelKind::Linear) << QStringList{"1", "2", "3"} << QStringList{"10", "9", "8"}
        << "x"
        << "y";
}

void TestGrapheurModels::modelTextFitsThePanel()
{
    QFETCH(int, kind);
    QFETCH(QStringList, xs);
    QFETCH(QStringList, ys);
    ValueTable table;
    fill(table, {xs, ys});
    QFETCH(QString, xTitle);
    QFETCH(QString, yTitle);
    table.setTextMatrix(0, 0, xTitle);
    table.setTextMatrix(0, 1, yTitle);
    grapheur w(table);
    // The window opens at 800 × 600 without any resizing, so the checks below hold at that size.
    QCOMPARE(w.size(), QSize(800, 600));
    chooseModel(w, ModelKind(kind));
    QVERIFY2(w.modelFit().fitted, qPrintable(w.modelFit().message));
    auto *label = child<QLabel>(w, "labelModel");
    auto *button = child<QPushButton>(w, "buttonCopyModel");
    // The label must end above the button, and the button must end inside the window.
    QVERIFY(label->geometry().bottom() < button->geometry().top());
    QVERIFY(button->geometry().bottom() < w.height());
    // heightForWidth gives the height the wrapped text needs at the label's current width. If that
    // is no more than the label's height, no line is cut off.
    QVERIFY2(label->heightForWidth(label->width()) <= label->height(),
             qPrintable(label->text() + QStringLiteral("\n%1 pixels high in %2")
                                            .arg(label->heightForWidth(label->width()))
                                            .arg(label->height())));
}

void TestGrapheurModels::everyModelFollowsItsPoints_data()
{
    QTest::addColumn<int>("kind");
    QTest::addColumn<QString>("equation");
    // Points exactly on each model: the curve passes through every mark.
    QTest::newRow("linear") << int(ModelKind::Linear) << "C2 = 0,5000·C1";
    QTest::newRow("affine") << int(ModelKind::Affine) << "C2 = 0,5000·C1 + 1,000";
    QTest::newRow("inverse") << int(ModelKind::Inverse) << "C2 = 8,000/C1";
    QTest::newRow("power") << int(ModelKind::Power) << "C2 = 2,000·C1^(1,500)";
    QTest::newRow("exponential") << int(ModelKind::Exponential) << "C2 = 0,5000·e^(0,5000·C1)";
}

void TestGrapheurModels::everyModelFollowsItsPoints()
{
    QFETCH(int, kind);
    // A ModelFit filled in by hand. Its value(x) produces cells that lie exactly on the model.
    ModelFit truth;
    truth.kind = ModelKind(kind);
    truth.fitted = true;
    // Sets only the parameters each model uses. Linear and inverse set a alone.
    switch (truth.kind) {
    case ModelKind::Linear:
        truth.a = 0.5;
        break;
    case ModelKind::Affine:
        truth.a = 0.5;
        truth.b = 1;
        break;
    case ModelKind::Inverse:
        truth.a = 8;
        break;
    case ModelKind::Power:
        truth.a = 2;
        truth.b = 1.5;
        break;
    case ModelKind::Exponential:
        truth.a = 0.5;
        truth.b = 0.5;
        break;
    }
    QStringList xs, ys;
    std::vector<GraphCell> cx, cy;
    // Five abscissas from 1 to 8. For example, the power model gives 2·4^1,5 = 16 at x = 4, and
    // the inverse model gives 8/8 = 1 at x = 8.
    for (double x : {1.0, 2.0, 4.0, 5.0, 8.0}) {
        xs << QString::number(x);
        // Nine significant figures with a decimal comma are enough for the fit to get back the
        // parameters and show r² = 1,000000.
        ys << QString::number(truth.value(x), 'g', 9).replace('.', ',');
        cx.push_back({false, float(x)});
        // Float copies of the same points, used to work out each mark's pixel the way the window
        // places it.
        cy.push_back({false, float(truth.value(x))});
    }
    ValueTable table;
    fill(table, {xs, ys});
    grapheur w(table);
    child<QCheckBox>(w, "Check1")->setChecked(false); // no joining lines
    chooseModel(w, truth.kind);
    QVERIFY2(w.modelFit().fitted, qPrintable(w.modelFit().message));
    const QString shown = child<QLabel>(w, "labelModel")->text();
    QFETCH(QString, equation);
    const QStringList lines = shown.split(QLatin1Char('\n'));
    // With no titles in the table, the equation names the columns C1 and C2.
    QCOMPARE(lines.value(0), equation);
    QVERIFY2(lines.contains(QStringLiteral("r² = 1,000000")), qPrintable(shown));
    // The curve runs through every mark (the cross hides its middle).
    const auto g = PlotGeometry::fromColumns(cx, cy);
    QVERIFY(g.has_value());
    const QImage picture = w.picture().Image();
    // A 7 × 7 square around each mark reaches one pixel past the cross's two-pixel arms, so the
    // curve is found next to the red that covers its middle.
    for (const GraphPoint &p : g->points(cx, cy))
        QVERIFY2(countIn(picture, green, QRect(p.px - 3, p.py - 3, 7, 7)) > 0,
                 qPrintable(QStringLiteral("%1, %2").arg(p.px).arg(p.py)));
}

void TestGrapheurModels::modelThatCannotBeFittedDrawsNothing_data()
{
    QTest::addColumn<int>("kind");
    QTest::addColumn<QStringList>("xs");
    QTest::addColumn<QStringList>("ys");
    QTest::addColumn<QString>("message");
    QTest::newRow("exponential, y <= 0")
        << int(ModelKind::Exponential) << QStringList{"1", "2", "3"} << QStringList{"1", "0", "-2"}
        << "Le modèle exponentiel demande des ordonnées strictement positives.";
    QTest::newRow("power, x <= 0")
        << int(ModelKind::Power) << QStringList{"-1", "2", "3"} << QStringList{"1", "2", "3"}
        << "Le modèle puissance demande des abscisses strictement positives.";
    // The blank abscissa leaves the second row out, so only two points remain for a model that
    // needs three.
    QTest::newRow("too few points")
        << int(ModelKind::Power) << QStringList{"1", "", "3"} << QStringList{"1", "2", "3"}
        << "Il faut au moins 3 points pour ajuster ce modèle.";
}

void TestGrapheurModels::modelThatCannotBeFittedDrawsNothing()
{
    QFETCH(int, kind);
    QFETCH(QStringList, xs);
    QFETCH(QStringList, ys);
    ValueTable table;
    fill(table, {xs, ys});
    grapheur w(table);
    chooseModel(w, ModelKind(kind));
    // A failed fit puts its message in place of the model text, disables copying and draws no
    // curve.
    QVERIFY(!w.modelFit().fitted);
    QTEST(child<QLabel>(w, "labelModel")->text(), "message");
    QVERIFY(!child<QPushButton>(w, "buttonCopyModel")->isEnabled());
    QCOMPARE(countIn(w.picture().Image(), green, w.picture().Image().rect()), 0);
    // The marks are still drawn, even though no curve is.
    QVERIFY(count(w, red, QRect(0, 0, 501, 501)) > 0); // the points are still there
}

void TestGrapheurModels::absoluteZeroOnAChosenRange()
{
    ValueTable table;
    gayLussac(table);
    grapheur w(table);
    // A fixed abscissa from -300 to 100 with origin set to false. The ordinate keeps AxisRange()'s
    // defaults.
    AxisRange x;
    x.automatic = false;
    x.origin = false;
    x.minimum = -300;
    x.maximum = 100;
    w.setRanges(x, AxisRange());
    chooseModel(w, ModelKind::Affine);
    QVERIFY(w.modelFit().fitted);
    // 400 °C across 480 pixels, -300 at column 5; P = 0 on the bottom row.
    const QImage picture = w.picture().Image();
    const int row = 495;
    int meets = -1;
    // Scans columns 5 to 485 from left to right, looking within one row of 495, and keeps the
    // first column where green appears.
    for (int c = 5; c <= 485 && meets < 0; ++c)
        for (int r = row - 1; r <= row + 1; ++r)
            if (picture.pixel(c, r) == green)
                meets = c;
    QVERIFY(meets >= 0);
    // Turns the column back into °C. For example, column 37 gives -300 + 32 × 400 / 480 ≈ -273,3,
    // which is within the 2 °C allowed.
    const double celsius = -300 + (meets - 5) * 400.0 / 480.0;
    QVERIFY2(std::fabs(celsius + 273) <= 2, qPrintable(QString::number(celsius)));
    // The scale follows the chosen range: 400 °C shown in divisions of 50.
    QCOMPARE(child<QLabel>(w, "Label1")->text(),
             QStringLiteral("En abscisse, une division correspond à 50 unités.\n\n"
                            "En ordonnée, une division correspond à 0,2 unités."));
}

void TestGrapheurModels::rangesChosenInTheDialog()
{
    ValueTable table;
    gayLussac(table);
    grapheur w(table);
    // The window is shown and exposed first, so the dialog opened from it becomes the active modal
    // widget that whenModal looks for.
    w.show();
    QVERIFY(QTest::qWaitForWindowExposed(&w));
    // A maximum below the minimum is refused with a message, then mended.
    bool refused = false;
    // The answer runs from the event loop once the dialog's own loop has started inside the click
    // below.
    whenModal([&refused](QWidget *box) {
        auto *d = qobject_cast<GraphRangesDialog *>(box);
        if (!d)
            return;
        d->findChild<QCheckBox *>(QStringLiteral("abscissaAutomatic"))->setChecked(false);
        d->findChild<QLineEdit *>(QStringLiteral("abscissaMinimum"))
            ->setText(QStringLiteral("100"));
        d->findChild<QLineEdit *>(QStringLiteral("abscissaMaximum"))
            ->setText(QStringLiteral("-300"));
        // This second timer has to be queued before the first accept(). That accept refuses a
        // maximum below the minimum by opening a modal message box and only returns once the box
        // is closed. The timer runs in the box's loop, records whether the box mentions the
        // abscissa, and closes it.
        QTimer::singleShot(0, [&refused]() {
            QWidget *message = QApplication::activeModalWidget();
            if (auto *m = qobject_cast<QMessageBox *>(message)) {
                refused = m->text().contains(QStringLiteral("l'abscisse"));
                m->accept();
            }
        });
        d->accept();
        // The dialog is still open after being refused, so its fields are mended and it is
        // accepted again.
        d->findChild<QLineEdit *>(QStringLiteral("abscissaMinimum"))
            ->setText(QStringLiteral("-300,5"));
        d->findChild<QLineEdit *>(QStringLiteral("abscissaMaximum"))
            ->setText(QStringLiteral("100"));
        d->findChild<QCheckBox *>(QStringLiteral("abscissaOrigin"))->setChecked(false);
        d->accept();
    });
    // The whole exchange, including the refusal and the second accept, runs inside this click.
    click(child<QPushButton>(w, "buttonRanges"));
    QVERIFY(refused);
    QVERIFY(!w.abscissaRange().automatic);
    // "-300,5" is read with a decimal comma.
    QCOMPARE(w.abscissaRange().minimum, -300.5);
    QCOMPARE(w.abscissaRange().maximum, 100.0);
    // The ordinate, never touched in the dialog, stays automatic.
    QVERIFY(w.ordinateRange().automatic);
}

void TestGrapheurModels::rangesDialogShowsTheRangeAsItIs_data()
{
    QTest::addColumn<double>("minimum");
    QTest::addColumn<double>("maximum");
    QTest::addColumn<QString>("minimumText");
    QTest::addColumn<QString>("maximumText");
    QTest::newRow("from 0") << 0.0 << 60.0 << "0"
                            << "60";
    QTest::newRow("decimals") << -300.5 << 2.25 << "-300,5"
                              << "2,25";
    // Large and small values are shown with a capital E, a signed exponent and a decimal comma,
    // for example 2,5E-09.
    QTest::newRow("exponents ending in 0") << 0.0 << 3e30 << "0"
                                           << "3E+30";
    QTest::newRow("small") << 1e-10 << 2.5e-9 << "1E-10"
                           << "2,5E-09";
}

// The fields hold the range on the screen, and OK keeps it as it is.
void TestGrapheurModels::rangesDialogShowsTheRangeAsItIs()
{
    QFETCH(double, minimum);
    QFETCH(double, maximum);
    AxisRange x;
    x.automatic = false;
    x.origin = false;
    x.minimum = minimum;
    x.maximum = maximum;
    // The dialog is built on its own, without a window, with the axis titles V and P.
    GraphRangesDialog d(x, AxisRange(), QStringLiteral("V"), QStringLiteral("P"));
    QTEST(d.findChild<QLineEdit *>(QStringLiteral("abscissaMinimum"))->text(), "minimumText");
    QTEST(d.findChild<QLineEdit *>(QStringLiteral("abscissaMaximum"))->text(), "maximumText");
    // Accepting unchanged fields must give back exactly the same doubles, so turning the shown
    // text back into numbers loses nothing for these values.
    d.accept();
    QCOMPARE(d.result(), int(QDialog::Accepted));
    QCOMPARE(d.abscissa().minimum, minimum);
    QCOMPARE(d.abscissa().maximum, maximum);
}

// Points at x = 0, 5, 15 and -5 with the abscissa shown from 0 to 10: the
// lines to the last two stop at the edges of the data area (columns 5 and
// 485) instead of running through the margins, and those points have no
// mark.
void TestGrapheurModels::linesToPointsOutsideAChosenRangeStopAtTheDataArea()
{
    ValueTable table;
    fill(table, {{"0", "5", "15", "-5"}, {"0", "10", "20", "10"}});
    grapheur w(table);
    AxisRange x;
    x.automatic = false;
    x.origin = false;
    x.minimum = 0;
    x.maximum = 10;
    w.setRanges(x, AxisRange());
    const QImage picture = w.picture().Image();
    // Nothing red appears right of the data area or in the left margin's columns 0 to 4 above row
    // 480.
    QCOMPARE(countIn(picture, red, QRect(486, 0, 15, 501)), 0);
    QCOMPARE(countIn(picture, red, QRect(0, 0, 5, 480)), 0);
    // Where the lines cross the edges: y = 15 and 17,5 at x = 10, and
    // y = 12,5 at x = 0.
    const auto g = PlotGeometry::fromExtents(0, 10, 0, 20);
    QVERIFY(g.has_value());
    // From x = 15 (y 20) to x = -5 (y 10) the slope is 0,5, so the line is at y = 17,5 at x = 10
    // and at y = 12,5 at x = 0. Each row is checked within one row either way.
    for (const auto &[column, y] : {std::pair{485, 15.0f}, {485, 17.5f}, {5, 12.5f}})
        QVERIFY2(countIn(picture, red, QRect(column, g->row(y) - 1, 1, 3)) > 0,
                 qPrintable(QStringLiteral("%1, %2").arg(column).arg(y)));
    // Only the two points in range can be hovered.
    QVERIFY(!w.pointTip(QPoint(245, g->row(10))).isEmpty());
    // The point at x = 15 is out of the shown range, so hovering where the line meets the edge
    // gives an empty string.
    QCOMPARE(w.pointTip(QPoint(485, g->row(15))), QString());
}

void TestGrapheurModels::hoveringAPointShowsItsValues()
{
    ValueTable table;
    boyleMariotte(table);
    grapheur w(table);
    // V = 20 lies at 5 + 480 x 20 / 60 = 165.
    const int column = 165;
    int row = -1;
    // Looks down column 165 for the only row where that column and both its neighbours are red:
    // the middle of the cross.
    for (int r = 0; r < 501 && row < 0; ++r)
        if (at(w, column, r) == red && at(w, column + 1, r) == red && at(w, column - 1, r) == red)
            row = r;
    QVERIFY(row >= 0);
    // The tip has one line per axis, each the column's title followed by its value, with P shown
    // as the table's own text.
    const QString expected = QStringLiteral("V = 20\nP = ") + table.TextMatrix(1, 1);
    QCOMPARE(w.pointTip(QPoint(column, row)), expected);
    // A few pixels away from the mark still counts as hovering it, while thirty pixels away gives
    // nothing.
    QCOMPARE(w.pointTip(QPoint(column + 3, row - 2)), expected);
    QCOMPARE(w.pointTip(QPoint(column + 30, row)), QString());
}

// With a model, hovering a point also shows how far it lies from the
// model: the discharge's first point, 5,01 V at t = 0, against a = 5,0101.
void TestGrapheurModels::hoveringAPointShowsItsDeviationFromTheModel()
{
    ValueTable table;
    fill(table, {{"0", "2", "4", "6", "8"}, {"5,01", "1,84", "0,67", "0,26", "0,08"}});
    table.setTextMatrix(0, 0, QStringLiteral("t (s)"));
    table.setTextMatrix(0, 1, QStringLiteral("u (V)"));
    grapheur w(table);
    chooseModel(w, ModelKind::Exponential);
    const ModelFit &f = w.modelFit();
    QVERIFY(f.fitted);
    const std::vector<GraphCell> t = {{false, 0.0f}, {false, 8.0f}};
    const std::vector<GraphCell> u = {{false, 5.01f}, {false, 0.08f}};
    const GraphPoint first = PlotGeometry::fromColumns(t, u)->points(t, u).front();
    // Uses 5,01 as a float, as the GraphCell values are, minus the fitted a, which is the model's
    // value at t = 0.
    const double deviation = double(5.01f) - f.a; // y - a e^0
    QCOMPARE(w.pointTip(QPoint(first.px, first.py)),
             QStringLiteral("t (s) = 0\nu (V) = 5,01\nÉcart au modèle : ") +
                 GraphText::number(deviation, 2) + QStringLiteral(" V"));
    // The point lies just below the curve, so the shown deviation is negative.
    QVERIFY(GraphText::number(deviation, 2).startsWith(QStringLiteral("-7,")));
}

void TestGrapheurModels::graduationsCanBeHidden()
{
    ValueTable table;
    boyleMariotte(table);
    grapheur w(table);
    // The top-left corner of the 501-pixel picture on the sheet. The areas below are measured from
    // it.
    const QPoint o = grapheur::sheetPictureOrigin();
    // Counts only pixels darker than grey level 160, so light grey pixels are left out.
    const auto ink = [](const QImage &image, QRect area) {
        int n = 0;
        area &= image.rect();
        for (int y = area.top(); y <= area.bottom(); ++y)
            for (int x = area.left(); x <= area.right(); ++x)
                n += qGray(image.pixel(x, y)) < 160;
        return n;
    };
    // Thirteen rows starting just below the picture, where the abscissa's numbers go.
    const QRect under(o.x(), o.y() + 502, 501, 13);    // numbers of the abscissa
    // From 60 to 4 columns left of the picture, where the ordinate's numbers go.
    const QRect left(o.x() - 60, o.y() + 10, 57, 480); // numbers of the ordinate
    const QImage with = w.sheet();
    QVERIFY(ink(with, under) > 50);
    QVERIFY(ink(with, left) > 50);
    child<QCheckBox>(w, "checkGraduations")->setChecked(false);
    const QImage without = w.sheet();
    QCOMPARE(ink(without, under), 0);
    QCOMPARE(ink(without, left), 0);
    // Hiding the graduations leaves the picture itself unchanged, pixel for pixel.
    QCOMPARE(without.copy(QRect(o, QSize(501, 501))), with.copy(QRect(o, QSize(501, 501))));
}

void TestGrapheurModels::printoutCarriesTitleGraduationsAndModel()
{
    const QString pdftotext = QStandardPaths::findExecutable(QStringLiteral("pdftotext"));
    // The PDF's text is read with pdftotext. Without it, the test is skipped, not failed.
    if (pdftotext.isEmpty())
        QSKIP("pdftotext (poppler-utils) is not installed");
    ValueTable table;
    boyleMariotte(table);
    grapheur w(table);
    chooseModel(w, ModelKind::Inverse);
    QTemporaryDir dir;
    // The printout goes to a PDF file in a temporary directory, so no printer is needed.
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(dir.filePath(QStringLiteral("boyle.pdf")));
    // imprime reports whether printing went through.
    QVERIFY(w.imprime(printer));
    QProcess run;
    // The "-" argument makes pdftotext write the text to standard output, which is read below.
    run.start(pdftotext, {printer.outputFileName(), QStringLiteral("-")});
    // Waits up to 30 seconds for pdftotext to finish.
    QVERIFY(run.waitForFinished(30000));
    const QString text = QString::fromUtf8(run.readAllStandardOutput());
    // The printout must hold the title, the equation, r², the parameter with its uncertainty, the
    // note on an exact fit, and the numbers 60 and 2,25.
    for (const QString &expected :
         {QStringLiteral("P en fonction de V"), QStringLiteral("P = 48,75/V"),
          QStringLiteral("r² = 1,000000"), QStringLiteral("a = 48,75 ± 0"),
          QStringLiteral("(ajustement exact)"), QStringLiteral("60"), QStringLiteral("2,25")})
        QVERIFY2(text.contains(expected), qPrintable(expected + QStringLiteral(" in ") + text));
}

// Creates the application the widgets need and runs the slots. Including the .moc file is needed
// because the Q_OBJECT class is declared in this .cpp file.
QTEST_MAIN(TestGrapheurModels)
#include "tst_grapheurmodels.moc"
