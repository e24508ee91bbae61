// Keyboard, focus and mouse behaviour of the engineering number field.
#include <QTest>

#include "ui/fields/NumberField.h"
#include "support/FieldTestSupport.h"
#include "support/RecordingSink.h"

using vessaro::ui::NumberField;
using namespace vessaro::test;

namespace {

const Design kPressure{"psia,psig", "psig", "#.##", "", "6600 psig", "3,000.00 psig"};

double psig(double v) { return vessaro::ConvertToMKS(v, "psig"); }

/** A pressure field bound to a value of its own, in an active window, with OnNewValue counted. */
struct PressureField
{
    PressureField() : field(new NumberField), window(field)
    {
        field->setComponentName(QStringLiteral("enX"));
        load(field->value(), kPressure);
        field->value().OnNewValue = [this](vessaro::EngrValue&) { ++newValues; };
    }

    NumberField* field;
    FieldWindow window;
    int newValues = 0;
};

} // namespace

class TestNumberField : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { initFieldTests(); }

    void showsTheValueAndItsName()
    {
        vessaro::EngrValue value("enPumpFlowMaxPress");
        load(value, kPressure);
        {
            NumberField field(value);
            QCOMPARE(field.objectName(), QStringLiteral("enPumpFlowMaxPress"));
            QCOMPARE(field.text(), QStringLiteral("3,000.00 psig"));
            value.SetAsMKS(psig(20));
            QCOMPARE(field.text(), QStringLiteral("20.00 psig"));
            value.SetReadOnly(true);
            QVERIFY(field.isReadOnly());
        }
        // The value outlives its view.
        value.SetAsMKS(psig(30));
        QCOMPARE(value.EditText(), "30.00 psig");
    }

    void focusSelectsTheNumberPart()
    {
        PressureField f;
        QVERIFY(f.window.open());
        f.field->setFocus(Qt::TabFocusReason);
        QCOMPARE(f.field->selectedText(), QStringLiteral("3,000.00"));
        QCOMPARE(f.field->selectionStart(), 0);
        QCOMPARE(f.field->EntryText(), QStringLiteral("3,000.00 psig"));
        QVERIFY(!f.field->KeyWasPressed());
    }

    void typingThenEnterParses()
    {
        RecordingSink sink;
        PressureField f;
        QVERIFY(f.window.open());
        f.field->setFocus(Qt::TabFocusReason);
        QTest::keyClicks(f.field, "2*10"); // replaces the selected number part
        QCOMPARE(f.field->text(), QStringLiteral("2*10 psig"));
        QTest::keyClick(f.field, Qt::Key_Return);
        QCOMPARE(f.field->text(), QStringLiteral("20.00 psig"));
        QCOMPARE(f.field->value().AsMKS(), psig(20));
        QCOMPARE(f.newValues, 1);

        f.field->selectAll();
        QTest::keyClicks(f.field, "1.5 MPa(g)");
        QTest::keyClick(f.field, Qt::Key_Enter);
        QCOMPARE(f.field->text(), QStringLiteral("1.50 MPa(g)"));
        QCOMPARE(f.field->value().DisplayUnit(), "MPa(g)");
        QCOMPARE(f.newValues, 2);
        QVERIFY(sink.messages.empty());
    }

    void enterDoesNotRefreshTheEntryText()
    {
        // Leaving after Enter parses the shown text once more, since it differs from the text at entry.
        PressureField f;
        QVERIFY(f.window.open());
        f.field->setFocus(Qt::TabFocusReason);
        QTest::keyClicks(f.field, "1/3");
        QTest::keyClick(f.field, Qt::Key_Return);
        QCOMPARE(f.field->text(), QStringLiteral("0.33 psig"));
        QCOMPARE(f.field->EntryText(), QStringLiteral("3,000.00 psig"));
        QVERIFY(f.field->KeyWasPressed());
        QCOMPARE(f.newValues, 1);
        f.window.other->setFocus(Qt::TabFocusReason);
        QCOMPARE(f.newValues, 2);
        QCOMPARE(f.field->value().AsMKS(), psig(0.33));
    }

    void escapeRestoresTheEntryText()
    {
        RecordingSink sink;
        PressureField f;
        QVERIFY(f.window.open());
        f.field->setFocus(Qt::TabFocusReason);
        QTest::keyClicks(f.field, "55");
        QTest::keyClick(f.field, Qt::Key_Escape);
        QCOMPARE(f.field->text(), QStringLiteral("3,000.00 psig"));
        f.window.other->setFocus(Qt::TabFocusReason);
        QCOMPARE(f.newValues, 0);
        QCOMPARE(f.field->value().AsMKS(), psig(3000));
        QVERIFY(sink.messages.empty());
    }

    void escapeAfterAnAcceptedValueShowsThatValue()
    {
        PressureField f;
        QVERIFY(f.window.open());
        f.field->setFocus(Qt::TabFocusReason);
        QTest::keyClicks(f.field, "250");
        QTest::keyClick(f.field, Qt::Key_Return);
        QTest::keyClicks(f.field, "7");
        QTest::keyClick(f.field, Qt::Key_Escape);
        QCOMPARE(f.field->text(), QStringLiteral("250.00 psig"));
        // Changed elsewhere (a file opened, an undo) while the field keeps the focus.
        f.field->value().SetAsMKS(psig(40));
        f.field->selectAll();
        QTest::keyClicks(f.field, "9");
        QTest::keyClick(f.field, Qt::Key_Escape);
        QCOMPARE(f.field->text(), QStringLiteral("40.00 psig"));
        f.window.other->setFocus(Qt::TabFocusReason);
        QCOMPARE(f.field->value().AsMKS(), psig(40));
        QCOMPARE(f.field->text(), QStringLiteral("40.00 psig"));
    }

    void leavingTheFieldParses()
    {
        PressureField f;
        QVERIFY(f.window.open());
        f.field->setFocus(Qt::TabFocusReason);
        QTest::keyClicks(f.field, "250");
        QCOMPARE(f.newValues, 0);
        f.window.other->setFocus(Qt::TabFocusReason);
        QCOMPARE(f.field->text(), QStringLiteral("250.00 psig"));
        QCOMPARE(f.newValues, 1);
        // Entering and leaving again without typing does nothing.
        f.field->setFocus(Qt::TabFocusReason);
        f.window.other->setFocus(Qt::TabFocusReason);
        QCOMPARE(f.newValues, 1);
    }

    void unchangedTextIsNotParsed_data()
    {
        QTest::addColumn<QString>("keys");
        QTest::newRow("no key") << QString();
        QTest::newRow("same number typed") << QStringLiteral("3,000.00");
        QTest::newRow("typed and erased") << QStringLiteral("3,000.007\b");
    }

    void unchangedTextIsNotParsed()
    {
        QFETCH(QString, keys);
        PressureField f;
        QVERIFY(f.window.open());
        f.field->setFocus(Qt::TabFocusReason);
        for (QChar c : keys) {
            if (c == QLatin1Char('\b'))
                QTest::keyClick(f.field, Qt::Key_Backspace);
            else
                QTest::keyClick(f.field, c.toLatin1());
        }
        QCOMPARE(f.field->text(), QStringLiteral("3,000.00 psig"));
        QTest::keyClick(f.field, Qt::Key_Return);
        f.window.other->setFocus(Qt::TabFocusReason);
        QCOMPARE(f.newValues, 0);
    }

    void outOfRangeTextShowsTheCoreMessage()
    {
        RecordingSink sink;
        PressureField f;
        QVERIFY(f.window.open());
        f.field->setFocus(Qt::TabFocusReason);
        f.field->selectAll();
        QTest::keyClicks(f.field, "46 MPa(g)");
        QTest::keyClick(f.field, Qt::Key_Return);
        QCOMPARE(sink.texts(), std::vector<std::string>{"Out of range:  must be 45.51 MPa(g) (6,600 psig) or "
                                                        "less\rAssignment ignored\r(enX) in enX"});
        QCOMPARE(f.field->text(), QStringLiteral("3,000.00 psig"));
        QCOMPARE(f.field->value().DisplayUnit(), "psig");
        QCOMPARE(f.newValues, 0);
    }

    void doubleClickSelectsAWordWithoutTrailingBlanks_data()
    {
        QTest::addColumn<QString>("format");
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("clickedChar");
        QTest::addColumn<QString>("selected");
        QTest::newRow("first digit") << "#.##"
                                     << "3,000.00 psig" << 0 << "3,000.00";
        QTest::newRow("punctuation") << "#.##"
                                     << "3,000.00 psig" << 5 << "3,000.00";
        QTest::newRow("last digit") << "#.##"
                                    << "3,000.00 psig" << 7 << "3,000.00";
        QTest::newRow("unit") << "#.##"
                              << "3,000.00 psig" << 10 << "psig";
        QTest::newRow("padded number") << "#####.##"
                                       << "3.14 psig" << 5 << "3.14";
        QTest::newRow("leading blanks") << "#####.##"
                                        << "3.14 psig" << 1 << "";
    }

    void doubleClickSelectsAWordWithoutTrailingBlanks()
    {
        QFETCH(QString, format);
        QFETCH(QString, text);
        QFETCH(int, clickedChar);
        QFETCH(QString, selected);
        NumberField* field = new NumberField;
        FieldWindow window(field);
        const std::string design = format.toStdString();
        const std::string designText = text.toStdString();
        load(field->value(), {"psia,psig", "psig", design.c_str(), "", "", designText.c_str()});
        QVERIFY(window.open());
        field->setFocus(Qt::MouseFocusReason);
        // The middle of the clicked character.
        const auto caretAt = [field](int i) {
            field->setCursorPosition(i);
            return field->inputMethodQuery(Qt::ImCursorRectangle).toRect().center();
        };
        const QPoint pos = (caretAt(clickedChar) + caretAt(clickedChar + 1)) / 2;
        QTest::mouseDClick(field, Qt::LeftButton, {}, pos);
        QCOMPARE(field->selectedText(), selected);
        if (selected.isEmpty())
            QVERIFY(!field->hasSelectedText());
    }

    void readOnlyTextCannotBeEdited()
    {
        PressureField f;
        f.field->value().SetReadOnly(true);
        QVERIFY(f.window.open());
        f.field->setFocus(Qt::TabFocusReason);
        QTest::keyClicks(f.field, "12");
        QTest::keyClick(f.field, Qt::Key_Return);
        f.window.other->setFocus(Qt::TabFocusReason);
        QCOMPARE(f.field->text(), QStringLiteral("3,000.00 psig"));
        QVERIFY(!f.field->KeyWasPressed());
        QCOMPARE(f.newValues, 0);
    }
};

QTEST_MAIN(TestNumberField)
#include "tst_NumberField.moc"
