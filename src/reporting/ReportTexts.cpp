/*
 * Translates the engine's fixed interface texts through a QTranslator backed by a built-in table.
 * Each English text in the table has one translation per language, in the same order as
 * tableLanguages. A ReportTexts object copies one column into a hash. translate() answers only for
 * contexts in the torvel namespace, so Qt's own dialogs keep Qt's catalogs. install() builds the
 * table for a language, puts it on the application and keeps it in one static owner until remove()
 * or the next successful install().
 */
#include "ReportTexts.h"

#include <QCoreApplication>

#include <array>
#include <memory>

namespace torvel {

namespace {

// One engine text in the six languages, in the order of the column names.
struct EngineText {
    // The source text, which must match the string passed to tr() exactly, because it becomes the
    // lookup key.
    const char16_t* english;
    // Indexed by the same column as tableLanguages; a new language needs an entry in every row and
    // in tableLanguages, in the same position.
    std::array<const char16_t*, 6> translated; // Spanish, Turkish, German, French, Italian, Russian
};

// English has no column, so a table built for "English" is empty and install("English") returns
// false.
constexpr std::array<const char*, 6> tableLanguages{"Spanish", "Turkish", "German", "French", "Italian", "Russian"};

// "%1" stands for a page number, a page count, a searched text or a file name.
constexpr EngineText engineTexts[] = {
    {u"Print", {u"Imprimir", u"Yazdır", u"Drucken", u"Imprimer", u"Stampa", u"Печать"}},
    {u"Page Setup",
     {u"Configurar página", u"Sayfa Yapısı", u"Seite einrichten", u"Mise en page", u"Imposta pagina",
      u"Параметры страницы"}},
    {u"Export to PDF",
     {u"Exportar a PDF", u"PDF'e Aktar", u"Als PDF exportieren", u"Exporter en PDF", u"Esporta in PDF",
      u"Экспорт в PDF"}},
    {u"Export to PNG",
     {u"Exportar a PNG", u"PNG'ye Aktar", u"Als PNG exportieren", u"Exporter en PNG", u"Esporta in PNG",
      u"Экспорт в PNG"}},
    {u"First Page",
     {u"Primera página", u"İlk Sayfa", u"Erste Seite", u"Première page", u"Prima pagina", u"Первая страница"}},
    {u"Prior Page",
     {u"Página anterior", u"Önceki Sayfa", u"Vorherige Seite", u"Page précédente", u"Pagina precedente",
      u"Предыдущая страница"}},
    {u"Next Page",
     {u"Página siguiente", u"Sonraki Sayfa", u"Nächste Seite", u"Page suivante", u"Pagina successiva",
      u"Следующая страница"}},
    {u"Last Page",
     {u"Última página", u"Son Sayfa", u"Letzte Seite", u"Dernière page", u"Ultima pagina", u"Последняя страница"}},
    {u" of %1 ", {u" de %1 ", u" / %1 ", u" von %1 ", u" sur %1 ", u" di %1 ", u" из %1 "}},
    {u"Page %1", {u"Página %1", u"Sayfa %1", u"Seite %1", u"Page %1", u"Pagina %1", u"Страница %1"}},
    {u"Find", {u"Buscar", u"Bul", u"Suchen", u"Rechercher", u"Trova", u"Найти"}},
    {u"Find Next",
     {u"Buscar siguiente", u"Sonrakini Bul", u"Weitersuchen", u"Suivant", u"Trova successivo", u"Найти далее"}},
    {u"\"%1\" was not found.",
     {u"No se encontró \"%1\".", u"\"%1\" bulunamadı.", u"\"%1\" wurde nicht gefunden.", u"\"%1\" est introuvable.",
      u"\"%1\" non trovato.", u"\"%1\" не найдено."}},
    {u"Outline", {u"Esquema", u"Sayfalar", u"Gliederung", u"Plan", u"Struttura", u"Структура"}},
    {u"Close", {u"Cerrar", u"Kapat", u"Schließen", u"Fermer", u"Chiudi", u"Закрыть"}},
    {u"Fit width",
     {u"Ajustar al ancho", u"Genişliğe sığdır", u"Seitenbreite", u"Ajuster à la largeur", u"Adatta larghezza",
      u"По ширине"}},
    {u"Fit page",
     {u"Página completa", u"Sayfaya sığdır", u"Ganze Seite", u"Page entière", u"Pagina intera", u"Страница целиком"}},
    {u"%1 cannot be written.",
     {u"No se puede escribir %1.", u"%1 yazılamıyor.", u"%1 kann nicht geschrieben werden.",
      u"Impossible d'écrire %1.", u"Impossibile scrivere %1.", u"Не удаётся записать %1."}},
    {u"PDF files (*.pdf)",
     {u"Archivos PDF (*.pdf)", u"PDF dosyaları (*.pdf)", u"PDF-Dateien (*.pdf)", u"Fichiers PDF (*.pdf)",
      u"File PDF (*.pdf)", u"Файлы PDF (*.pdf)"}},
    {u"PNG images (*.png)",
     {u"Imágenes PNG (*.png)", u"PNG resimleri (*.png)", u"PNG-Bilder (*.png)", u"Images PNG (*.png)",
      u"Immagini PNG (*.png)", u"Изображения PNG (*.png)"}},
    {u"Post the record before printing it.",
     {u"Guarde el registro antes de imprimirlo.", u"Yazdırmadan önce kaydı kaydedin.",
      u"Speichern Sie den Datensatz, bevor Sie ihn drucken.", u"Enregistrez la fiche avant de l'imprimer.",
      u"Salvare il record prima di stamparlo.", u"Сохраните запись перед печатью."}},
    // The export dialog, its progress and the exporter's messages; the chart window.
    {u"Browse...",
     {u"Examinar...", u"Gözat...", u"Durchsuchen...", u"Parcourir...", u"Sfoglia...", u"Обзор..."}},
    {u"Open the file when done",
     {u"Abrir el archivo al terminar", u"Bitince dosyayı aç", u"Datei danach öffnen", u"Ouvrir le fichier à la fin", u"Apri il file al termine", u"Открыть файл по завершении"}},
    {u"Export",
     {u"Exportar", u"Dışa Aktar", u"Exportieren", u"Exporter", u"Esporta", u"Экспорт"}},
    {u"Exporting...",
     {u"Exportando...", u"Dışa aktarılıyor...", u"Exportiere...", u"Exportation...", u"Esportazione in corso...", u"Экспорт..."}},
    {u"Cancel",
     {u"Cancelar", u"İptal", u"Abbrechen", u"Annuler", u"Annulla", u"Отмена"}},
    {u"%1 rows written",
     {u"%1 filas escritas", u"%1 satır yazıldı", u"%1 Zeilen geschrieben", u"%1 lignes écrites", u"%1 righe scritte", u"Записано строк: %1"}},
    {u"Cumulative %",
     {u"% acumulado", u"Kümülatif %", u"Kumuliert %", u"% cumulé", u"% cumulativa", u"Накопленный %"}},
    {u"Save as PNG...",
     {u"Guardar como PNG...", u"PNG olarak kaydet...", u"Als PNG speichern...", u"Enregistrer en PNG...", u"Salva come PNG...", u"Сохранить как PNG..."}},
    {u"Show",
     {u"Mostrar", u"Göster", u"Anzeigen", u"Afficher", u"Mostra", u"Показать"}},
    {u"CSV (comma-separated values)",
     {u"CSV (valores separados por comas)", u"CSV (virgülle ayrılmış değerler)", u"CSV (kommagetrennte Werte)", u"CSV (valeurs séparées par des virgules)", u"CSV (valori separati da virgole)", u"CSV (значения через запятую)"}},
    {u"Text (tab-separated)",
     {u"Texto (separado por tabulaciones)", u"Metin (sekmeyle ayrılmış)", u"Text (tabulatorgetrennt)", u"Texte (séparé par des tabulations)", u"Testo (separato da tabulazioni)", u"Текст (через табуляцию)"}},
    {u"HTML page",
     {u"Página HTML", u"HTML sayfası", u"HTML-Seite", u"Page HTML", u"Pagina HTML", u"Страница HTML"}},
    {u"Excel workbook (.xlsx)",
     {u"Libro de Excel (.xlsx)", u"Excel çalışma kitabı (.xlsx)", u"Excel-Arbeitsmappe (.xlsx)", u"Classeur Excel (.xlsx)", u"Cartella di lavoro Excel (.xlsx)", u"Книга Excel (.xlsx)"}},
    {u"XML document",
     {u"Documento XML", u"XML belgesi", u"XML-Dokument", u"Document XML", u"Documento XML", u"Документ XML"}},
    {u"PDF document",
     {u"Documento PDF", u"PDF belgesi", u"PDF-Dokument", u"Document PDF", u"Documento PDF", u"Документ PDF"}},
    {u"SQL script (INSERT statements)",
     {u"Script SQL (sentencias INSERT)", u"SQL betiği (INSERT komutları)", u"SQL-Skript (INSERT-Anweisungen)", u"Script SQL (instructions INSERT)", u"Script SQL (istruzioni INSERT)", u"Сценарий SQL (операторы INSERT)"}},
    {u"Clipboard",
     {u"Portapapeles", u"Pano", u"Zwischenablage", u"Presse-papiers", u"Appunti", u"Буфер обмена"}},
    {u"Choose a file to export to.",
     {u"Elija el archivo de destino de la exportación.", u"Dışa aktarılacak dosyayı seçin.", u"Wählen Sie eine Zieldatei für den Export.", u"Choisissez le fichier de destination.", u"Scegliere il file di destinazione.", u"Выберите файл для экспорта."}},
    {u"The folder %1 does not exist.",
     {u"La carpeta %1 no existe.", u"%1 klasörü yok.", u"Der Ordner %1 existiert nicht.", u"Le dossier %1 n'existe pas.", u"La cartella %1 non esiste.", u"Папка %1 не существует."}},
    {u"%1 cannot be written: %2",
     {u"No se puede escribir %1: %2", u"%1 yazılamıyor: %2", u"%1 kann nicht geschrieben werden: %2", u"Impossible d'écrire %1 : %2", u"Impossibile scrivere %1: %2", u"Невозможно записать %1: %2"}},
    {u"%1 exists and cannot be replaced.",
     {u"%1 ya existe y no se puede reemplazar.", u"%1 zaten var ve değiştirilemiyor.", u"%1 existiert und kann nicht ersetzt werden.", u"%1 existe et ne peut pas être remplacé.", u"%1 esiste e non può essere sostituito.", u"%1 уже существует и не может быть заменён."}},
    // Tooltips and messages of the screens' own controls.
    {u"Add line",
     {u"Añadir línea", u"Satır ekle", u"Zeile hinzufügen", u"Ajouter une ligne", u"Aggiungi riga", u"Добавить строку"}},
    {u"Delete line",
     {u"Eliminar línea", u"Satırı sil", u"Zeile löschen", u"Supprimer la ligne", u"Elimina riga", u"Удалить строку"}},
    {u"Generate picking list",
     {u"Generar lista de preparación", u"Toplama listesi oluştur", u"Kommissionierliste erzeugen", u"Générer la liste de prélèvement", u"Genera lista di prelievo", u"Сформировать список комплектации"}},
    {u"The file '%1' could not be read as a picture: %2",
     {u"No se pudo leer el archivo '%1' como imagen: %2", u"'%1' dosyası resim olarak okunamadı: %2", u"Die Datei '%1' konnte nicht als Bild gelesen werden: %2", u"Le fichier '%1' n'a pas pu être lu comme image : %2", u"Impossibile leggere il file '%1' come immagine: %2", u"Не удалось прочитать файл '%1' как изображение: %2"}},
};

// The single owner of the installed translator; as a function-local static it is created on first
// use.
std::unique_ptr<ReportTexts>& installed()
{
    static std::unique_ptr<ReportTexts> texts;
    return texts;
}

} // namespace

ReportTexts::ReportTexts(const QString& language, QObject* parent) : QTranslator(parent)
{
    // The position in the language list is also the column in each row. For example, "German" is
    // column 2, so "Print" maps to "Drucken".
    const qsizetype column = languages().indexOf(language); // exactly, as the language files are named
    if (column < 0) {
        // An unknown language leaves the hash empty, which isEmpty() reports and install()
        // refuses.
        return;
    }
    for (const EngineText& text : engineTexts) {
        // If two rows had the same English text, the later row's translation would replace the
        // earlier one in the hash.
        m_texts.insert(QString::fromUtf16(text.english), QString::fromUtf16(text.translated.at(column)));
    }
}

// The disambiguation and plural count are ignored, so each English text has exactly one
// translation.
QString ReportTexts::translate(const char* context, const char* sourceText, const char*, int) const
{
    // Only our own windows: Qt's dialogs take their texts from Qt's catalogs.
    if (!context || qstrncmp(context, "torvel::", 8) != 0) {
        // An empty result tells Qt this translator has no translation, so the next translator or
        // the source text is used.
        return {};
    }
    // A text missing from the table also gives an empty string and so stays English.
    return m_texts.value(QString::fromUtf8(sourceText));
}

// Built from tableLanguages on each call, in column order.
QStringList ReportTexts::languages()
{
    QStringList names;
    for (const char* name : tableLanguages) {
        names.append(QString::fromLatin1(name));
    }
    return names;
}

// Lists every row's English text, in table order, for checking the texts used in tr() calls
// against the table.
QStringList ReportTexts::englishTexts()
{
    QStringList texts;
    for (const EngineText& text : engineTexts) {
        texts.append(QString::fromUtf16(text.english));
    }
    return texts;
}

bool ReportTexts::install(const QString& language)
{
    // The new table is built before anything is removed, so an unknown language returns false
    // while any earlier table stays installed.
    auto texts = std::make_unique<ReportTexts>(language);
    if (texts->isEmpty()) {
        return false;
    }
    // The old translator is removed from the application before the assignment below destroys it.
    remove();
    // It is installed before ownership moves, using the raw pointer, while installed() still holds
    // the old, already removed object.
    QCoreApplication::installTranslator(texts.get());
    installed() = std::move(texts);
    return true;
}

void ReportTexts::remove()
{
    // Calling remove() with nothing installed does nothing, so it can be called more than once.
    if (installed()) {
        QCoreApplication::removeTranslator(installed().get());
        // Destroys the translator after it has been taken off the application.
        installed().reset();
    }
}

} // namespace torvel
