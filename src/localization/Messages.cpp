#include "localization/Messages.h"

#include <QHash>

namespace scrivora {

namespace {

// The built-in texts; "\r" in a text is a line break that the message boxes show as such.
const QHash<QString, QString>& builtInTexts() {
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
        {QStringLiteral("string0012"),
         QStringLiteral("Ошибка при открытии XML-файла данных: возможно, файл зашифрован, поврежден или "
                        "имеет неверный формат представления данных.")},
        {QStringLiteral("string0024"), QStringLiteral("Повторно введите пароль:")},
        {QStringLiteral("string0026"), QStringLiteral("Зашифрованная запись")},
        {QStringLiteral("string0033"), QStringLiteral("Обычная запись")},
        {QStringLiteral("string0036"), QStringLiteral(" - \"Новый документ (без сохранения)\"")},
        {QStringLiteral("string0037"), QStringLiteral("Сохранить все изменения в текущем файле?")},
        {QStringLiteral("string0038"),
         QStringLiteral("Данные этой записи зашифрованы. Чтобы изменить данные или просмотреть содержимое "
                        "записи - введите правильный пароль.")},
        {QStringLiteral("string0041"), QStringLiteral("Данные этой записи зашифрованы.")},
        {QStringLiteral("string0042"),
         QStringLiteral("Для доступа к данным этой записи - введите правильный пароль.")},
        {QStringLiteral("string0047"), QStringLiteral("Выйти из программы?")},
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
        {QStringLiteral("string0061"), QStringLiteral("Файл уже существует! Заменить этот файл?")},
        {QStringLiteral("string0062"),
         QStringLiteral("Текущий файл остается открытым без изменений. Новый файл успешно сохранен как \"")},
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
        {QStringLiteral("string0074"), QStringLiteral(" неизвестно")},
        {QStringLiteral("AttributesInfo"), QStringLiteral("Дата последнего изменения: %s")},
    };
    return texts;
}

}  // namespace

QString Messages::text(const QString& id) {
    return builtInTexts().value(id);
}

}  // namespace scrivora
