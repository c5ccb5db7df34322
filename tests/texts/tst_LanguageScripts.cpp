// Texts in scripts other than Latin-1 (Russian, Turkish) through the
// language files: written, read, put on a window and written back after the
// file has filled itself, each letter intact.

#include "texts/FormTranslator.h"
#include "texts/LanguageFile.h"
#include "texts/MessageTable.h"

#include <QDir>
#include <QFile>
#include <QLabel>
#include <QPushButton>
#include <QTemporaryDir>
#include <QVBoxLayout>
#include <QtTest>

using namespace torvel;

namespace {

// A small window in the shape of the program's: a caption, a label, a
// button with an accelerator and a label the file does not know yet.
struct SampleWindow {
    SampleWindow()
    {
        window.setObjectName(QStringLiteral("SampleForm"));
        window.setWindowTitle(QStringLiteral("Work Orders"));
        auto* layout = new QVBoxLayout(&window);
        label = new QLabel(QStringLiteral("Quantity"), &window);
        label->setObjectName(QStringLiteral("QuantityLabel"));
        button = new QPushButton(QStringLiteral("&Close"), &window);
        button->setObjectName(QStringLiteral("CloseButton"));
        fresh = new QLabel(QStringLiteral("Work Center"), &window);
        fresh->setObjectName(QStringLiteral("WorkCenterLabel"));
        layout->addWidget(label);
        layout->addWidget(button);
        layout->addWidget(fresh);
    }
    QWidget window;
    QLabel* label = nullptr;
    QPushButton* button = nullptr;
    QLabel* fresh = nullptr;
};

} // namespace

class LanguageScriptsTest : public QObject {
    Q_OBJECT
private slots:
    void textsSurviveARoundTrip_data();
    void textsSurviveARoundTrip();
};

void LanguageScriptsTest::textsSurviveARoundTrip_data()
{
    QTest::addColumn<QString>("caption");
    QTest::addColumn<QString>("label");
    QTest::addColumn<QString>("button");
    QTest::addColumn<QString>("message");
    QTest::addColumn<int>("charset");
    QTest::newRow("Russian") << QStringLiteral("Производственные заказы") << QStringLiteral("Количество")
                             << QStringLiteral("&Закрыть") << QStringLiteral("Запись будет удалена. Вы уверены?")
                             << 204;
    // Dotted and dotless i in both cases, which a Latin-1 or case-folding
    // step would break.
    QTest::newRow("Turkish") << QStringLiteral("İş Emirleri") << QStringLiteral("Miktar ığüşöç İĞÜŞÖÇ")
                             << QStringLiteral("&Kapat") << QStringLiteral("Bu kayıt silinecek, emin misiniz?")
                             << 162;
}

void LanguageScriptsTest::textsSurviveARoundTrip()
{
    QFETCH(QString, caption);
    QFETCH(QString, label);
    QFETCH(QString, button);
    QFETCH(QString, message);
    QFETCH(int, charset);
    QTemporaryDir dir;
    const QString formsPath = QDir(dir.path()).filePath(QStringLiteral("Production.Forms.Sample"));
    const QString constantsPath = QDir(dir.path()).filePath(QStringLiteral("Production.Constants.Sample"));
    {
        LanguageFile forms(formsPath);
        forms.setValue(QStringLiteral("TSampleForm"), QStringLiteral("SampleForm_Caption"), caption);
        forms.setValue(QStringLiteral("TSampleForm"), QStringLiteral("SampleForm_FontCharset"), QString::number(charset));
        forms.setValue(QStringLiteral("TSampleForm"), QStringLiteral("QuantityLabel_Caption"), label);
        forms.setValue(QStringLiteral("TSampleForm"), QStringLiteral("CloseButton_Caption"), button);
        QVERIFY(forms.save());
        LanguageFile constants(constantsPath);
        constants.setValue(QStringLiteral("TMainForm"), QStringLiteral("StrThisrecordwillbedeleted"), message);
        QVERIFY(constants.save());
    }
    // UTF-8 on disk: the letters themselves, no "?" in their place.
    QFile raw(formsPath);
    QVERIFY(raw.open(QIODevice::ReadOnly));
    const QByteArray bytes = raw.readAll();
    raw.close();
    QVERIFY(bytes.contains(caption.toUtf8()));
    QVERIFY(!bytes.contains('?'));

    SampleWindow sample;
    QString error;
    QVERIFY2(FormTranslator(QStringLiteral("TSampleForm")).translateFile(sample.window, formsPath, &error),
             qPrintable(error));
    QCOMPARE(sample.window.windowTitle(), caption);
    QCOMPARE(sample.label->text(), label);
    QCOMPARE(sample.button->text(), button);
    QCOMPARE(sample.window.property(FormTranslator::fontCharsetProperty).toInt(), charset);
    QCOMPARE(sample.fresh->text(), QStringLiteral("Work Center")); // not in the file: English stays

    MessageTable table{{QStringLiteral("StrThisrecordwillbedeleted"), QStringLiteral("This record will be deleted, are you sure?")},
                       {QStringLiteral("StrClosetheprogram"), QStringLiteral("Close the program?")}};
    QVERIFY(table.translateFile(constantsPath, QStringLiteral("TMainForm"), &error));
    QCOMPARE(table.text(u"StrThisrecordwillbedeleted"), message);

    // The files filled themselves; what was translated is still there, letter for letter.
    LanguageFile forms(formsPath);
    QVERIFY(forms.load());
    QCOMPARE(forms.value(QStringLiteral("TSampleForm"), QStringLiteral("SampleForm_Caption")), caption);
    QCOMPARE(forms.value(QStringLiteral("TSampleForm"), QStringLiteral("QuantityLabel_Caption")), label);
    QCOMPARE(forms.value(QStringLiteral("TSampleForm"), QStringLiteral("CloseButton_Caption")), button);
    QCOMPARE(forms.value(QStringLiteral("TSampleForm"), QStringLiteral("WorkCenterLabel_Caption")),
             QStringLiteral("Work Center"));
    LanguageFile constants(constantsPath);
    QVERIFY(constants.load());
    QCOMPARE(constants.value(QStringLiteral("TMainForm"), QStringLiteral("StrThisrecordwillbedeleted")), message);
    QCOMPARE(constants.value(QStringLiteral("TMainForm"), QStringLiteral("StrClosetheprogram")),
             QStringLiteral("Close the program?"));

    // A second start reads the filled file and shows the same.
    SampleWindow again;
    QVERIFY(FormTranslator(QStringLiteral("TSampleForm")).translateFile(again.window, formsPath, &error));
    QCOMPARE(again.label->text(), label);
    QCOMPARE(again.window.windowTitle(), caption);
}

QTEST_MAIN(LanguageScriptsTest)
#include "tst_LanguageScripts.moc"
