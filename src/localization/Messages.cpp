/*
 * Holds the program's user-facing texts and picks which one to show for a key. Two fixed tables
 * supply the defaults: one maps keys to Russian texts, the other maps keys to a Russian and an
 * English version. A pointer to the active LanguageFile, set with setLanguage, decides whether
 * those defaults or the file's entries are shown. text(id) sends the two status formats to a
 * separate, changeable table that replaceFormat fills and restoreFormats empties, and sends every
 * other key through the two-argument text(), which falls back to builtInText. All of this state
 * lives in function-local statics and one file-scope pointer, so every caller shares it and a
 * language switch shows on the very next lookup.
 */
#include "localization/Messages.h"

#include "language/LanguageFile.h"

#include <QHash>

namespace scrivora {

namespace {

// The built-in texts; "\r" in a text is a line break that the message boxes show as such.
const QHash<QString, QString>& builtInTexts() {
    // The table is built once, on the first call, and is only read after that. Each key maps to a
    // Russian text alone; while a language file is active these texts are not shown, because the
    // two-argument text() ignores its fallback then. Some entries are pieces meant to be joined:
    // string0009 ends with an opening quote and string0010 starts with the closing one, so a text
    // put between them comes out quoted, and string0036 and string0055 begin with " - " or a space
    // so they can be appended. string0063 alternates descriptions and patterns, separated by "|".
    static const QHash<QString, QString> texts{
        {QStringLiteral("string0003"), QStringLiteral("Режим редактирования")},
        {QStringLiteral("string0004"), QStringLiteral("Режим \"Только для чтения\"")},
        {QStringLiteral("string0005"), QStringLiteral("Включить режим \"Только для чтения\"")},
        {QStringLiteral("string0006"), QStringLiteral("Включить режим редактирования")},
        {QStringLiteral("string0007"), QStringLiteral("Показать дерево записей")},
        {QStringLiteral("string0008"), QStringLiteral("Скрыть дерево записей")},
        {QStringLiteral("string0009"), QStringLiteral("Ошибка при сохранении документа в файл: \"")},
        {QStringLiteral("string0010"),
         QStringLiteral("\". Проверьте доступность и права пользователя для выбранного каталога и/или файла, "
                        "возможно файл занят другим процессом или имеет атрибут \"Только для чтения\".")},
        {QStringLiteral("string0011"),
         QStringLiteral("В данном типе узла XML-документа невозможно сохранить текстовые данные.")},
        {QStringLiteral("string0012"),
         QStringLiteral("Ошибка при открытии XML-файла данных: возможно, файл зашифрован, поврежден или "
                        "имеет неверный формат представления данных.")},
        {QStringLiteral("string0013"),
         QStringLiteral(
             "Выбранный узел не содержит связи с какой-либо записью или разделом в текущем XML-документе.")},
        {QStringLiteral("string0014"),
         QStringLiteral("Создать новый элемент типа \"Запись\"? Если нет - будет создан новый подраздел.")},
        {QStringLiteral("string0015"), QStringLiteral("Новая запись")},
        {QStringLiteral("string0016"), QStringLiteral("Введите текст для новой записи")},
        {QStringLiteral("string0017"),
         QStringLiteral(
             "Выбранный узел не содержит связи с какой-либо записью или разделом в текущем XML-документе. "
             "Элемент будет удален.")},
        {QStringLiteral("string0018"), QStringLiteral("Удалить выбранный элемент из документа?")},
        {QStringLiteral("string0020"),
         QStringLiteral(
             "Выбранный узел не содержит связи с какой-либо записью или разделом в текущем XML-документе.")},
        {QStringLiteral("string0021"),
         QStringLiteral(
             "Создать новый вложенный элемент типа \"Запись\" без потомков? Если нет - будет создан "
             "новый вложенный подраздел.")},
        {QStringLiteral("string0022"), QStringLiteral("Шифрование записи")},
        {QStringLiteral("string0023"),
         QStringLiteral("Введите пароль для шифрования текущей записи. Запишите или запомните его - в "
                        "противном случае расшифровать данные будет невозможно!")},
        {QStringLiteral("string0024"), QStringLiteral("Повторно введите пароль:")},
        {QStringLiteral("string0025"),
         QStringLiteral("Строки для первого и второго ввода пароля не совпадают! Шифрование отменено.")},
        {QStringLiteral("string0026"), QStringLiteral("Зашифрованная запись")},
        {QStringLiteral("string0027"), QStringLiteral("Смена пароля для записи")},
        {QStringLiteral("string0028"),
         QStringLiteral(
             "Строки для первого и второго ввода пароля не совпадают! Смена пароля не выполнена.")},
        {QStringLiteral("string0029"),
         QStringLiteral(
             "Вы хотите расшифровать зашифрованную запись и сохранить её в открытом формате RTF?")},
        {QStringLiteral("string0030"), QStringLiteral("Расшифровка записи")},
        {QStringLiteral("string0031"),
         QStringLiteral("Введите пароль для дешифрования текущей записи. Данные будут сохранены в открытом "
                        "формате RTF.")},
        {QStringLiteral("string0032"),
         QStringLiteral("Пароль для текущей записи введен неверно! Расшифровка не выполнена.")},
        {QStringLiteral("string0033"), QStringLiteral("Обычная запись")},
        {QStringLiteral("string0036"), QStringLiteral(" - \"Новый документ (без сохранения)\"")},
        {QStringLiteral("string0037"), QStringLiteral("Сохранить все изменения в текущем файле?")},
        {QStringLiteral("string0038"),
         QStringLiteral("Данные этой записи зашифрованы. Чтобы изменить данные или просмотреть содержимое "
                        "записи - введите правильный пароль.")},
        {QStringLiteral("string0039"), QStringLiteral("Доступ к зашифрованной записи")},
        {QStringLiteral("string0040"),
         QStringLiteral("Введите пароль для расшифровки. Если Вы увидите на экране случайный набор символов "
                        "- пароль для этой записи был введен неправильно.")},
        {QStringLiteral("string0041"), QStringLiteral("Данные этой записи зашифрованы.")},
        {QStringLiteral("string0042"),
         QStringLiteral("Для доступа к данным этой записи - введите правильный пароль.")},
        {QStringLiteral("string0043"), QStringLiteral("Ошибка при выводе документа на печать:")},
        {QStringLiteral("string0044"),
         QStringLiteral("В операционной системе нет установленных принтеров для выполнения настройки "
                        "параметров страницы!")},
        {QStringLiteral("string0045"),
         QStringLiteral(
             "В операционной системе нет установленных принтеров для выполнения печати документа!")},
        {QStringLiteral("string0047"), QStringLiteral("Выйти из программы?")},
        {QStringLiteral("string0048"), QStringLiteral("Изменение пароля для файла")},
        {QStringLiteral("string0049"),
         QStringLiteral("Введите новый пароль для шифрования текущего файла данных. Запишите или запомните его - "
                        "в противном случае расшифровать и открыть файл будет невозможно!")},
        {QStringLiteral("string0050"),
         QStringLiteral("Пустая строка символов для пароля! Шифрование отменено.")},
        {QStringLiteral("string0051"), QStringLiteral("Расшифровка файла данных")},
        {QStringLiteral("string0052"),
         QStringLiteral("Введите пароль для дешифрования и открытия зашифрованного файла.")},
        {QStringLiteral("string0053"),
         QStringLiteral(
             "Ошибка при открытии XML-файла данных: возможно, неверно введен пароль для зашифрованного файла "
             "данных или этот файл не является файлом данных для данной программы.")},
        {QStringLiteral("string0054"),
         QStringLiteral("Вы хотите попытаться открыть указанный файл\rкак обычный файл данных (Да) или как "
                        "зашифрованный файл (Нет)?")},
        {QStringLiteral("string0055"), QStringLiteral(" (зашифрован)")},
        {QStringLiteral("string0056"), QStringLiteral("Этот файл уже зашифрован!")},
        {QStringLiteral("string0057"), QStringLiteral("Шифрование файла")},
        {QStringLiteral("string0058"),
         QStringLiteral("Введите пароль для шифрования текущего файла данных. Запишите или запомните его - в "
                        "противном случае расшифровать и открыть файл будет невозможно!")},
        {QStringLiteral("string0059"), QStringLiteral("Расшифровать зашифрованный файл в обычный файл данных?")},
        {QStringLiteral("string0061"), QStringLiteral("Файл уже существует! Заменить этот файл?")},
        {QStringLiteral("string0062"),
         QStringLiteral("Текущий файл остается открытым без изменений. Новый файл успешно сохранен как \"")},
        {QStringLiteral("string0063"),
         QStringLiteral("Документ RTF|*.rtf|Файл изображения JPEG|*.jpg|Файл изображения PNG|*.png|Файл "
                        "изображения BMP|*.bmp|Файл изображения EMF|*.emf|Файл изображения WMF|*.wmf")},
        {QStringLiteral("string0064"), QStringLiteral("Вставить документ RTF или графический файл")},
        {QStringLiteral("string0065"), QStringLiteral("Вставить ссылку на файл")},
        {QStringLiteral("string0066"), QStringLiteral("Вставка гиперссылки")},
        {QStringLiteral("string0067"), QStringLiteral("Введите адрес URL (не пустой):")},
        {QStringLiteral("string0068"),
         QStringLiteral("Вы хотите преобразовать этот файл данных в новый формат?\rПосле преобразования он "
                        "может быть открыт только в программе текущей версии или более новой.")},
        {QStringLiteral("string0069"), QStringLiteral("Файл данных успешно преобразован в новый формат.")},
        {QStringLiteral("string0070"), QStringLiteral("Ошибка при конверсии файла данных: возможно, файл "
                                                      "заблокирован другим процессом или поврежден.")},
        {QStringLiteral("string0071"),
         QStringLiteral("Этот файл данных уже имеет новый формат! Преобразование отменено.")},
        {QStringLiteral("string0072"),
         QStringLiteral("Текущий файл данных будет автоматически преобразован в новый формат.")},
        {QStringLiteral("string0073"),
         QStringLiteral("Ошибка перехода при вызове гиперссылки: связанное приложение или требуемый файл "
                        "недоступны.")},
        // A clicked link that is not a web or mail address; %1 is its real target.
        {QStringLiteral("sLinkOpenAsk"), QStringLiteral("Ссылка ведёт не на веб-страницу:\r%1\rОткрыть её?")},
        {QStringLiteral("sLinkShowFileAsk"),
         QStringLiteral("Ссылка ведёт на программу или сценарий, которые не будут запущены:\r%1\r"
                        "Показать файл в его папке?")},
        {QStringLiteral("string0074"), QStringLiteral(" неизвестно")},
        {QStringLiteral("string0075"),
         QStringLiteral(
             "Выбранный элемент является узлом и содержит вложенные узлы/элементы! Действительно удалить "
             "его?")},
        {QStringLiteral("string1015"), QStringLiteral("Новый подраздел")},
        {QStringLiteral("AttributesInfo"), QStringLiteral("Дата последнего изменения: %s")},
        {QStringLiteral("sColRowInfo"), QStringLiteral("Строка: %3d   Символ: %3d")},
        // Settings, language files and the about box.
        {QStringLiteral("string0001"), QStringLiteral("Оригинал сообщения при вызове исключения: ")},
        {QStringLiteral("string0002"), QStringLiteral("Ошибка при загрузке ресурсов локализации программы.")},
        {QStringLiteral("string0034"),
         QStringLiteral(
             "Ошибка при чтении XML-файла конфигурации: файл недоступен для чтения или поврежден.")},
        {QStringLiteral("string0035"), QStringLiteral("Ошибка при сохранении XML-файла конфигурации: файл "
                                                      "заблокирован или не имеет прав для записи.")},
        {QStringLiteral("sRegistrationPathRefused"),
         QStringLiteral("Тип файлов не зарегистрирован: путь к программе содержит управляющие символы "
                        "(например, перевод строки), которые ярлык рабочего стола не может хранить: ")},
        {QStringLiteral("MessageRestartSettings"),
         QStringLiteral("Для отображения выбранного языка - перезапустите программу!")},
    };
    // Returns a reference to the one static table, so no copy is made per lookup; builtInText,
    // keys and text(id) all read it through here.
    return texts;
}

// The program's own texts, which language files made before them do not know: each has its built-in
// Russian text and the English one that stands in while a loaded file lacks the key.
struct OwnText {
    // Returned by builtInText for this key, and therefore shown whenever no language file is
    // active.
    QString russian;
    // Shown only while a language file is active and lacks this key; a file that has the key
    // overrides it. For ButtonOK and sBackupRow both versions are equal, so only a file entry can
    // change what they show.
    QString english;
};

// Searched before builtInTexts in builtInText, so a key present in both tables would take its
// Russian text from here and appear twice in keys().
const QHash<QString, OwnText>& ownTexts() {
    // Holds the keys that the two-argument text() falls back to English for when an active file
    // lacks them; every other missing key comes out empty instead. Their placeholders are
    // numbered, "%1" up to "%4" in sMergeDocumentDone, in the style QString::arg fills, so a text
    // with several values, such as sBackupRow's "%1    %2    %3", names each one by its number
    // rather than by its position.
    static const QHash<QString, OwnText> texts{
        {QStringLiteral("MessageBoxTitle"), {QStringLiteral("Скривора"), QStringLiteral("Scrivora")}},
        {QStringLiteral("ButtonOK"), {QStringLiteral("OK"), QStringLiteral("OK")}},
        {QStringLiteral("ButtonYes"), {QStringLiteral("Да"), QStringLiteral("Yes")}},
        {QStringLiteral("ButtonNo"), {QStringLiteral("Нет"), QStringLiteral("No")}},
        {QStringLiteral("ButtonCancel"), {QStringLiteral("Отмена"), QStringLiteral("Cancel")}},
        {QStringLiteral("sTextNotFound"),
         {QStringLiteral("Не удается найти \"%1\"."), QStringLiteral("Cannot find \"%1\".")}},
        {QStringLiteral("sReplacedCount"),
         {QStringLiteral("Сделано замен: %1."), QStringLiteral("Replacements made: %1.")}},
        {QStringLiteral("sTagPlaceholder"), {QStringLiteral("Тег %1"), QStringLiteral("Tag %1")}},
        {QStringLiteral("sTagHint"),
         {QStringLiteral("Слово, по которому поиск находит запись (поиск по тегам)"),
          QStringLiteral("A word the search finds the record by (search in tags)")}},
        {QStringLiteral("sHelpBack"), {QStringLiteral("Назад"), QStringLiteral("Back")}},
        {QStringLiteral("sHelpForward"), {QStringLiteral("Вперёд"), QStringLiteral("Forward")}},
        {QStringLiteral("sHelpContents"), {QStringLiteral("Содержание"), QStringLiteral("Contents")}},
        {QStringLiteral("sAllFiles"), {QStringLiteral("Все файлы"), QStringLiteral("All files")}},
        {QStringLiteral("sAllSupportedFiles"),
         {QStringLiteral("Все поддерживаемые файлы"), QStringLiteral("All supported files")}},
        {QStringLiteral("ReplaceDialog"), {QStringLiteral("Заменить"), QStringLiteral("Replace")}},
        {QStringLiteral("ReplaceDialog_FindLabel"), {QStringLiteral("Что:"), QStringLiteral("Find what:")}},
        {QStringLiteral("ReplaceDialog_ReplaceLabel"),
         {QStringLiteral("Чем:"), QStringLiteral("Replace with:")}},
        {QStringLiteral("ReplaceDialog_WholeWord"),
         {QStringLiteral("Только слово целиком"), QStringLiteral("Match whole word only")}},
        {QStringLiteral("ReplaceDialog_MatchCase"),
         {QStringLiteral("С учетом регистра"), QStringLiteral("Match case")}},
        {QStringLiteral("ReplaceDialog_Direction"),
         {QStringLiteral("Направление"), QStringLiteral("Direction")}},
        {QStringLiteral("ReplaceDialog_Up"), {QStringLiteral("Вверх"), QStringLiteral("Up")}},
        {QStringLiteral("ReplaceDialog_Down"), {QStringLiteral("Вниз"), QStringLiteral("Down")}},
        {QStringLiteral("ReplaceDialog_FindNext"),
         {QStringLiteral("Найти далее"), QStringLiteral("Find Next")}},
        {QStringLiteral("ReplaceDialog_Replace"), {QStringLiteral("Заменить"), QStringLiteral("Replace")}},
        {QStringLiteral("ReplaceDialog_ReplaceAll"),
         {QStringLiteral("Заменить все"), QStringLiteral("Replace All")}},
        {QStringLiteral("sLinkToRecordCaption"),
         {QStringLiteral("Ссылка на запись"), QStringLiteral("Link to Record")}},
        {QStringLiteral("sLinkToRecordFilter"),
         {QStringLiteral("Фильтр по названию"), QStringLiteral("Filter by title")}},
        {QStringLiteral("sRecordLinkMissing"),
         {QStringLiteral("Запись, на которую ведёт ссылка, удалена из документа."),
          QStringLiteral("The record this link leads to has been deleted from the document.")}},
        {QStringLiteral("sNoLinksToRecord"),
         {QStringLiteral(
              "Ни одна запись не ссылается на эту запись (зашифрованные записи не просматриваются)."),
          QStringLiteral("No record links to this record (encrypted records are not read).")}},
        {QStringLiteral("sExportTitle"),
         {QStringLiteral("Экспорт"), QStringLiteral("Export")}},
        {QStringLiteral("sExportWhat"),
         {QStringLiteral("Что:"), QStringLiteral("What:")}},
        {QStringLiteral("sExportWhole"),
         {QStringLiteral("Весь документ"), QStringLiteral("The whole document")}},
        {QStringLiteral("sExportSubtree"),
         {QStringLiteral("Выбранный раздел со всем, что в нём"), QStringLiteral("The selected node with everything below it")}},
        {QStringLiteral("sExportRecord"),
         {QStringLiteral("Показанная запись"), QStringLiteral("The shown record")}},
        {QStringLiteral("sExportFormat"),
         {QStringLiteral("Формат:"), QStringLiteral("Format:")}},
        {QStringLiteral("sExportFormatSite"),
         {QStringLiteral("Веб-сайт (папка с index.html)"), QStringLiteral("Web site (a folder with index.html)")}},
        {QStringLiteral("sExportFormatMarkdown"),
         {QStringLiteral("Markdown (папка файлов .md)"), QStringLiteral("Markdown (a folder of .md files)")}},
        {QStringLiteral("sExportFormatPdf"),
         {QStringLiteral("PDF с закладками"), QStringLiteral("PDF with bookmarks")}},
        {QStringLiteral("sExportFormatOdt"),
         {QStringLiteral("Документ OpenDocument (.fodt)"), QStringLiteral("OpenDocument text (.fodt)")}},
        {QStringLiteral("sExportFormatOpml"),
         {QStringLiteral("Структура OPML"), QStringLiteral("OPML outline")}},
        {QStringLiteral("sExportFormatText"),
         {QStringLiteral("Простой текст"), QStringLiteral("Plain text")}},
        {QStringLiteral("sExportWhere"),
         {QStringLiteral("Куда:"), QStringLiteral("Where:")}},
        {QStringLiteral("sExportBrowse"),
         {QStringLiteral("Обзор..."), QStringLiteral("Browse...")}},
        {QStringLiteral("sExportEncrypted"),
         {QStringLiteral("В экспорт входят зашифрованные записи, которые ни один известный пароль не открывает: %1. Ввести их пароли или экспортировать только их названия?"), QStringLiteral("The export holds encrypted records that no known password opens: %1. Enter their passwords, or export their titles alone?")}},
        {QStringLiteral("sExportEnterPasswords"),
         {QStringLiteral("Ввести пароли"), QStringLiteral("Enter passwords")}},
        {QStringLiteral("sExportTitlesOnly"),
         {QStringLiteral("Только названия"), QStringLiteral("Titles only")}},
        {QStringLiteral("sExportRecordPassword"),
         {QStringLiteral("Пароль записи \"%1\" (Отмена: только её название):"), QStringLiteral("Password of the record \"%1\" (Cancel: its title alone):")}},
        {QStringLiteral("sExportWrongPassword"),
         {QStringLiteral("Пароль не подходит к записи \"%1\": она будет экспортирована только названием."), QStringLiteral("The password does not open the record \"%1\": only its title is exported.")}},
        {QStringLiteral("sExportProgress"),
         {QStringLiteral("Экспорт: %1 из %2"), QStringLiteral("Exporting: %1 of %2")}},
        {QStringLiteral("sExportDone"),
         {QStringLiteral("Экспорт завершён: %1"), QStringLiteral("Export finished: %1")}},
        {QStringLiteral("sExportFailed"),
         {QStringLiteral("Экспорт не выполнен: %1"), QStringLiteral("The export failed: %1")}},
        {QStringLiteral("sExportCancelled"),
         {QStringLiteral("Экспорт отменён"), QStringLiteral("Export cancelled")}},
        {QStringLiteral("sExportRunning"),
         {QStringLiteral("Экспорт уже выполняется."), QStringLiteral("An export is already running.")}},
        {QStringLiteral("sExportNoDestination"),
         {QStringLiteral("Укажите, куда экспортировать."), QStringLiteral("Say where to export to.")}},
        {QStringLiteral("sExportNotEmpty"),
         {QStringLiteral("\"%1\" уже существует и не является пустой папкой. Выберите новую папку."), QStringLiteral("\"%1\" exists and is not an empty folder. Choose a new folder.")}},
        {QStringLiteral("sExportIsFolder"),
         {QStringLiteral("\"%1\" - папка. Выберите имя файла."), QStringLiteral("\"%1\" is a folder. Choose a file name.")}},
        {QStringLiteral("sExportNoNode"),
         {QStringLiteral("Не выбрано, что экспортировать: выберите узел в дереве или откройте запись."), QStringLiteral("Nothing is chosen to export: select a node in the tree or show a record.")}},
        {QStringLiteral("sSearchFoundCount"),
         {QStringLiteral("Найдено записей: %1, совпадений: %2"), QStringLiteral("Records found: %1, matches: %2")}},
        {QStringLiteral("sSearchNothingFound"), {QStringLiteral("Ничего не найдено"), QStringLiteral("Nothing found")}},
        {QStringLiteral("sSearchPatternError"),
         {QStringLiteral("Ошибка в регулярном выражении: %1"), QStringLiteral("Error in the regular expression: %1")}},
        {QStringLiteral("sLinksToRecordCaption"),
         {QStringLiteral("Ссылки на запись «%1»"), QStringLiteral("Links to the record “%1”")}},
        {QStringLiteral("sGoToRecordCaption"), {QStringLiteral("Перейти к записи"), QStringLiteral("Go to Record")}},
        {QStringLiteral("sMergeDocumentTitle"),
         {QStringLiteral("Объединить с другим документом"), QStringLiteral("Merge with Another Document")}},
        {QStringLiteral("sMergeDocumentDone"),
         {QStringLiteral(
              "Документы объединены. Добавлено узлов: %1, изменено: %2, удалено: %3, в конфликте: %4."),
          QStringLiteral(
              "The documents are merged. Nodes added: %1, changed: %2, deleted: %3, in conflict: %4.")}},
        {QStringLiteral("sMergeDocumentOrders"),
         {QStringLiteral("Оба документа по-разному изменили порядок узлов внутри: %1. Оставлен порядок "
                         "открытого документа."),
          QStringLiteral("Both documents put the nodes inside %1 in a different order; the open document's "
                         "order is kept.")}},
        {QStringLiteral("sMergeDocumentBroken"),
         {QStringLiteral("Объединение дало бы документ, который не открывается (%1); документ не изменён."),
          QStringLiteral("The merge would give a document that does not open (%1); the document is "
                         "unchanged.")}},
        {QStringLiteral("sMergeDocumentConflicts"),
         {QStringLiteral("Узел, который оба документа изменили по-разному, сохранён в обеих версиях; вторая "
                         "стоит сразу за ним с тегом conflict (их находит поиск по тегам)."),
          QStringLiteral("A node that both documents changed differently is kept in both versions; the other "
                         "one stands right after it, tagged conflict (a search in tags finds them).")}},
        {QStringLiteral("sMergeDocumentUnreadable"),
         {QStringLiteral("Документ для объединения не удается прочитать: %1"),
          QStringLiteral("The document to merge cannot be read: %1")}},
        {QStringLiteral("sPrintNoRoom"),
         {QStringLiteral("поля не оставляют места на странице"),
          QStringLiteral("the margins leave no room on the page")}},
        {QStringLiteral("sPrinterNotStarted"),
         {QStringLiteral("не удается начать печать на принтере \"%1\""),
          QStringLiteral("the printer \"%1\" cannot be started")}},
        {QStringLiteral("sPrinterRefusedJob"),
         {QStringLiteral("принтер \"%1\" не принял задание"),
          QStringLiteral("the printer \"%1\" did not take the job")}},
        // The Edit menu's undo and redo of the document's steps: "%1" is the step's name.
        {QStringLiteral("sUndoStep"), {QStringLiteral("Отменить %1"), QStringLiteral("Undo %1")}},
        {QStringLiteral("sRedoStep"), {QStringLiteral("Вернуть %1"), QStringLiteral("Redo %1")}},
        {QStringLiteral("sStepAdd"), {QStringLiteral("добавление"), QStringLiteral("Add")}},
        {QStringLiteral("sStepDelete"), {QStringLiteral("удаление"), QStringLiteral("Delete")}},
        {QStringLiteral("sStepMove"), {QStringLiteral("перемещение"), QStringLiteral("Move")}},
        {QStringLiteral("sStepCopy"), {QStringLiteral("копирование"), QStringLiteral("Copy")}},
        {QStringLiteral("sStepRename"), {QStringLiteral("переименование"), QStringLiteral("Rename")}},
        {QStringLiteral("sStepTags"), {QStringLiteral("изменение меток"), QStringLiteral("Tags")}},
        {QStringLiteral("sStepRecordText"),
         {QStringLiteral("изменение текста записи"), QStringLiteral("Record Text")}},
        {QStringLiteral("sStepRecordEncryption"),
         {QStringLiteral("шифрование записи"), QStringLiteral("Record Encryption")}},
        {QStringLiteral("sStepDocumentPassword"),
         {QStringLiteral("смену пароля документа"), QStringLiteral("Document Password")}},
        {QStringLiteral("sStepChange"), {QStringLiteral("изменение"), QStringLiteral("Change")}},
        {QStringLiteral("sStepMerge"), {QStringLiteral("слияние"), QStringLiteral("Merge")}},
        {QStringLiteral("sStepImport"), {QStringLiteral("импорт"), QStringLiteral("Import")}},
        {QStringLiteral("sImportWhat"),
         {QStringLiteral("Что импортировать в выбранный раздел: файл (CherryTree, Evernote, KeyNote NF, OPML, "
                         "Markdown, текст, HTML) или папку с заметками?"),
          QStringLiteral("What to import into the selected folder: a file (CherryTree, Evernote, KeyNote NF, "
                         "OPML, Markdown, text, HTML) or a folder of notes?")}},
        {QStringLiteral("sImportAFile"), {QStringLiteral("Файл..."), QStringLiteral("A File...")}},
        {QStringLiteral("sImportAFolder"), {QStringLiteral("Папку..."), QStringLiteral("A Folder...")}},
        {QStringLiteral("sImportFileTitle"), {QStringLiteral("Импорт файла"), QStringLiteral("Import a File")}},
        {QStringLiteral("sImportFolderTitle"),
         {QStringLiteral("Импорт папки с заметками"), QStringLiteral("Import a Folder of Notes")}},
        {QStringLiteral("sImportProgress"),
         {QStringLiteral("Импорт: прочитано записей: %1"), QStringLiteral("Importing: %1 records read")}},
        {QStringLiteral("sImportCancel"), {QStringLiteral("Отмена"), QStringLiteral("Cancel")}},
        {QStringLiteral("sImportCancelled"),
         {QStringLiteral("Импорт отменен, документ не изменен."),
          QStringLiteral("The import was cancelled; the document is unchanged.")}},
        {QStringLiteral("sImportDone"),
         {QStringLiteral("Импортировано записей: %1."), QStringLiteral("%1 records imported.")}},
        {QStringLiteral("sImportLeftOut"),
         {QStringLiteral("Не перенесено:"), QStringLiteral("Left out:")}},
        {QStringLiteral("sImportUnreadable"),
         {QStringLiteral("Не удается прочитать %1 (%2). Ничего не импортировано."),
          QStringLiteral("%1 cannot be read (%2). Nothing was imported.")}},
        {QStringLiteral("sImportDamaged"),
         {QStringLiteral("Файл %1 поврежден или имеет неверный формат (%2). Ничего не импортировано."),
          QStringLiteral("%1 is damaged or not in its format (%2). Nothing was imported.")}},
        {QStringLiteral("sImportEncrypted"),
         {QStringLiteral("Файл %1 защищен паролем; такие файлы не импортируются. Ничего не импортировано."),
          QStringLiteral("%1 is password-protected; such files cannot be imported. Nothing was imported.")}},
        {QStringLiteral("sImportUnknownFormat"),
         {QStringLiteral("Формат файла %1 не распознан. Ничего не импортировано."),
          QStringLiteral("%1 is in no format the import knows. Nothing was imported.")}},
        {QStringLiteral("sLastSectionKept"),
         {QStringLiteral("Это последний раздел документа: без раздела документ не откроется. "
                         "Раздел не удален."),
          QStringLiteral("This is the document's last section: without a section the document would not "
                         "open. The section was not deleted.")}},
        {QStringLiteral("sSpellingSearching"),
         {QStringLiteral("Поиск вариантов..."), QStringLiteral("Looking for suggestions...")}},
        {QStringLiteral("sFontShownAs"),
         {QStringLiteral("%1 (нет в системе, показан как %2)"),
          QStringLiteral("%1 (not installed, shown as %2)")}},
        {QStringLiteral("sSpellingAddToDictionary"),
         {QStringLiteral("Добавить в словарь"), QStringLiteral("Add to dictionary")}},
        {QStringLiteral("sSpellingIgnore"), {QStringLiteral("Пропустить"), QStringLiteral("Ignore")}},
        {QStringLiteral("sSpellingWordNotKept"),
         {QStringLiteral("Слово не добавлено в словарь: %1"),
          QStringLiteral("The word was not added to the dictionary: %1")}},
        {QStringLiteral("sRecentDocumentMissing"),
         {QStringLiteral("Документа \"%1\" больше нет; он убран из списка недавних документов."),
          QStringLiteral("The document \"%1\" is not there any more; it has been taken off the list of "
                         "recent documents.")}},
        {QStringLiteral("sFileNotWritten"),
         {QStringLiteral("Не удается записать файл \"%1\"."),
          QStringLiteral("The file \"%1\" cannot be written.")}},
        {QStringLiteral("CheckBox_ReopenLastDocument"),
         {QStringLiteral("Открывать при запуске последний документ там, где работа была прервана"),
          QStringLiteral("Reopen the last document at start, where it was left")}},
        // The settings dialog's recovery copies and backups.
        {QStringLiteral("GroupBox_Safety"),
         {QStringLiteral("Защита от потери работы"), QStringLiteral("Protection against lost work")}},
        {QStringLiteral("CheckBox_RecoveryCopies"),
         {QStringLiteral("Сохранять копии восстановления несохранённых изменений"),
          QStringLiteral("Keep recovery copies of unsaved changes")}},
        {QStringLiteral("Label_RecoveryInterval"),
         {QStringLiteral("Копия восстановления после изменения, секунд:"),
          QStringLiteral("Recovery copy after a change, seconds:")}},
        {QStringLiteral("Label_BackupsKeepLast"),
         {QStringLiteral("Резервные копии: последних сохранений:"),
          QStringLiteral("Backups: keep the last saves:")}},
        {QStringLiteral("Label_BackupsKeepDays"),
         {QStringLiteral("Резервные копии: по одной в день, дней:"),
          QStringLiteral("Backups: keep one a day, days:")}},
        // The settings dialog's theme: the desktop's, or the program's own light or dark one.
        {QStringLiteral("Label_Theme"), {QStringLiteral("Оформление:"), QStringLiteral("Theme:")}},
        {QStringLiteral("ComboBox_Theme_1"),
         {QStringLiteral("Как в системе"), QStringLiteral("Follow the system")}},
        {QStringLiteral("ComboBox_Theme_2"), {QStringLiteral("Светлое"), QStringLiteral("Light")}},
        {QStringLiteral("ComboBox_Theme_3"), {QStringLiteral("Тёмное"), QStringLiteral("Dark")}},
        // Recovery copies: %1 is the document's file name, %2 the time of its copy.
        {QStringLiteral("sRecoveryRestoreAsk"),
         {QStringLiteral("У документа \"%1\" есть несохранённые изменения от %2 (копия восстановления). "
                         "Восстановить их?\r\"Да\" - восстановить, \"Нет\" - удалить копию; если закрыть "
                         "это окно, копия останется на потом."),
          QStringLiteral("The document \"%1\" has unsaved changes from %2 (a recovery copy). Restore them?\r"
                         "\"Yes\" restores them, \"No\" deletes the copy; closing this box keeps the copy "
                         "for later.")}},
        // %1: the time of the copy.
        {QStringLiteral("sRecoveryNewDocumentAsk"),
         {QStringLiteral("Новый документ, который ещё не был сохранён, имеет несохранённые изменения от %1 "
                         "(копия восстановления). Восстановить его?\r\"Да\" - восстановить, \"Нет\" - "
                         "удалить копию; если закрыть это окно, копия останется на потом."),
          QStringLiteral("A new document that was never saved has unsaved changes from %1 (a recovery copy). "
                         "Restore it?\r\"Yes\" restores it, \"No\" deletes the copy; closing this box keeps "
                         "the copy for later.")}},
        // %1: the document's file name, %2 the time of its copy.
        {QStringLiteral("sRecoveryFileChangedAsk"),
         {QStringLiteral("У документа \"%1\" есть несохранённые изменения от %2 (копия восстановления), но "
                         "его файл с тех пор изменён другой программой или на другом компьютере. Объединить "
                         "изменения из копии с нынешней версией файла?\rЕсли закрыть это окно, копия "
                         "останется на потом."),
          QStringLiteral(
              "The document \"%1\" has unsaved changes from %2 (a recovery copy), but its file was "
              "changed since by another program or on another machine. Merge the copy's changes "
              "into the file's current version?\rClosing this box keeps the copy for later.")}},
        {QStringLiteral("sRecoveryMerge"),
         {QStringLiteral("Объединить с файлом"), QStringLiteral("Merge into the file")}},
        {QStringLiteral("sRecoveryRestoreAsIs"),
         {QStringLiteral("Восстановить копию как есть"), QStringLiteral("Restore the copy as it is")}},
        {QStringLiteral("sRecoveryDiscard"),
         {QStringLiteral("Удалить копию"), QStringLiteral("Delete the copy")}},
        {QStringLiteral("sRecoveryUnreadable"),
         {QStringLiteral("Копию восстановления не удается прочитать; документ открыт без неё: "),
          QStringLiteral("The recovery copy cannot be read; the document opens without it: ")}},
        // Changes made on disk by other programs.
        {QStringLiteral("sDiskChanged"),
         {QStringLiteral("Файл документа изменён на диске другой программой."),
          QStringLiteral("The document's file was changed on disk by another program.")}},
        {QStringLiteral("sDiskReload"),
         {QStringLiteral("Перечитать (мои изменения пропадут)"), QStringLiteral("Reload (drop my changes)")}},
        {QStringLiteral("sDiskKeepMine"), {QStringLiteral("Оставить мои"), QStringLiteral("Keep mine")}},
        {QStringLiteral("sDiskSaveCopy"),
         {QStringLiteral("Сохранить как копию..."), QStringLiteral("Save as copy...")}},
        {QStringLiteral("sDiskMerge"), {QStringLiteral("Объединить"), QStringLiteral("Merge")}},
        {QStringLiteral("sDiskOpenCopy"), {QStringLiteral("Открыть копию"), QStringLiteral("Open a copy")}},
        {QStringLiteral("ButtonClose"), {QStringLiteral("Закрыть"), QStringLiteral("Close")}},
        // %1: the copies' file names.
        {QStringLiteral("sConflictCopies"),
         {QStringLiteral("Рядом с документом лежат копии конфликта синхронизации: %1"),
          QStringLiteral("Sync conflict copies lie beside the document: %1")}},
        {QStringLiteral("sSaveOverChangedAsk"),
         {QStringLiteral("Файл документа изменён на диске другой программой после того, как был прочитан. "
                         "Как сохранить документ?"),
          QStringLiteral("The document's file was changed on disk by another program since it was read. "
                         "How should the document be saved?")}},
        {QStringLiteral("sSaveOverChangedOverwrite"),
         {QStringLiteral("Заменить файл"), QStringLiteral("Overwrite the file")}},
        {QStringLiteral("sSaveOverChangedSaveAs"),
         {QStringLiteral("Сохранить в новый файл..."), QStringLiteral("Save to a new file...")}},
        {QStringLiteral("sSaveOverChangedMerge"),
         {QStringLiteral("Объединить и сохранить"), QStringLiteral("Merge, then save")}},
        // %1: the number of the process that has the document open.
        {QStringLiteral("sDocumentOpenElsewhereAsk"),
         {QStringLiteral("Этот документ уже открыт в другом окне программы (процесс %1). Открыть его только "
                         "для чтения?\r\"Да\" - только для чтения, \"Нет\" - открыть для правки всё "
                         "равно; если закрыть это окно, документ не будет открыт."),
          QStringLiteral("This document is already open in another window of the program (process %1). Open "
                         "it read-only?\r\"Yes\" opens it read-only, \"No\" opens it for editing anyway; "
                         "closing this box does not open it.")}},
        {QStringLiteral("sReadOnlyCaption"),
         {QStringLiteral(" (только для чтения)"), QStringLiteral(" (read-only)")}},
        {QStringLiteral("sBackupChooserTitle"),
         {QStringLiteral("Восстановление из резервной копии"), QStringLiteral("Restore from backup")}},
        // A backup in the list: %1 its time, %2 its size, %3 what it holds (one of the five below).
        {QStringLiteral("sBackupRow"), {QStringLiteral("%1    %2    %3"), QStringLiteral("%1    %2    %3")}},
        {QStringLiteral("sBackupBeingRead"),
         {QStringLiteral("читается..."), QStringLiteral("being read...")}},
        // %1: the number of records.
        {QStringLiteral("sBackupRecords"),
         {QStringLiteral("не зашифрована, записей: %1"), QStringLiteral("not encrypted, records: %1")}},
        {QStringLiteral("sBackupEncryptedRecords"),
         {QStringLiteral("зашифрована, записей: %1"), QStringLiteral("encrypted, records: %1")}},
        {QStringLiteral("sBackupOtherPassword"),
         {QStringLiteral("зашифрована другим паролем"), QStringLiteral("encrypted under another password")}},
        {QStringLiteral("sBackupUnreadable"),
         {QStringLiteral("повреждена, не открывается"), QStringLiteral("damaged, does not open")}},
        {QStringLiteral("sBackupPasswordAsk"),
         {QStringLiteral("Эта резервная копия зашифрована другим паролем, не паролем документа. Её пароль:"),
          QStringLiteral(
              "This backup is encrypted under another password than the document's. Its password:")}},
        {QStringLiteral("sBackupNotOpened"),
         {QStringLiteral(
              "Резервная копия не открывается: она повреждена или пароль не тот. Открытый документ "
              "остался как был."),
          QStringLiteral("The backup does not open: it is damaged, or the password is not its own. The open "
                         "document stays as it was.")}},
        // After a failed open: %1 the backup's time, %2 its number of records.
        {QStringLiteral("sOpenBackupAsk"),
         {QStringLiteral("Открыть вместо него самую свежую резервную копию документа (%1, записей: %2)? Она "
                         "откроется как изменённый документ; сохранение заменит повреждённый файл."),
          QStringLiteral("Open the document's newest backup instead (%1, records: %2)? It opens as a changed "
                         "document; saving it replaces the damaged file.")}},
        {QStringLiteral("sNoBackups"),
         {QStringLiteral(
              "У этого документа ещё нет резервных копий: они сохраняются со следующего сохранения."),
          QStringLiteral("This document has no backups yet: they are kept from its next save on.")}},
        {QStringLiteral("sBackupsOff"),
         {QStringLiteral("У этого документа нет резервных копий: они отключены в настройках (последних "
                         "сохранений: 0, по одной в день, дней: 0)."),
          QStringLiteral("This document has no backups: they are turned off in the settings (keep the last "
                         "saves: 0, one a day, days: 0).")}},
    };
    // Returns the shared static table by reference; nothing in this file changes it after it is
    // built.
    return texts;
}

// The one language in effect for the whole program, or null while the built-in Russian texts are
// used. Only the pointer is kept. The LanguageFile must stay alive for as long as it is set,
// because every lookup in the two-argument text() reads it, so setLanguage(nullptr) or another
// file has to come before the file is destroyed.
const LanguageFile* activeLanguage = nullptr;

// The two status formats are not looked up: the language loader replaces them, and they keep their
// built-in texts when the file has no entry for them.
QHash<QString, QString>& replaceableFormats() {
    // Starts empty, so both formats show their built-in Russian texts until replaceFormat fills
    // them. Unlike the two tables above, this one is changed at run time and is shared by every
    // caller of text().
    static QHash<QString, QString> formats;
    return formats;
}

// The test is an exact, case-sensitive match on these two keys only. They are also the only
// built-in texts with printf-style placeholders, "%s" and "%3d" (a number padded to three places),
// rather than the numbered "%1" style of the rest.
bool isReplaceableFormat(const QString& id) {
    return id == QLatin1String("sColRowInfo") || id == QLatin1String("AttributesInfo");
}

}  // namespace

// Resolves a key to the text to show. The two status formats skip the language file altogether:
// they come from the replacement table if replaceFormat stored one, else from builtInTexts, even
// while a language is active. For example, with a language active and nothing stored,
// text("sColRowInfo") still returns the Russian "Строка: %3d   Символ: %3d". Every other key goes
// through the two-argument overload, with builtInText(id) as its fallback.
QString Messages::text(const QString& id) {
    // value(id, fallback) takes the fallback only when the key is absent, so a replacement stored
    // as an empty string is returned empty rather than replaced by the built-in format.
    if (isReplaceableFormat(id)) return replaceableFormats().value(id, builtInTexts().value(id));
    // For a key in neither table builtInText gives an empty string, so with no language active the
    // result is empty too.
    return text(id, builtInText(id));
}

// While a language is active, a key the file lacks is an empty text, unless it is one of the program's
// own keys, which then speak English.
QString Messages::text(const QString& id, const QString& builtInText) {
    // With no language active, the caller's fallback is returned unchanged; it need not come from
    // the tables, so a caller may pass any default here. This overload does not check
    // isReplaceableFormat, so asking it for sColRowInfo or AttributesInfo consults the language
    // file, unlike text(id).
    if (!activeLanguage) return builtInText;
    // The file's entry wins over both tables and over the builtInText argument, which is never
    // used while a language is active.
    if (activeLanguage->contains(id)) return activeLanguage->lookUp(id);
    // value() gives a default OwnText for a key not in ownTexts, and its english is an empty
    // QString. So with an active file that lacks string0015 the result is "", while a file that
    // lacks ButtonYes gives "Yes", and one that lacks MessageBoxTitle gives "Scrivora".
    return ownTexts().value(id).english;
}

// Gives the Russian default for a key: its ownTexts version if it has one, else its builtInTexts
// entry, else an empty string. It never looks at the active language or at replaced formats, so it
// returns the same text before and after setLanguage or replaceFormat.
QString Messages::builtInText(const QString& id) {
    // constFind searches the table once and the iterator both tests presence and yields the entry,
    // instead of a contains followed by a second lookup.
    const auto own = ownTexts().constFind(id);
    // For example, builtInText("ButtonNo") yields "Нет" from ownTexts, builtInText("string0015")
    // yields "Новая запись" from builtInTexts, and an unknown key yields an empty QString through
    // value()'s default.
    return own != ownTexts().constEnd() ? own->russian : builtInTexts().value(id);
}

// Lists every key that has a built-in text, from both tables, including the two status formats.
// QHash keeps no order, so the order of the list should not be relied on; a key present in both
// tables would appear twice.
QStringList Messages::keys() {
    // The builtInTexts keys come first and the ownTexts keys follow, each half in its hash's own
    // iteration order.
    return builtInTexts().keys() + ownTexts().keys();
}

// Switches the active language at once: the next text() call reads the new file. Only the pointer
// is stored; the previous file is neither freed nor told of the change. Passing nullptr returns
// every lookup to the built-in Russian texts. The two status formats are not touched here, so they
// keep any replacement until restoreFormats is called.
void Messages::setLanguage(const LanguageFile* language) {
    // Stores the pointer only; nothing here checks the file or copies its entries.
    activeLanguage = language;
}

// True exactly while a non-null pointer is set, which is when the two-argument text() prefers the
// file and lets missing keys go empty or English.
bool Messages::isLanguageActive() {
    // Compares the pointer only, so an active file with no entries still counts as active.
    return activeLanguage != nullptr;
}

// Returns the same pointer setLanguage stored, or null while the built-in texts are in use; the
// file itself is not copied.
const LanguageFile* Messages::language() {
    return activeLanguage;
}

// Stores a replacement for one of the two status formats; any other id is ignored without an
// error, so a key such as string0015 cannot be overridden this way. The text is kept as given,
// with no check that its placeholders match the built-in "%s" or "%3d".
void Messages::replaceFormat(const QString& id, const QString& format) {
    // insert replaces any value already stored for the key, so replacing the same format twice
    // keeps only the last text.
    if (isReplaceableFormat(id)) replaceableFormats().insert(id, format);
}

// Drops every replacement, so text() again returns the built-in Russian format for both keys. It
// does not change the active language: called while a language stays active, it leaves the two
// formats Russian even though other texts come from the file.
void Messages::restoreFormats() {
    // Clearing the whole table is enough, because replaceFormat only ever stores the two format
    // keys.
    replaceableFormats().clear();
}

}  // namespace scrivora
