#pragma once

#include <QString>

class QWidget;

namespace torvel {

class LanguageFile;

// Puts a language's texts on a window: its caption and font, and the captions,
// tab titles, list items and column titles of the components it holds, found
// by objectName under keys such as "OKButton_Caption", "PageControl_Tabs[1]",
// "TypeCombo_Items[0]" and "Grid_ColumnsCaption[2]". A key the file lacks
// gets the component's built-in text written back, so the file fills itself
// with what is still to be translated. Components without a caption
// (splitters, timers), unnamed ones, menus and their items, and windows of
// their own (each has its own section) are left alone.
//
// Labels that show data (see dataBoundProperty) are no captions, nor are the
// items of a combo box one can type into (they are values, such as user
// names or filter values).
//
// Widgets whose column titles do not live in a model's horizontal header
// expose them as a QStringList property named "columnCaptions".
class FormTranslator {
public:
    enum class WrittenTexts {
        AsIs,      // built-in texts written back unchanged
        Bracketed, // written as "<text>", so leading and trailing blanks survive
    };

    // section: the window's class name, e.g. "TMainForm".
    explicit FormTranslator(QString section, WrittenTexts written = WrittenTexts::AsIs);

    void translate(QWidget& window, LanguageFile& file) const;

    // Reads the file (a missing one counts as empty), translates the window and
    // writes the file back when keys were added. The texts found are applied
    // even when the file cannot be written; false then, with the reason.
    bool translateFile(QWidget& window, const QString& path, QString* errorMessage = nullptr) const;

    static constexpr const char* columnCaptionsProperty = "columnCaptions";
    // The window's "_FontCharset" as the file gives it (0 to 255), an int
    // property of the window once a file has been applied.
    static constexpr const char* fontCharsetProperty = "fontCharset";
    // Set (true) on a control whose text is data of the current record; its
    // text is left alone. Data labels (torvel::DataLabel) count without it.
    static constexpr const char* dataBoundProperty = "dataBound";

private:
    QString m_section;
    WrittenTexts m_written;
};

} // namespace torvel
