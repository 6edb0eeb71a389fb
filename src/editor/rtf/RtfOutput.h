#pragma once

#include <QByteArray>
#include <QStringView>

#include <string_view>

namespace scrivora::rtf {

// RTF being written: a control word gets its delimiting space only where the text after it needs one;
// text is
// escaped, Windows-1251 characters go out as \'xx and all others as \uN? with a '?' fallback.
class RtfOutput {
public:
    void word(std::string_view name);
    void word(std::string_view name, int parameter);
    void symbol(char symbol);
    void openGroup();
    void closeGroup();
    void text(QStringView text);
    void raw(QByteArrayView rtf);
    void lineEnd();

    const QByteArray& bytes() const { return out_; }
    QByteArray take();

private:
    void character(char16_t ch);
    void plain(char ch);

    QByteArray out_;
    bool delimit_ = false;
};

}  // namespace scrivora::rtf
